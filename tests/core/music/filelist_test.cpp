// Folder expansion on a real temporary tree: depth, order, duplicates by case, missing paths, hidden files.
#include "music/filelist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fakedevice.h"
#include "music/playqueue.h"
#include "music/portablefs.h"

namespace tavorin::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::u16string>;

// Gives each test a real folder tree of its own under the system's temporary folder, named after
// the running test so that tests don't share files. Music and Music/Sub exist from the start; a
// test adds its files through Make and compares against the full paths that Path builds.
class FileListTree : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tavorin_filelist_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left files here, and they would turn up in the
        // expanded lists.
        fs::remove_all(root_);
        // All missing parents are created too, which matters for parameterised tests: their names
        // contain a slash, so root_ is then two levels deep.
        fs::create_directories(root_ / "Music" / "Sub");
    }
    void TearDown() override {
        // With an error code, a failed removal doesn't throw out of the teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::u16string Make(const fs::path& relative, const std::string& content = "x") {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out. The parent folder must already exist.
        std::ofstream(root_ / relative, std::ios::binary) << content;
        return Path(relative);
    }
    // The strings are compared exactly, so slashes written in the tests have to become the
    // platform's own separator.
    std::u16string Path(const fs::path& relative) const { return (root_ / relative).make_preferred().u16string(); }

    fs::path root_;
    TPortableFileSystem files_;
};

// The files are made out of order on purpose. B.wav belongs between a.wav and c.wav, though by
// character code a capital B comes before a small a, and the files of a folder come before those
// of its subfolder.
TEST_F(FileListTree, FolderAtAnyDepthPlaysAllInPathOrder) {
    const std::u16string c = Make(fs::path("Music") / "c.wav");
    const std::u16string a = Make(fs::path("Music") / "a.wav");
    const std::u16string b = Make(fs::path("Music") / "B.wav");
    const std::u16string s2 = Make(fs::path("Music") / "Sub" / "z.wav");
    const std::u16string s1 = Make(fs::path("Music") / "Sub" / "y.wav");

    TFakeDevice device;
    for (const auto& n : {a, b, c, s1, s2})
        device.Files[n] = TFakeFile::Plays;
    TPlayQueue queue(device, files_);
    // Shuffling would make the order unpredictable, and repeating would keep the queue from
    // running dry after the fifth file.
    queue.SetShufflePlay(false);
    queue.SetRepeatPlay(false);
    queue.LoadPlayListText(Path("Music") + files_.Separator() + u"\r\n");
    EXPECT_EQ(queue.PlayList(), (Names{a, b, c, s1, s2}));

    queue.PlayAll();
    // PlayAll starts the first file, four notices each move on to the next, and the fifth leaves
    // no current file.
    for (int i = 0; i < 5; ++i) {
        device.Finish();
        queue.HandleNotice(kNotifySuccessful);
    }
    EXPECT_EQ(device.Played, (Names{a, b, c, s1, s2}));
    EXPECT_EQ(queue.CurrentFile(), u"");
}

struct TExpandCase {
    const char* name;
    std::vector<std::string> lines;  // relative to the tree; "" stays an empty line
    // Entries with this attribute are left out of the result, but folders are still searched: with
    // 0, Music/Sub stays in the list beside its y.wav.
    std::uint32_t mask;
    std::vector<std::string> expected;
};

class FileListCases : public FileListTree, public ::testing::WithParamInterface<TExpandCase> {};

TEST_P(FileListCases, Expands) {
    Make(fs::path("Music") / "a.wav");
    Make(fs::path("Music") / ".hidden.wav");
    Make(fs::path("Music") / "Sub" / "y.wav");
    Make("single.mp3");
    Names list;
    // An empty line has to bypass Path, which would turn it into the root of the tree and expand
    // everything.
    for (const auto& line : GetParam().lines)
        list.push_back(line.empty() ? u"" : Path(fs::path(line)));
    Names expected;
    for (const auto& e : GetParam().expected)
        expected.push_back(Path(fs::path(e)));
    ExpandFileList(list, GetParam().mask, files_);
    EXPECT_EQ(list, expected);
}

// Overlapping lines must not repeat a file: in FolderAndItsFileGivenTwice, y.wav is reached
// directly, through Sub and through Music, yet appears once, and in path order instead of first as
// given.
const TExpandCase kExpandCases[] = {
    {"SameFileDifferentCaseOnce", {"single.mp3", "SINGLE.MP3", "single.mp3"}, kFileAttributeDirectory, {"single.mp3"}},
    {"MissingPathsAndEmptyLinesDrop", {"nothing.wav", "", "single.mp3"}, kFileAttributeDirectory, {"single.mp3"}},
    {"HiddenFilesIncluded",
     {"Music"},
     kFileAttributeDirectory,
     {"Music/.hidden.wav", "Music/a.wav", "Music/Sub/y.wav"}},
    {"FolderAndItsFileGivenTwice",
     {"Music/Sub/y.wav", "Music/Sub", "Music"},
     kFileAttributeDirectory,
     {"Music/.hidden.wav", "Music/a.wav", "Music/Sub/y.wav"}},
    {"NoMaskKeepsFolders", {"Music/Sub"}, 0, {"Music/Sub", "Music/Sub/y.wav"}},
};

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, FileListCases, ::testing::ValuesIn(kExpandCases), [](const auto& info) {
    return std::string(info.param.name);
});

// A file system that answers the empty path as Windows does: all attribute bits set, and a search of it that
// lists the root of the current drive.
class TDriveRootOnEmptyPath : public TFileSystem {
  public:
    // Only a reference is kept, so the wrapped file system must outlive this one.
    explicit TDriveRootOnEmptyPath(const TFileSystem& inner) : inner_(inner) {}
    char16_t Separator() const override { return inner_.Separator(); }
    // With all bits set the directory bit is set as well, so a blank line can pass for a folder
    // unless it is dropped beforehand.
    std::uint32_t GetAttributes(const std::u16string& path) const override {
        return path.find_first_not_of(u" \t") == std::u16string::npos ? kInvalidFileAttributes
                                                                        : inner_.GetAttributes(path);
    }
    void Enumerate(const std::u16string& folder, const std::function<void(const TFileInfo&)>& found) const override {
        // Recorded before the blank check, so a search that should not happen still shows up.
        searched.push_back(folder);
        if (folder.find_first_not_of(u" \t") == std::u16string::npos) {
            found({u"pagefile.sys", 0x20, 0, 0});
            return;
        }
        inner_.Enumerate(folder, found);
    }
    int CompareNames(const std::u16string& a, const std::u16string& b) const override {
        return inner_.CompareNames(a, b);
    }
    // Mutable because Enumerate is const.
    mutable Names searched;

  private:
    const TFileSystem& inner_;
};

// Blank and whitespace-only lines of the media list name nothing: no search of the drive root starts from them,
// through the playlist's text or through a list of lines.
TEST_F(FileListTree, BlankLinesSearchNothing) {
    const std::u16string a = Make(fs::path("Music") / "a.wav");
    const std::u16string music = Path("Music");
    TDriveRootOnEmptyPath drive(files_);

    Names list = {u"", music, u"  ", u"\t \t"};
    ExpandFileList(list, kFileAttributeDirectory, drive);
    EXPECT_EQ(list, (Names{a}));
    // Sub holds no files here but is still searched, once and after its parent.
    const Names folders = {music, Path(fs::path("Music") / "Sub")};
    EXPECT_EQ(drive.searched, folders);

    drive.searched.clear();
    TFakeDevice device;
    TPlayQueue queue(device, drive);
    queue.LoadPlayListText(u"\r\n" + music + u"\r\n \r\n\r\n");
    EXPECT_EQ(queue.PlayList(), (Names{a}));
    EXPECT_EQ(drive.searched, folders);
}

// Messages keep flowing while a large folder is walked; an error from the pump still leaves a usable list.
TEST_F(FileListTree, PumpErrorStillRebuildsTheList) {
    fs::create_directories(root_ / "One");
    Make(fs::path("One") / "a.wav");
    Names list = {Path("One")};
    // The pump throws on its second call, in the middle of the expansion. The error must reach the
    // caller, and the list must by then hold the file found instead of the folder it started with.
    int pumps = 0;
    EXPECT_THROW(ExpandFileList(list, kFileAttributeDirectory, files_,
                                [&] {
                                    if (++pumps == 2)
                                        throw std::runtime_error("stop");
                                }),
                 std::runtime_error);
    EXPECT_EQ(list, (Names{Path(fs::path("One") / "a.wav")}));
}

}  // namespace
}  // namespace tavorin::test
