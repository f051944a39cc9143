// Values of the options dialog's pages that need no window: playlist entries as shown and as stored, the tip
// text, and the automatic shut-down's hours and minutes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

// Folders show in the playlist with a trailing backslash and an asterisk ("C:\Music\*").
std::u16string PlaylistFolderEntry(std::u16string_view folder);
// The entry as the store keeps it: a folder's trailing asterisk removed ("C:\Music\"), files unchanged.
std::u16string StoredPlaylistEntry(std::u16string_view entry);
// The stored list: entries separated by CR LF (a lone LF is accepted too); blank lines are skipped.
std::vector<std::u16string> SplitMediaList(std::u16string_view text);
// The entries in order, each as stored, joined by CR LF.
std::u16string JoinMediaList(const std::vector<std::u16string>& entries);

// Every "^D" replaced by CR LF.
std::u16string ExpandLineBreaks(std::u16string_view text);
// The customisation page's tips, with "^D" for its line breaks.
extern const std::u16string_view kCustomizationTips;

// The shut-down page's two fields.
struct TInactivityFields {
    std::int64_t Hours = 0;
    std::int64_t Minutes = 0;
    bool operator==(const TInactivityFields&) const = default;
};
// Hours and minutes for the fields of a stored limit in milliseconds (kept inside the page's range first).
TInactivityFields InactivityFields(std::int64_t limitMs);
// The limit in milliseconds for the fields, clamped to 1 .. 71580 minutes.
std::int64_t InactivityLimitFrom(std::int64_t hours, std::int64_t minutes);
// The fields after one of them changed: the total clamped to 1 .. 71580 minutes, split into hours and minutes.
// Totals beyond the 64-bit range saturate instead of wrapping.
TInactivityFields NormalizeInactivity(std::int64_t hours, std::int64_t minutes);

}  // namespace tavorin
