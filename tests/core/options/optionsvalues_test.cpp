// Playlist entries as shown and stored, the tip text's line breaks and the shut-down page's fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "options/optionsvalues.h"

namespace tavorin {
namespace {

// These tests fix the text forms used by the options pages. A folder is shown with a trailing
// backslash and asterisk and stored with the backslash only, and media lists are split into
// entries and joined again in stored form. The ^D marks in the tip text become line breaks.
TEST(PlaylistEntries, FoldersGainBackslashAsteriskOnceAndLoseOnlyTheAsterisk) {
    struct Case {
        std::u16string_view folder, shown, stored;
    };
    const Case cases[] = {
        {u"C:\\Music", u"C:\\Music\\*", u"C:\\Music\\"},
        {u"C:\\Music\\", u"C:\\Music\\*", u"C:\\Music\\"},
        {u"C:\\Music\\*", u"C:\\Music\\*", u"C:\\Music\\"},  // already shown form: not doubled
        {u"D:\\", u"D:\\*", u"D:\\"},
    };
    for (const Case& c : cases) {
        std::u16string shown = PlaylistFolderEntry(c.folder);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(StoredPlaylistEntry(shown), c.stored);
    }
}

// An asterisk is dropped only as part of a final backslash and asterisk, so x* and *.mp3 stay
// whole.
TEST(PlaylistEntries, FilesAndPatternsAreStoredUnchanged) {
    for (std::u16string_view file : {u"C:\\a.mp3", u"C:\\Music\\*.mp3", u"x*", u""})
        EXPECT_EQ(StoredPlaylistEntry(file), file);
}

TEST(MediaList, SplitSkipsBlankLinesAndJoinStoresWithCrLf) {
    // The input mixes CR LF with a lone LF and has one empty line and one of blanks. Three entries
    // remain.
    auto entries = SplitMediaList(u"C:\\a.mp3\r\n\r\nC:\\Music\\\nC:\\b.wav\r\n  \r\n");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1], u"C:\\Music\\");
    // The entry is put in its shown form to prove that JoinMediaList removes the asterisk itself.
    // No line break follows the last entry.
    entries[1] = PlaylistFolderEntry(entries[1]);
    EXPECT_EQ(JoinMediaList(entries), u"C:\\a.mp3\r\nC:\\Music\\\r\nC:\\b.wav");
    EXPECT_EQ(JoinMediaList({}), u"");
    EXPECT_TRUE(SplitMediaList(u"").empty());
}

TEST(TipText, EveryCaretDBecomesALineBreak) {
    // Two marks in a row give an empty line, and a caret with no D after it stays.
    EXPECT_EQ(ExpandLineBreaks(u"a^Db^D^Dc^"), u"a\r\nb\r\n\r\nc^");
    EXPECT_EQ(ExpandLineBreaks(u"^d ^"), u"^d ^");
    std::u16string tips = ExpandLineBreaks(kCustomizationTips);
    EXPECT_EQ(tips.find(u"^D"), std::u16string::npos);
    EXPECT_EQ(tips.substr(0, 7), u"TIPs:\r\n");
    EXPECT_NE(tips.find(u"bar\r\n- If you want"), std::u16string::npos);
}

}  // namespace
}  // namespace tavorin
