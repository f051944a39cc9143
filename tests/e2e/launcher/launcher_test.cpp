// Quillabee.scr as Windows starts it: the registry names the folder of a stand-in for the clock, which records
// how it was started; the launcher must pass the right switch and wait for it. For the preview it must start
// nothing and draw the garden into the window it is given.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>
#include "e2e/waituntil.h"
#include "e2e/e2e_util.h"
#include "pictures/boxscale.h"
#include "pictures/pngcodec.h"
#include "preview.h"

using tavorin::e2e::BinDir;
using tavorin::e2e::WaitForWindow;
using tavorin::e2e::WaitUntil;

namespace {

constexpr DWORD kTimeout = 15000;
const wchar_t kKey[] = L"Software\\Qelvor\\Tavorin";

std::wstring TempFolder() {
    wchar_t buf[MAX_PATH];
    DWORD n = ::GetTempPathW(MAX_PATH, buf);
    return std::wstring(buf, n);
}

bool Exists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring ReadRecord(const std::wstring& path) {
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return L"<missing>";
    std::wstring text(::GetFileSize(f, nullptr) / sizeof(wchar_t), L'\0');
    DWORD got = 0;
    ::ReadFile(f, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &got, nullptr);
    ::CloseHandle(f);
    return text;
}

// A started launcher; ended by force if a test leaves it running.
class Launcher {
  public:
    Launcher(const std::wstring& args, const std::wstring& currentFolder = L"") {
        std::wstring exe = BinDir() + L"Quillabee.scr";
        std::wstring cmd = L"\"" + exe + L"\"" + (args.empty() ? L"" : L" " + args);
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi{};
        // Wine refused a start now and then right after another process of this test ended (once in many runs);
        // a real failure (no file) fails every try.
        for (int attempt = 0; attempt < 3 && !process_; ++attempt) {
            if (attempt > 0)
                ::Sleep(200);
            if (::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 currentFolder.empty() ? nullptr : currentFolder.c_str(), &si, &pi)) {
                ::CloseHandle(pi.hThread);
                process_ = pi.hProcess;
                if (attempt > 0)
                    std::printf("the launcher started at try %d (error %lu before)\n", attempt + 1, error_);
            } else {
                error_ = ::GetLastError();
            }
        }
    }
    ~Launcher() {
        if (process_ && ::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(process_, 99);
        if (process_)
            ::CloseHandle(process_);
    }
    bool Started() const { return process_ != nullptr; }
    DWORD StartError() const { return error_; }
    DWORD Pid() const { return ::GetProcessId(process_); }
    bool Running(DWORD waitMs = 0) const { return ::WaitForSingleObject(process_, waitMs) == WAIT_TIMEOUT; }
    // The exit code, or -1 when it did not end in time.
    long ExitCode(DWORD timeoutMs) const {
        if (Running(timeoutMs))
            return -1;
        DWORD code = 0;
        ::GetExitCodeProcess(process_, &code);
        return static_cast<long>(code);
    }

  private:
    HANDLE process_ = nullptr;
    DWORD error_ = 0;
};

class LauncherTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = TempFolder() + L"quillabee test\\";
        ::CreateDirectoryW(folder_.c_str(), nullptr);
        ASSERT_TRUE(
            ::CopyFileW((BinDir() + L"launcher_standin.exe").c_str(), (folder_ + L"Tavorin.exe").c_str(), FALSE));
        release_ = ::CreateEventW(nullptr, TRUE, FALSE, L"TavorinStandInRelease");
        ASSERT_NE(release_, nullptr);
    }
    static void TearDownTestSuite() {
        ::CloseHandle(release_);
        for (const wchar_t* f : {L"Tavorin.exe", L"started.txt", L"ended.txt"})
            ::DeleteFileW((folder_ + f).c_str());
        ::RemoveDirectoryW(folder_.c_str());
    }
    void SetUp() override {
        ClearRecords(folder_);
        ::ResetEvent(release_);
        ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey);
    }
    void TearDown() override {
        ::SetEvent(release_);  // nothing may stay waiting
        ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey);
    }

    static void ClearRecords(const std::wstring& folder) {
        ::DeleteFileW((folder + L"started.txt").c_str());
        ::DeleteFileW((folder + L"ended.txt").c_str());
    }
    static void SetDirectory(DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(::RegSetValueExW(key, L"Directory", 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        ::RegCloseKey(key);
    }
    static void SetDirectory(const std::wstring& value, DWORD type = REG_SZ) {
        SetDirectory(type, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

    // Runs the launcher until the stand-in has recorded its start, checks the launcher still waits for it,
    // releases it and returns the record (command line, newline, program path).
    static std::wstring StartedRecord(Launcher& launcher, const std::wstring& folder) {
        EXPECT_TRUE(launcher.Started());
        if (!WaitUntil([&] { return Exists(folder + L"started.txt"); }, kTimeout)) {
            ADD_FAILURE() << "the clock was not started";
            return {};
        }
        EXPECT_TRUE(launcher.Running(100)) << "the launcher must wait for the clock to end";
        ::SetEvent(release_);
        EXPECT_EQ(launcher.ExitCode(kTimeout), 0);
        EXPECT_TRUE(Exists(folder + L"ended.txt")) << "the launcher ended before the clock";
        return ReadRecord(folder + L"started.txt");
    }

    static std::wstring folder_;
    static HANDLE release_;
};

std::wstring LauncherTest::folder_;
HANDLE LauncherTest::release_ = nullptr;

struct StartCase {
    const wchar_t* args;
    const wchar_t* clockSwitch;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    for (const wchar_t* p = c.args; *p; ++p)
        *os << static_cast<char>(*p);
}

class LauncherStartTest : public LauncherTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LauncherStartTest, StartsTheClockWithItsSwitchAndWaitsForIt) {
    SetDirectory(folder_);
    Launcher launcher(GetParam().args);
    std::wstring clock = folder_ + L"Tavorin.exe";
    std::wstring record = StartedRecord(launcher, folder_);
    EXPECT_EQ(record.substr(0, record.find(L'\n')), L"\"" + clock + L"\" " + GetParam().clockSwitch);
    EXPECT_EQ(::CompareStringOrdinal(record.substr(record.find(L'\n') + 1).c_str(), -1, clock.c_str(), -1, TRUE),
              CSTR_EQUAL)
        << "the program started is the one named without quotes";
}

INSTANTIATE_TEST_SUITE_P(Switches,
                         LauncherStartTest,
                         ::testing::Values(StartCase{L"/S", L"/SCRSAVE"},
                                           StartCase{L"-s", L"/SCRSAVE"},
                                           StartCase{L"/c:123", L"/SCRSAVECFG"},
                                           StartCase{L"-C:anything else", L"/SCRSAVECFG"},
                                           StartCase{L"/c:", L"/SCRSAVECFG"}));

TEST_F(LauncherTest, OtherArgumentsStartNothing) {
    SetDirectory(folder_);
    ::SetEvent(release_);  // a wrongly started clock records and ends at once
    // "/p" with a handle is the preview (below); a number may name some window, so none is given here.
    for (const wchar_t* args : {L"", L"/c", L"/p", L"/s extra", L"s", L"/sc", L"/c 1234"}) {
        Launcher launcher(args);
        ASSERT_TRUE(launcher.Started()) << "args \"" << args << "\", error " << launcher.StartError();
        EXPECT_EQ(launcher.ExitCode(kTimeout), 0) << "args \"" << args << "\"";
        EXPECT_FALSE(Exists(folder_ + L"started.txt")) << "args \"" << args << "\" started the clock";
        ClearRecords(folder_);
    }
}

TEST_F(LauncherTest, FolderWithAndWithoutTrailingBackslashGiveTheSameCommandLine) {
    std::vector<std::wstring> lines;
    for (const std::wstring& value : {folder_.substr(0, folder_.size() - 1), folder_}) {
        ClearRecords(folder_);
        ::ResetEvent(release_);
        SetDirectory(value);
        Launcher launcher(L"/s");
        std::wstring record = StartedRecord(launcher, folder_);
        lines.push_back(record.substr(0, record.find(L'\n')));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"\"" + folder_ + L"Tavorin.exe\" /SCRSAVE");
    EXPECT_EQ(lines[1], lines[0]);
}

TEST_F(LauncherTest, ExpandableValueNamesTheFolderThroughTheEnvironment) {
    ASSERT_TRUE(::SetEnvironmentVariableW(L"QUILLABEE_TEST_FOLDER", folder_.c_str()));
    SetDirectory(L"%QUILLABEE_TEST_FOLDER%", REG_EXPAND_SZ);
    Launcher launcher(L"/s");
    std::wstring record = StartedRecord(launcher, folder_);
    EXPECT_EQ(record.substr(0, record.find(L'\n')), L"\"" + folder_ + L"Tavorin.exe\" /SCRSAVE");
}

// Without a usable value there is no install folder: the launcher gives up with code 0 and starts nothing, not
// even a "Tavorin.exe" in the root of the current drive (where "\Tavorin.exe" would lead).
TEST_F(LauncherTest, WithoutAUsableValueItStartsNothing) {
    const std::wstring root = L"C:\\";
    ASSERT_TRUE(::CopyFileW((BinDir() + L"launcher_standin.exe").c_str(), (root + L"Tavorin.exe").c_str(), FALSE));
    ::SetEvent(release_);  // a wrongly started clock records and ends at once
    const DWORD number = 42;
    const struct {
        const char* name;
        std::function<void()> set;
    } values[] = {
        {"no key", [] {}},
        {"a number", [&] { SetDirectory(REG_DWORD, &number, sizeof(number)); }},
        {"an empty text", [] { SetDirectory(L""); }},
    };
    for (const auto& value : values) {
        for (const wchar_t* args : {L"/s", L"/c:123"}) {
            ClearRecords(root);
            ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey);
            value.set();
            Launcher launcher(args, TempFolder());
            ASSERT_TRUE(launcher.Started()) << value.name << ", error " << launcher.StartError();
            EXPECT_EQ(launcher.ExitCode(kTimeout), 0) << value.name;
            EXPECT_FALSE(Exists(root + L"started.txt")) << value.name << ": the root's Tavorin.exe was started";
        }
    }
    ClearRecords(root);
    ::DeleteFileW((root + L"Tavorin.exe").c_str());
}

// An installation whose clock is gone: the launcher ends at once with code 0 and shows nothing, whatever
// Windows asked of it (a message would sit on the screen saver's black screen with no one to answer it).
TEST_F(LauncherTest, MissingClockEndsSilentlyWithCodeZero) {
    const std::wstring empty = TempFolder() + L"quillabee no clock\\";
    ::CreateDirectoryW(empty.c_str(), nullptr);
    ASSERT_FALSE(Exists(empty + L"Tavorin.exe"));
    SetDirectory(empty);
    for (const wchar_t* args : {L"/s", L"/c:123"}) {
        Launcher launcher(args);
        ASSERT_TRUE(launcher.Started());
        const DWORD pid = launcher.Pid();
        bool windowSeen = false;
        const bool ended = WaitUntil(
            [&] {
                windowSeen = windowSeen || WaitForWindow(pid, nullptr, nullptr, 0) != nullptr;
                return !launcher.Running();
            },
            kTimeout);
        EXPECT_TRUE(ended) << "args \"" << args << "\": the launcher waits for something";
        EXPECT_EQ(launcher.ExitCode(kTimeout), 0) << "args \"" << args << "\"";
        EXPECT_FALSE(windowSeen) << "args \"" << args << "\" showed a window";
    }
    ::RemoveDirectoryW(empty.c_str());
}

// The window Windows gives the preview: the little monitor of the Screen Saver settings, 152 x 112 pixels, in a
// colour of its own so a preview that draws nothing is seen.
class PreviewHost {
  public:
    static constexpr int kWidth = 152, kHeight = 112;
    PreviewHost() {
        WNDCLASSEXW wc{sizeof(wc)};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = ::CreateSolidBrush(RGB(40, 90, 200));
        wc.lpszClassName = L"QuillabeeTestPreviewHost";
        ::RegisterClassExW(&wc);
        wnd_ = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, L"Preview host",
                                 WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 200, 150, kWidth, kHeight, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        ::UpdateWindow(wnd_);
    }
    ~PreviewHost() { Destroy(); }
    HWND Handle() const { return wnd_; }
    std::wstring Argument() const { return std::to_wstring(reinterpret_cast<std::uintptr_t>(wnd_)); }
    void Destroy() {
        if (wnd_ && ::IsWindow(wnd_))
            ::DestroyWindow(wnd_);
    }

  private:
    HWND wnd_ = nullptr;
};

// Like WaitUntil, but the test's own windows go on answering meanwhile (the preview's host is one of them).
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (condition())
            return true;
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// What the screen shows of the host's client area, as RGBA rows from the top.
tavorin::TRGBAImage ScreenOf(HWND wnd) {
    POINT origin{0, 0};
    ::ClientToScreen(wnd, &origin);
    const std::vector<COLORREF> pixels =
        tavorin::e2e::PixelsDrawnBy(PreviewHost::kWidth, PreviewHost::kHeight, [&](HDC dc) {
            HDC screen = ::GetDC(nullptr);
            ::BitBlt(dc, 0, 0, PreviewHost::kWidth, PreviewHost::kHeight, screen, origin.x, origin.y, SRCCOPY);
            ::ReleaseDC(nullptr, screen);
        });
    tavorin::TRGBAImage image = tavorin::TRGBAImage::Create(PreviewHost::kWidth, PreviewHost::kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        image.Pixels[i * 4] = GetRValue(pixels[i]);
        image.Pixels[i * 4 + 1] = GetGValue(pixels[i]);
        image.Pixels[i * 4 + 2] = GetBValue(pixels[i]);
        image.Pixels[i * 4 + 3] = 255;
    }
    return image;
}

// The garden picture the launcher carries, read from its file.
tavorin::TRGBAImage EmbeddedGarden() {
    tavorin::TRGBAImage picture;
    HMODULE module = ::LoadLibraryExW((BinDir() + L"Quillabee.scr").c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return picture;
    if (HBITMAP bitmap = static_cast<HBITMAP>(
            ::LoadImageW(module, L"GARDEN_PREVIEW", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        BITMAP info{};
        ::GetObjectW(bitmap, sizeof(info), &info);
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(format.bmiHeader);
        format.bmiHeader.biWidth = info.bmWidth;
        format.bmiHeader.biHeight = -info.bmHeight;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        picture = tavorin::TRGBAImage::Create(info.bmWidth, info.bmHeight);
        HDC screen = ::GetDC(nullptr);
        ::GetDIBits(screen, bitmap, 0, info.bmHeight, picture.Pixels.data(), &format, DIB_RGB_COLORS);
        ::ReleaseDC(nullptr, screen);
        for (std::size_t i = 0; i < picture.Pixels.size(); i += 4) {
            std::swap(picture.Pixels[i], picture.Pixels[i + 2]);
            picture.Pixels[i + 3] = 255;
        }
        ::DeleteObject(bitmap);
    }
    ::FreeLibrary(module);
    return picture;
}

// The share of pixels of which some colour differs by more than a faint step.
double DifferingShare(const tavorin::TRGBAImage& a, const tavorin::TRGBAImage& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.Pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(a.Pixels[i + c] - b.Pixels[i + c]) > 8) {
                ++differing;
                break;
            }
    return static_cast<double>(differing) / (a.Pixels.size() / 4);
}

std::vector<double> MeanColour(const tavorin::TRGBAImage& image, const tavorin::TFitRect& r) {
    std::vector<double> mean(3, 0.0);
    for (int y = r.Top; y < r.Top + r.Height; ++y)
        for (int x = r.Left; x < r.Left + r.Width; ++x)
            for (int c = 0; c < 3; ++c)
                mean[c] += image.At(x, y)[c];
    for (double& m : mean)
        m /= static_cast<double>(r.Width) * r.Height;
    return mean;
}

// Writes the picture as a PNG into the folder $TAVORIN_SCREENSHOTS names, when that is set.
void SaveScreenshot(const tavorin::TRGBAImage& image, const char* name) {
    const char* folder = std::getenv("TAVORIN_SCREENSHOTS");
    if (!folder || !*folder)
        return;
    // A Unix path reaches this Windows program unchanged; Wine shows the host's root as drive Z:.
    const std::string path = std::string(folder[0] == '/' ? "Z:" : "") + folder + "/" + name;
    const std::vector<std::uint8_t> bytes = tavorin::EncodePng(image);
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

// The garden shrunk into the host, keeping its shape, on black, as the launcher's file carries it.
tavorin::TRGBAImage ExpectedPreview() {
    tavorin::TRGBAImage expected = tavorin::TRGBAImage::Create(PreviewHost::kWidth, PreviewHost::kHeight);
    const tavorin::TRGBAImage garden = EmbeddedGarden();
    if (garden.Empty())
        return expected;
    const tavorin::TFitRect place =
        tavorin::FitKeepingAspect(garden.Width, garden.Height, PreviewHost::kWidth, PreviewHost::kHeight);
    const tavorin::TRGBAImage scaled = tavorin::ScaleBox(garden, place.Width, place.Height);
    for (int y = 0; y < expected.Height; ++y)
        for (int x = 0; x < expected.Width; ++x) {
            std::uint8_t* p = expected.At(x, y);
            p[3] = 255;
            const int sx = x - place.Left, sy = y - place.Top;
            if (sx >= 0 && sy >= 0 && sx < place.Width && sy < place.Height)
                for (int c = 0; c < 3; ++c)
                    p[c] = scaled.At(sx, sy)[c];
        }
    return expected;
}

// The preview's window in a host of this process: the host's pixels on the screen show the garden within two
// seconds, and the window goes with its host.
TEST(PreviewWindow, ShowsTheGardenShrunkIntoItsHostAndGoesWithIt) {
    const tavorin::TRGBAImage garden = EmbeddedGarden();
    ASSERT_FALSE(garden.Empty()) << "the launcher carries no garden picture";
    const tavorin::TRGBAImage expected = ExpectedPreview();
    PreviewHost host;
    ASSERT_TRUE(::IsWindow(host.Handle()));
    tavorin::quillabee::TPreviewWindow preview(host.Handle());
    preview.Create();
    double share = 1;
    const bool shown = PumpUntil(
        [&] {
            share = DifferingShare(ScreenOf(host.Handle()), expected);
            return share < 0.01;
        },
        2000);
    EXPECT_TRUE(shown) << "within 2 s, " << share * 100 << "% of the host's pixels differ from the garden";
    // The colours survive the shrinking: the mean is the garden's, and it is no black square.
    const tavorin::TFitRect place =
        tavorin::FitKeepingAspect(garden.Width, garden.Height, PreviewHost::kWidth, PreviewHost::kHeight);
    const std::vector<double> seen = MeanColour(ScreenOf(host.Handle()), place);
    const std::vector<double> drawn = MeanColour(garden, {0, 0, garden.Width, garden.Height});
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(seen[c], drawn[c], 2.0) << "channel " << c;
    EXPECT_GT(seen[0] + seen[1] + seen[2], 15.0) << "the preview is black";
    SaveScreenshot(ScreenOf(host.Handle()), "saver-preview.png");

    host.Destroy();
    EXPECT_FALSE(preview.HandleAllocated()) << "the preview outlived its host";
    MSG msg;
    EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the preview's loop would not end";
}

// Windows' preview through the launcher: a child of the host's size in the launcher's process, the clock never
// started, and the launcher gone with its host.
TEST_F(LauncherTest, PreviewIsAChildOfItsHostUntilTheHostGoes) {
    SetDirectory(folder_);
    ::SetEvent(release_);  // a wrongly started clock records and ends at once
    PreviewHost host;
    ASSERT_TRUE(::IsWindow(host.Handle()));
    Launcher launcher(L"/p " + host.Argument());
    ASSERT_TRUE(launcher.Started());
    HWND child = nullptr;
    EXPECT_TRUE(PumpUntil(
        [&] {
            child = ::FindWindowExW(host.Handle(), nullptr, L"QuillabeePreview", nullptr);
            return child != nullptr && ::IsWindowVisible(child);
        },
        kTimeout))
        << "no preview in the host";
    if (child) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(child, &pid);
        EXPECT_EQ(pid, launcher.Pid());
        RECT client{}, area{};
        ::GetClientRect(host.Handle(), &client);
        ::GetWindowRect(child, &area);
        ::MapWindowPoints(nullptr, host.Handle(), reinterpret_cast<POINT*>(&area), 2);
        EXPECT_TRUE(::EqualRect(&client, &area)) << "the preview does not fill its host";
    }
    EXPECT_FALSE(PumpUntil([&] { return !launcher.Running(); }, 500)) << "the preview ended with its host there";

    host.Destroy();
    EXPECT_TRUE(PumpUntil([&] { return !launcher.Running(); }, kTimeout)) << "the launcher outlived its host";
    EXPECT_EQ(launcher.ExitCode(kTimeout), 0);
    EXPECT_FALSE(Exists(folder_ + L"started.txt")) << "the preview started the clock";
}

// A handle that names no window (gone, never there, no number) ends the launcher at once, showing nothing and
// starting nothing.
TEST_F(LauncherTest, PreviewWithoutAWindowEndsAtOnce) {
    SetDirectory(folder_);
    ::SetEvent(release_);
    std::wstring gone;
    {
        PreviewHost host;
        gone = host.Argument();
    }
    for (const std::wstring& args : {L"/p " + gone, std::wstring(L"/p 0"), std::wstring(L"/P 18446744073709551616"),
                                     std::wstring(L"-p 99999999999999999999999"), std::wstring(L"/p -5"),
                                     std::wstring(L"/p 12ab"), std::wstring(L"/p")}) {
        const std::string name(args.begin(), args.end());
        Launcher launcher(args);
        ASSERT_TRUE(launcher.Started());
        const DWORD pid = launcher.Pid();
        bool windowSeen = false;
        EXPECT_TRUE(WaitUntil(
            [&] {
                windowSeen = windowSeen || WaitForWindow(pid, nullptr, nullptr, 0) != nullptr;
                return !launcher.Running();
            },
            kTimeout))
            << name << ": the launcher waits for something";
        EXPECT_EQ(launcher.ExitCode(kTimeout), 0) << name;
        EXPECT_FALSE(windowSeen) << name << " showed a window";
        EXPECT_FALSE(Exists(folder_ + L"started.txt")) << name << " started the clock";
        ClearRecords(folder_);
    }
}

TEST(LauncherFile, CarriesItsVersionBlockAndNoStringOne) {
    const std::wstring file = BinDir() + L"Quillabee.scr";
    DWORD ignored = 0;
    DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> info(size);
    ASSERT_TRUE(::GetFileVersionInfoW(file.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &len));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(9, 5));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 2));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    wchar_t* description = nullptr;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\FileDescription",
                                 reinterpret_cast<void**>(&description), &len));
    EXPECT_STREQ(description, L"Quillabee Screen Saver");

    HMODULE module = ::LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    wchar_t text[64] = {};
    EXPECT_EQ(::LoadStringW(module, 1, text, 64), 0) << "Windows would list the saver as \"" << text << "\"";
    ::FreeLibrary(module);
}

}  // namespace
