// Page values of the options dialog.
#include "options/optionsvalues.h"

#include <algorithm>
#include <limits>

#include "base/paths.h"
#include "settings/settingsstore.h"

namespace tavorin {

namespace {

// Converts option values between the form the dialog shows and the form the store keeps.
// SplitMediaList cuts stored text into entries, PlaylistFolderEntry marks a folder with "\*", and
// JoinMediaList passes each entry through StoredPlaylistEntry on the way back to text. That suffix
// is the sole sign of a folder here; the disk is not consulted.
constexpr std::int64_t kMinMinutes = kMinInactivityLimit / 60000;
constexpr std::int64_t kMaxMinutes = kMaxInactivityLimit / 60000;

bool IsFolderEntry(std::u16string_view entry) {
    // The length is tested first because the substr offset would wrap for an entry shorter than
    // two characters.
    return entry.size() >= 2 && entry.substr(entry.size() - 2) == u"\\*";
}

// hours × 60 + minutes, clamped to the page's range; the fields are 64-bit, so the product may not fit.
std::int64_t ClampedMinutes(std::int64_t hours, std::int64_t minutes) {
    // With both fields within max / 120, hours * 60 is at most half the 64-bit range, which leaves
    // room to add the minutes.
    constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max() / 120;
    if (hours > big || minutes > big)
        return kMaxMinutes;
    if (hours < -big || minutes < -big)
        return kMinMinutes;
    return std::clamp(hours * 60 + minutes, kMinMinutes, kMaxMinutes);
}

}  // namespace

const std::u16string_view kCustomizationTips =
    u"TIPs:^D- Hold \u00ABCTRL\u00BB and click to the main clock to show/hide the date/time bar^D- If you want to "
    u"turn off/restart/log off the computer remotely using Remote Desktop Connection, hold \u00ABSHIFT\u00BB and "
    u"choose the task  from Tavorin's popup menu. This is to make sure the task will successfully be performed "
    u"even if some remote processes stop responding.";

std::u16string PlaylistFolderEntry(std::u16string_view folder) {
    // An entry that already carries the marker is returned as is, so a second call does not add
    // another asterisk.
    if (IsFolderEntry(folder))
        return std::u16string(folder);
    return IncludeTrailingBackslash(folder) + u"*";
}

std::u16string StoredPlaylistEntry(std::u16string_view entry) {
    if (IsFolderEntry(entry))
        entry.remove_suffix(1);
    return std::u16string(entry);
}

std::vector<std::u16string> SplitMediaList(std::u16string_view text) {
    std::vector<std::u16string> entries;
    while (!text.empty()) {
        std::size_t end = text.find(u'\n');
        std::u16string_view line = text.substr(0, end);
        // The last line may lack a line feed; text is then emptied explicitly, since npos + 1
        // wraps to 0 and would read the same line forever.
        text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        // Only the test ignores blanks: an entry with other characters keeps its leading and
        // trailing spaces.
        if (line.find_first_not_of(u" \t") != std::u16string_view::npos)
            entries.emplace_back(line);
    }
    return entries;
}

std::u16string JoinMediaList(const std::vector<std::u16string>& entries) {
    std::u16string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The separator goes between entries only, so the text has no trailing line break and an
        // empty list gives empty text.
        if (i > 0)
            text += u"\r\n";
        text += StoredPlaylistEntry(entries[i]);
    }
    return text;
}

std::u16string ExpandLineBreaks(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A caret at the very end or before another character is copied unchanged; "A^DB" becomes
        // A, CR LF, B.
        if (text[i] == u'^' && i + 1 < text.size() && text[i + 1] == u'D') {
            out += u"\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace tavorin
