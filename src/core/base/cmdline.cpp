// Splitting a wide command line into parameters and joining them back, the way Windows programs classically do.
#include "base/cmdline.h"

#include <utility>

namespace tavorin {

namespace {

bool IsBlank(char16_t c) {
    return c >= 1 && c <= 32;
}

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine) {
    const std::u16string_view line = commandLine.substr(0, commandLine.find(u'\0'));
    std::vector<std::u16string> params;
    size_t i = 0;
    for (;;) {
        // Skip blanks and any empty "" pairs in front of the next parameter.
        for (;;) {
            while (i < line.size() && IsBlank(line[i]))
                ++i;
            if (i + 1 < line.size() && line[i] == u'"' && line[i + 1] == u'"')
                i += 2;
            else
                break;
        }
        if (i >= line.size())
            break;
        std::u16string param;
        while (i < line.size() && !IsBlank(line[i])) {
            if (line[i] == u'"') {
                ++i;
                while (i < line.size() && line[i] != u'"')
                    param += line[i++];
                if (i < line.size())
                    ++i;  // the closing quote
            } else {
                param += line[i++];
            }
        }
        params.push_back(std::move(param));
    }
    return params;
}

std::u16string JoinCommandParams(const std::vector<std::u16string>& params) {
    std::u16string joined;
    for (size_t i = 1; i < params.size(); ++i) {
        if (i > 1)
            joined += u' ';
        joined += params[i];
    }
    return joined;
}

}  // namespace tavorin
