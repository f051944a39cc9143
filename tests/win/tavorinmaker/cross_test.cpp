// Styles pass between the editor and the real clock program: a style the editor saved is what the clock keeps
// after loading it from its command line, and the style the clock kept loads in the editor.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>

#include "e2e/e2e_util.h"
#include "gl/opengl.h"
#include "win/kit_env.h"
#include "mainofeditor.h"

namespace tavorin::win {
namespace {

using e2e::BinDir;
using e2e::RunningProgram;
using e2e::WaitForWindow;

constexpr DWORD kTimeout = 30000;

std::wstring SettingsFile() {
    wchar_t folder[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::wstring(folder) + L"\\Tavorin\\tavorin.cfg";
}

// Starts the clock with the style file, lets it show, asks it to save and quit; returns its settings file.
std::string RunClockWithStyle(const std::wstring& stylePath) {
    ::DeleteFileW(SettingsFile().c_str());
    RunningProgram clock(BinDir() + L"Tavorin.exe", L"\"" + stylePath + L"\"");
    EXPECT_TRUE(clock.Started());
    EXPECT_NE(WaitForWindow(clock.ProcessId(), L"TMainForm", nullptr, kTimeout), nullptr);
    test::PumpFor(1500);  // the style loads when the window first shows
    RunningProgram quit(BinDir() + L"Tavorin.exe", L"/QUIT");
    DWORD code = 1234;
    EXPECT_TRUE(quit.WaitExit(kTimeout));
    EXPECT_TRUE(clock.WaitExit(kTimeout, &code));
    EXPECT_EQ(code, 0u) << "the clock failed";
    return test::ReadFileBytes(SettingsFile());
}

class ScriptedFiles : public TEditorDialogs {
  public:
    std::wstring next;
    bool OpenFile(HWND, const TFileDialogSettings&, std::wstring& fileName) override { return Take(fileName); }
    bool SaveFile(HWND, const TFileDialogSettings&, std::wstring& fileName) override { return Take(fileName); }
    bool InputQuery(const std::wstring&, const std::wstring&, std::wstring& value) override { return Take(value); }
    bool PickColor(HWND, COLORREF&) override { return false; }

  private:
    bool Take(std::wstring& out) {
        if (next.empty())
            return false;
        out = next;
        next.clear();
        return true;
    }
};

std::wstring MenuText(TClockStyleForm& form, UINT id) {
    wchar_t text[64] = {};
    ::GetMenuStringW(form.MainMenu1(), id, text, 64, MF_BYCOMMAND);
    return text;
}

TEST(EditorAndClock, AStyleSavedByTheEditorIsTheOneTheClockKeepsAndTheClocksStyleLoadsInTheEditor) {
    ASSERT_TRUE(InitOpenGL());
    const std::wstring folder = test::FreshFolder(L"tavorinmaker_cross");
    const std::wstring saved = folder + L"\\heart.ClockStyle";
    ScriptedFiles dialogs;
    {
        TClockStyleForm editor(dialogs);
        const auto choose = [&](UINT id, const std::wstring& answer) {
            dialogs.next = answer;
            ::SendMessageW(editor.Handle(), WM_COMMAND, id, 0);
        };
        choose(cmHeart1, L"");
        choose(cmNeedleSize1, L"77");
        choose(cmSaveskin1, saved);
    }
    const std::string styleBytes = test::ReadFileBytes(saved);
    ASSERT_GT(styleBytes.size(), 100u);

    const std::string settings = RunClockWithStyle(saved);
    const auto at = std::search(settings.begin(), settings.end(), styleBytes.begin(), styleBytes.end());
    ASSERT_NE(at, settings.end()) << "the clock's settings do not hold the editor's style";

    // The clock's own copy, cut from its settings file, opens in the editor.
    const std::wstring kept = folder + L"\\kept.ClockStyle";
    test::WriteFileBytes(kept, std::string(at, settings.end()));
    TClockStyleForm editor(dialogs);
    dialogs.next = kept;
    ::SendMessageW(editor.Handle(), WM_COMMAND, cmLoadskin1, 0);
    EXPECT_EQ(MenuText(editor, cmNeedleSize1), L"Needle Size = 77");
    EXPECT_EQ(MenuText(editor, cmCenterY1), L"CenterY = " + std::to_wstring(editor.Clock1().Style().CenterY()));
    EXPECT_NE(editor.Clock1().Style().CenterY(), 150);  // the heart's pivot sits low
}

}  // namespace
}  // namespace tavorin::win
