// The clocks page's other zones: three rows of a zone list and a label, filled from the user's choices when the
// dialog opens and written back only where they changed.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <optional>
#include <string>
#include "app/options.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"
#include "strings.h"
#include "timezones/zoneclocks.h"

namespace tavorin {
namespace {

std::function<void(TOptionsDlg&)> g_body;

void CALLBACK RunBody(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    TOptionsDlg* dlg = OptionsDialog();
    if (!dlg) {
        ADD_FAILURE() << "no open options dialog";
        return;
    }
    if (g_body)
        g_body(*dlg);
    if (OptionsDialog())
        ::PostMessageW(dlg->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Opens the dialog on the clocks page, runs the body once it is up, closes it with the close box.
void RunClocksPage(std::function<void(TOptionsDlg&)> body) {
    g_body = std::move(body);
    ::SetTimer(nullptr, 0, 100, &RunBody);
    OpenOptions(TOptionsDlg::pgClocks);
    g_body = nullptr;
    EXPECT_EQ(OptionsDialog(), nullptr);
}

// The user picks a row of the list: the selection, then the notice the list sends its parent.
void Choose(win::TZorvoComboBox& combo, int index) {
    ::SendMessageW(combo.Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(::GetParent(combo.Handle()), WM_COMMAND,
                   MAKEWPARAM(::GetDlgCtrlID(combo.Handle()), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.Handle()));
}

int IndexOf(TOptionsDlg& d, const char16_t* keyName) {
    const auto& list = d.ZoneList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].keyName == keyName)
            return static_cast<int>(i) + 1;
    ADD_FAILURE() << "no zone " << win::WideToAnsi(win::ToWide(keyName));
    return 0;
}

std::optional<std::wstring> Stored(int slot) {
    return win::ReadUserText(win::kOtherZoneValues[slot]);
}

class OptionsZonesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clear();
        Settings() = TSettingsStore{};
        OptionsHooks() = TOptionsHooks{};
    }
    void TearDown() override {
        Clear();
        OptionsHooks() = TOptionsHooks{};
    }
    static void Clear() {
        for (const wchar_t* name : win::kOtherZoneValues)
            win::DeleteUserChoice(name);
    }
};

TEST_F(OptionsZonesTest, TheGroupHoldsThreeRowsOfTheTimeZoneDialogsListWithNoneFirst) {
    RunClocksPage([](TOptionsDlg& d) {
        win::TGroupBox& group = d.OtherZonesGroup();
        EXPECT_EQ(group.Caption(), L"Other zones");
        const RECT r = group.BoundsRect();
        EXPECT_EQ(r.left, 8);
        EXPECT_EQ(r.top, 8);
        EXPECT_EQ(r.right - r.left, 440);
        EXPECT_EQ(r.bottom - r.top, 150);
        EXPECT_TRUE(::IsWindowVisible(group.Handle())) << "on the page shown";
        ASSERT_GT(d.ZoneList().size(), 100u) << "Wine's registry zones";
        for (int slot = 0; slot < kMaxOtherZones; ++slot) {
            win::TZorvoComboBox& combo = d.ZoneCombo(slot);
            EXPECT_EQ(combo.ItemCount(), static_cast<int>(d.ZoneList().size()) + 1);
            EXPECT_EQ(combo.Item(0), L"(none)");
            EXPECT_EQ(combo.ItemIndex(), 0) << "nothing chosen yet";
            EXPECT_EQ(combo.Item(1), win::ToWide(d.ZoneList()[0].display));
            EXPECT_EQ(d.ZoneLabelEdit(slot).Text(), L"");
            EXPECT_FALSE(::IsWindowEnabled(d.ZoneLabelEdit(slot).Handle())) << "no zone, nothing to name";
            // Rows inside the group, above the chime's area of the page (from 166 down).
            RECT edit{}, groupRect{};
            ::GetWindowRect(d.ZoneLabelEdit(slot).Handle(), &edit);
            ::GetWindowRect(group.Handle(), &groupRect);
            EXPECT_LE(edit.bottom, groupRect.bottom);
            EXPECT_LE(edit.right, groupRect.right);
        }
        // West to east, as the time-zone dialog lists them.
        EXPECT_GE(d.ZoneList().front().info.bias, d.ZoneList().back().info.bias);
    });
    for (int slot = 0; slot < kMaxOtherZones; ++slot)
        EXPECT_FALSE(Stored(slot)) << "an unchanged group writes nothing";
}

TEST_F(OptionsZonesTest, ChosenZonesAndLabelsAreStoredShownAgainAndRemovedWithNone) {
    std::wstring tokyoDefault;
    RunClocksPage([&](TOptionsDlg& d) {
        Choose(d.ZoneCombo(0), IndexOf(d, u"Tokyo Standard Time"));
        tokyoDefault = d.ZoneLabelEdit(0).Text();
        const TZoneEntry& tokyo = d.ZoneList()[static_cast<std::size_t>(IndexOf(d, u"Tokyo Standard Time") - 1)];
        EXPECT_EQ(tokyoDefault, win::ToWide(DefaultZoneLabel(tokyo.display, tokyo.keyName)));
        EXPECT_FALSE(tokyoDefault.empty());
        // A label the user typed stays when the zone changes; a default one follows the zone.
        Choose(d.ZoneCombo(2), IndexOf(d, u"India Standard Time"));
        d.ZoneLabelEdit(2).SetText(L"  Delhi office ");
        Choose(d.ZoneCombo(2), IndexOf(d, u"GMT Standard Time"));
        EXPECT_EQ(d.ZoneLabelEdit(2).Text(), L"  Delhi office ");
        Choose(d.ZoneCombo(1), IndexOf(d, u"India Standard Time"));
        const std::wstring indiaDefault = d.ZoneLabelEdit(1).Text();
        Choose(d.ZoneCombo(1), IndexOf(d, u"GMT Standard Time"));
        EXPECT_NE(d.ZoneLabelEdit(1).Text(), indiaDefault);
        EXPECT_TRUE(::IsWindowEnabled(d.ZoneLabelEdit(1).Handle()));
        Choose(d.ZoneCombo(1), 0);
        EXPECT_EQ(d.ZoneLabelEdit(1).Text(), L"");
        EXPECT_FALSE(::IsWindowEnabled(d.ZoneLabelEdit(1).Handle()));
    });
    EXPECT_EQ(Stored(0), L"Tokyo Standard Time\t" + tokyoDefault);
    EXPECT_FALSE(Stored(1));
    EXPECT_EQ(Stored(2), std::optional<std::wstring>(L"GMT Standard Time\tDelhi office"));
    // The label's bound holds in the edit too.
    RunClocksPage([&](TOptionsDlg& d) {
        EXPECT_EQ(d.ZoneCombo(0).ItemIndex(), IndexOf(d, u"Tokyo Standard Time"));
        EXPECT_EQ(d.ZoneLabelEdit(0).Text(), tokyoDefault);
        EXPECT_EQ(d.ZoneCombo(2).ItemIndex(), IndexOf(d, u"GMT Standard Time"));
        EXPECT_EQ(d.ZoneLabelEdit(2).Text(), L"Delhi office");
        ::SendMessageW(d.ZoneLabelEdit(0).Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        for (int i = 0; i < 40; ++i)
            ::SendMessageW(d.ZoneLabelEdit(0).Handle(), WM_CHAR, L'x', 0);
        EXPECT_EQ(d.ZoneLabelEdit(0).Text(), std::wstring(kMaxZoneLabel, L'x'));
        Choose(d.ZoneCombo(2), 0);
    });
    EXPECT_EQ(Stored(0), L"Tokyo Standard Time\t" + std::wstring(kMaxZoneLabel, L'x'));
    EXPECT_FALSE(Stored(2));
    ASSERT_EQ(LoadOtherZones().size(), 1u);
}

TEST_F(OptionsZonesTest, DamagedValuesShowAsNoneAndValuesOnlyTheRegistryChangedAreKept) {
    win::WriteUserText(win::kOtherZoneValues[0], L"Tokyo Standard Time");  // damaged: no label part
    win::WriteUserText(win::kOtherZoneValues[1], L"Nowhere Standard Time\tNowhere");  // not in this system's list
    win::WriteUserText(win::kOtherZoneValues[2], L"India Standard Time\t");  // the default label
    std::wstring indiaDefault;
    RunClocksPage([&](TOptionsDlg& d) {
        EXPECT_EQ(d.ZoneCombo(0).ItemIndex(), 0);
        EXPECT_EQ(d.ZoneCombo(1).ItemIndex(), 0);
        EXPECT_EQ(d.ZoneCombo(2).ItemIndex(), IndexOf(d, u"India Standard Time"));
        indiaDefault = d.ZoneLabelEdit(2).Text();
    });
    EXPECT_FALSE(indiaDefault.empty());
    // Opened and closed: nothing is written over them.
    EXPECT_EQ(Stored(0), std::optional<std::wstring>(L"Tokyo Standard Time"));
    EXPECT_EQ(Stored(1), std::optional<std::wstring>(L"Nowhere Standard Time\tNowhere"));
    EXPECT_EQ(Stored(2), std::optional<std::wstring>(L"India Standard Time\t"));
}

}  // namespace
}  // namespace tavorin
