// Text of the batch file that deletes, at program end, files that could not be deleted at once.
#include "base/deletebatch.h"

#include <utility>

namespace tavorin {

bool QuoteBatchPath(std::string_view path, std::string& quoted) {
    if (path.empty())
        return false;
    std::string result = "\"";
    for (const char c : path) {
        // Where char is signed, bytes from 0x80 up would be negative and be refused as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte < 0x20)
            return false;
        if (byte == '%')
            result += '%';
        result += c;
    }
    result += '"';
    // The output is set only on success; a refused path leaves quoted unchanged.
    quoted = std::move(result);
    return true;
}

std::string DeleteBatchEntry(int entry, std::string_view path) {
    std::string quoted;
    if (!QuoteBatchPath(path, quoted))
        return {};
    // The entry number keeps labels apart, so callers must give each entry in a batch its own;
    // otherwise GOTO could jump to another entry's label.
    const std::string label = "TRY" + std::to_string(entry);
    return ":" + label + "\r\n" + "DEL " + quoted + "\r\n" + "IF EXIST " + quoted + " GOTO " + label + "\r\n";
}

std::string DeleteBatchSelfLine(std::string_view batchPath) {
    std::string quoted;
    if (!QuoteBatchPath(batchPath, quoted))
        return {};
    return "DEL " + quoted + "\r\n";
}

}  // namespace tavorin
