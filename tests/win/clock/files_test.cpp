// Style and outline files under Wine: temporary-file writes, short paths, failures that keep the old file.
#include <windows.h>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/random.h"
#include "clock/filereplace.h"
#include "clock/outlinefile.h"
#include "clock/outlines.h"
#include "clock/outlinetext.h"
#include "clock/stylefile.h"
#include "filestream.h"
#include "handles.h"
#include "pictures/pnggraphic.h"
#include "testdata.h"

namespace tavorin::win {
namespace {

// A fresh folder whose name needs Unicode (and has a short name only the system knows).
class FilesTest : public testing::Test {
  protected:
    // The folder name ends in a backslash, so names are simply appended to it. The process id
    // keeps runs at the same time apart. CreateDirectoryW fails if the folder already exists, and
    // the assertion then keeps the test body from running among old files.
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        folder =
            std::wstring(temp) + L"Zifferbl\u00e4tter \u6642\u8a08 " + std::to_wstring(::GetCurrentProcessId()) + L"\\";
        ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    }
    void TearDown() override {
        // RemoveDirectoryW removes an empty folder only, so the files have to go first.
        for (const std::wstring& name : Files())
            ::DeleteFileW((folder + name).c_str());
        ::RemoveDirectoryW(folder.c_str());
    }
    // Lists plain files only; skipping directories also drops the "." and ".." entries. A search
    // that cannot start gives an empty list.
    std::vector<std::wstring> Files() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW((folder + L"*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        // FindFirstFileW has already filled in the first entry, so the body runs once before the
        // next one is asked for.
        do {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(data.cFileName);
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
        return names;
    }
    std::string Contents(const std::wstring& name) const { return ReadWholeFile(folder + name); }
    void Put(const std::wstring& name, const std::string& text) const {
        // The stream is destroyed on return, before a caller opens the same file by name.
        TFileStream stream(folder + name, TFileMode::fmCreate);
        stream.WriteBuffer(text.data(), text.size());
    }

    std::wstring folder;
};

TEST_F(FilesTest, OutlineTextIsWrittenWholeAndReadBackExactly) {
    const TPolyPolygonRgn outline = DefaultOutline(301, 301);
    SaveOutlineText(outline, folder + L"Umriss \u00e4.txt");
    // Comparing the whole listing, not just looking for the name, is what would reveal a leftover
    // file.
    EXPECT_EQ(Files(), std::vector<std::wstring>{L"Umriss \u00e4.txt"}) << "no temporary file is left";
    EXPECT_EQ(Contents(L"Umriss \u00e4.txt"), FormatOutlineText(outline));
    EXPECT_EQ(ReadOutlineText(folder + L"Umriss \u00e4.txt"), outline);
    // Saving again replaces the file.
    const TPolyPolygonRgn small{{3}, {{0, 0}, {4, 0}, {0, 4}}};
    SaveOutlineText(small, folder + L"Umriss \u00e4.txt");
    EXPECT_EQ(ReadOutlineText(folder + L"Umriss \u00e4.txt"), small);
    EXPECT_EQ(Files().size(), 1u);
}

TEST_F(FilesTest, LoadingAnOutlineAppliesItAndAMalformedFileLeavesTheStyleAlone) {
    TClockStyle style;
    style.SetDefaultOutline();
    int skins = 0;
    style.OnSkinChanged = [&](TClockStyle&) { ++skins; };
    // The last line holds x and y in turn: 0 0 9 0 0 9 is read as (0,0), (9,0), (0,9).
    Put(L"good.txt", "1\r\n3\r\n3\r\n0 0 9 0 0 9\r\n");
    LoadOutlineText(style, folder + L"good.txt");
    EXPECT_EQ(style.Outline(), (TPolyPolygonRgn{{3}, {{0, 0}, {9, 0}, {0, 9}}}));
    EXPECT_EQ(skins, 1);
    Put(L"bad.txt", "1\r\n3\r\n3\r\n0 0 nine 0 0 9\r\n");
    EXPECT_THROW(LoadOutlineText(style, folder + L"bad.txt"), EConvertError);
    EXPECT_EQ(style.Outline().Points.size(), 3u);
    // Still 1: the bad number raised its error without a change being announced.
    EXPECT_EQ(skins, 1);
    EXPECT_THROW(LoadOutlineText(style, folder + L"missing.txt"), EStreamError);
}

TEST_F(FilesTest, TemporaryNamesAreDrawnAgainWhileTheNameIsTaken) {
    // The first name the generator will draw is taken by a file that must survive.
    RandSeed(1234);
    // The clash happens only while the writer forms its temporary names in this way, a number
    // drawn from the same range with .txt after it. Change the two together, or the test no longer
    // meets a taken name.
    const std::wstring taken = std::to_wstring(Random(0x7FFFFFFF)) + L".txt";
    // The same seed restarts the sequence, so the writer's first draw repeats the number just
    // used.
    RandSeed(1234);
    Put(taken, "keep me");
    SaveOutlineText(TPolyPolygonRgn{}, folder + L"shape.txt");
    EXPECT_EQ(Contents(taken), "keep me");
    // The taken file and shape.txt; a third would be a temporary file left behind.
    EXPECT_EQ(Files().size(), 2u);
    // Ends the fixed sequence, so that later tests in this process do not draw the same numbers.
    Randomize();
}

TEST_F(FilesTest, FailedWritesKeepTheOldFileAndLeaveNoTemporaryFile) {
    Put(L"style.ClockStyle", "old contents");
    // The callback fails after four bytes are written. Its exception must reach the caller, with
    // the old file untouched and the partial one gone.
    EXPECT_THROW(WriteFileReplacing(folder + L"style.ClockStyle",
                                    [](TStream& stream) {
                                        stream.WriteBuffer("half", 4);
                                        throw EStreamError("disk full");
                                    }),
                 EStreamError);
    EXPECT_EQ(Contents(L"style.ClockStyle"), "old contents");
    EXPECT_EQ(Files(), std::vector<std::wstring>{L"style.ClockStyle"});
    // A folder that does not exist fails before anything is written.
    TClockStyle style;
    EXPECT_THROW(SaveStyleToFile(style, folder + L"no such folder\\x.ClockStyle"), EStreamError);
}

TEST_F(FilesTest, StyleFilesRoundTripThroughUnicodePaths) {
    TClockStyle style;
    style.LoadDefaultStyle(test::ReadDefaultClockPicture());
    // Unlike the default centre of 150, 150, and with x and y different, so values that were not
    // read from the file, or were swapped, would show.
    style.SetCenter({140, 160});
    const std::wstring path = folder + L"Uhr \u263a.ClockStyle";
    SaveStyleToFile(style, path);
    // The second save meets an existing file and has to replace it; the listing must still hold
    // one name.
    SaveStyleToFile(style, path);
    EXPECT_EQ(Files(), std::vector<std::wstring>{L"Uhr \u263a.ClockStyle"});
    TClockStyle loaded;
    LoadStyleFromFile(loaded, path);
    EXPECT_EQ(loaded.CenterX(), 140);
    EXPECT_EQ(loaded.CenterY(), 160);
    EXPECT_EQ(loaded.Outline(), style.Outline());
    // Bytes are compared, not pixels: the PNG data has to come through saving and loading
    // unchanged.
    EXPECT_EQ(loaded.Picture().Picture().Graphic()->SaveToBytes(), test::ReadDefaultClockPicture());
    // A damaged file fails with the stream's error.
    Put(L"cut.ClockStyle", Contents(L"Uhr \u263a.ClockStyle").substr(0, 500));
    EXPECT_THROW(LoadStyleFromFile(loaded, folder + L"cut.ClockStyle"), EStreamError);
    EXPECT_THROW(LoadStyleFromFile(loaded, folder + L"missing.ClockStyle"), EStreamError);
}

TEST(ShortPath, NamesTheSameFile) {
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + L"A rather long file name \u00e9.txt";
    {
        // The inner block destroys the stream before the file is read and deleted by name.
        TFileStream stream(path, TFileMode::fmCreate);
        stream.WriteBuffer("x", 1);
    }
    const std::wstring shortPath = ShortPathOf(path);
    // A name with spaces and more than eight characters is not an 8.3 name, so its short form must
    // differ. This needs a temporary folder on a volume that provides short names.
    EXPECT_NE(shortPath, path);
    EXPECT_EQ(ReadWholeFile(shortPath), "x");
    ::DeleteFileW(path.c_str());
    // With the file deleted there is nothing to look up, and the path comes back as it was given.
    EXPECT_EQ(ShortPathOf(path), path) << "no short name for a file that does not exist";
}

}  // namespace
}  // namespace tavorin::win
