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

}  // namespace tavorin
