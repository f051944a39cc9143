// Shared fonts with their fallback, the theme's font and colour rules on real controls, drop shadows.
#include <windows.h>
#include <gtest/gtest.h>
#include "controls/dropshadow.h"
#include "controls/fonts.h"
#include "controls/intedit.h"
#include "controls/label.h"
#include "controls/screen.h"
#include "controls/theme.h"
#include "controls_env.h"
#include "handles.h"

namespace tavorin::win::test {
namespace {

std::wstring RealisedFace(const TFont& font) {
    WindowDc dc(nullptr);
    SelectGuard guard(dc.get(), font.Handle());
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(dc.get(), LF_FACESIZE, face);
    return face;
}

TEST(ProgramFonts, ArialStandsInWhenArialUnicodeIsMissing) {
    ASSERT_FALSE(FontInstalled(L"Arial Unicode MS")) << "this check needs a system without Arial Unicode MS";
    ASSERT_TRUE(FontInstalled(L"Arial"));
    EXPECT_EQ(ProgramFont().Name(), L"Arial");
    EXPECT_EQ(ProgramFont().Size(), 10);
    EXPECT_EQ(ProgramFont().Charset(), ANSI_CHARSET);
    EXPECT_EQ(ProgramFont().Style(), 0);
    EXPECT_EQ(ProgramFontLarge().Name(), L"Arial");
    EXPECT_EQ(ProgramFontLarge().Size(), 12);
    EXPECT_EQ(ProgramFontSmall().Size(), 8);
    EXPECT_EQ(ProgramFixedFont().Size(), 10);
    // The system draws it with a real face (Liberation Sans stands for Arial here), not a default bitmap font.
    std::wstring realised = RealisedFace(ProgramFont());
    EXPECT_TRUE(realised == L"Arial" || realised == L"Liberation Sans")
        << std::string(realised.begin(), realised.end());
}

TEST(ProgramFonts, NoCandidateInstalledGivesTheIconFontsFace) {
    EXPECT_EQ(FirstInstalledFace({L"Tavorin No Such Face", L"Another Missing Face"}), Screen().IconFont().Name());
    EXPECT_FALSE(Screen().IconFont().Name().empty());
    EXPECT_EQ(FirstInstalledFace({L"Tavorin No Such Face", L"Arial"}), L"Arial");
}

TEST(Theme, FontsAndFontColoursFollowEachControlsColour) {
    TestForm faceForm, windowForm;
    windowForm.SetColor(clWindow);
    TZorvoLabel onFace(faceForm), onWindow(windowForm), fixed(faceForm), ownColour(faceForm);
    TZorvoIntEdit edit(faceForm);
    fixed.Font().SetPitch(fpFixed);
    ownColour.SetColor(RGBColor(10, 200, 30));
    ownColour.Font().SetColor(clNavy);
    onFace.Font().SetColor(clNavy);
    onWindow.Font().SetColor(clNavy);
    onFace.Font().SetSize(9);
    // As the hints' start-up leaves it.
    TFont navyHints(ProgramFont());
    navyHints.SetColor(clNavy);
    Screen().HintFont().Assign(navyHints);

    TZorvoTheme theme(faceForm);
    theme.SetActive(true);
    EXPECT_FALSE(theme.Active());
    theme.Loaded();
    TZorvoTheme(windowForm).Loaded();

    EXPECT_EQ(onFace.Font().Color(), clBtnText);
    EXPECT_EQ(onWindow.Font().Color(), clWindowText);
    EXPECT_EQ(edit.Font().Color(), clWindowText);
    EXPECT_EQ(ownColour.Font().Color(), clNavy);  // no rule for a plain RGB colour
    EXPECT_EQ(faceForm.Font().Color(), clBtnText);
    // Faces by pitch; sizes stay.
    EXPECT_EQ(onFace.Font().Name(), ProgramFont().Name());
    EXPECT_EQ(onFace.Font().Size(), 9);
    EXPECT_EQ(fixed.Font().Name(), ProgramFixedFont().Name());
    EXPECT_EQ(edit.Font().Charset(), ProgramFont().Charset());
    EXPECT_TRUE(Screen().MenuFont().SameAs(ProgramFont()));
    // The hints keep their navy whatever form is themed.
    EXPECT_TRUE(Screen().HintFont().SameAs(navyHints));
    EXPECT_TRUE(Screen().IconFont().SameAs(ProgramFont()));

    // The labels take their parents' colours on the screen too.
    faceForm.Show();
    windowForm.Show();
    onFace.SetBounds(10, 10, 60, 20);
    onWindow.SetBounds(10, 10, 60, 20);
    onFace.SetCaption(L"");
    onWindow.SetCaption(L"");
    EXPECT_EQ(ClientPixel(onFace.Handle(), 2, 2), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ClientPixel(onWindow.Handle(), 2, 2), ::GetSysColor(COLOR_WINDOW));
    ASSERT_NE(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_WINDOW));
}

TEST(DropShadows, SwitchedOnWhileTheProgramRunsAndOffAgainAtItsEnd) {
    BOOL original = FALSE;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &original, 0));
    ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(FALSE), 0);
    BOOL on = TRUE;
    InitDropShadows();
    ::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &on, 0);
    EXPECT_TRUE(on);
    RestoreDropShadows();
    ::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &on, 0);
    EXPECT_FALSE(on);

    // Already on: left alone at the end.
    ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(TRUE), 0);
    InitDropShadows();
    RestoreDropShadows();
    ::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &on, 0);
    EXPECT_TRUE(on);
    ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(original)), 0);

    // Wine reports a Windows later than XP: dialogs get the class style.
    TForm dialog;
    TForm::Options o;
    o.className = L"TavorinKitShadowTest";
    o.dropShadow = true;
    dialog.Create(o);
    EXPECT_EQ(DropShadowClassStyle(), static_cast<UINT>(CS_DROPSHADOW));
    EXPECT_TRUE(::GetClassLongPtrW(dialog.Handle(), GCL_STYLE) & CS_DROPSHADOW);
}

}  // namespace
}  // namespace tavorin::win::test
