// Every form of both programs at the display resolution the run was started with (TAVORIN_TEST_DPI, set in the
// prefix's registry by run_forms_dpi.sh before this process starts): no caption is cut, and the forms with a
// designed client size have it scaled by the resolution.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "app.h"
#include "app/aboutbox.h"
#include "app/options.h"
#include "app/shutdownnotice.h"
#include "controls/bitbtn.h"
#include "controls/button.h"
#include "controls/checkbutton.h"
#include "controls/groupbox.h"
#include "controls/label.h"
#include "controls/listview.h"
#include "controls/messageform.h"
#include "controls/pagecontrol.h"
#include "controls/radiogroup.h"
#include "controls/speedbutton.h"
#include "controls/windowdpi.h"
#include "editordialogs.h"
#include "reminders/addrmd.h"
#include "reminders/quicktimerdlg.h"
#include "reminders/rmdshow.h"
#include "settings/settingsstore.h"
#include "strings.h"
#include "timezones/timezoneform.h"
#include "win/kit_env.h"

namespace tavorin {
namespace {

int ExpectedDpi() {
    const char* v = std::getenv("TAVORIN_TEST_DPI");
    return v ? std::atoi(v) : 96;
}

std::string Narrow(const std::wstring& s) {
    return win::WideToUtf8(s);
}

// The caption as drawn: an ampersand marks the accelerator and is not shown.
std::wstring Shown(const std::wstring& caption) {
    std::wstring out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

SIZE Extent(HFONT font, const std::wstring& text, UINT flags = DT_SINGLELINE, int wrapWidth = 0) {
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    RECT r{0, 0, wrapWidth > 0 ? wrapWidth : 100000, 0};
    std::wstring t = text.empty() ? L" " : text;
    ::DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &r, flags | DT_CALCRECT);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int FontHeight(HFONT font) {
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return tm.tmHeight;
}

std::wstring ClassOf(HWND w) {
    wchar_t name[64]{};
    ::GetClassNameW(w, name, 64);
    return name;
}

// One measured text that does not fit: what, needed and available pixels.
struct TCut {
    std::string what;
    SIZE needed, room;
};

// Measures each shown kit control's text in its own font against its client rectangle (less the parts the
// system draws beside the text).
std::vector<TCut> CutCaptions(HWND form) {
    std::vector<TCut> cuts;
    for (win::TControl* c : win::TControl::ControlsInside(form)) {
        HWND w = c->Handle();
        if (!(::GetWindowLongPtrW(w, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT client{};
        ::GetClientRect(w, &client);
        const SIZE room{client.right, client.bottom};
        const HFONT font = c->Font().Handle();
        const int edge = c->ScaleValue(2);
        auto check = [&](const std::string& what, SIZE needed, SIZE available) {
            if (needed.cx > available.cx || needed.cy > available.cy)
                cuts.push_back({what, needed, available});
        };
        const std::string name = Narrow(ClassOf(w)) + " '";
        if (auto* label = dynamic_cast<win::TZorvoCustomLabel*>(c)) {
            const UINT flags = label->TextFlags();
            const bool wrap = (flags & DT_WORDBREAK) != 0;
            SIZE t = Extent(font, label->Caption(), flags, wrap ? room.cx : 0);
            check(name + Narrow(label->Caption()) + "'", t, room);
        } else if (auto* bit = dynamic_cast<win::TZorvoBitBtn*>(c)) {
            if (bit->Caption().empty())
                continue;
            SIZE t = Extent(font, Shown(bit->Caption()));
            const int glyph = bit->PictureGlyph().Width();
            const bool across = bit->Layout() == blGlyphLeft || bit->Layout() == blGlyphRight;
            SIZE need{t.cx + (across && glyph > 0 ? glyph + c->ScaleValue(bit->Spacing() > 0 ? bit->Spacing() : 0) : 0),
                      t.cy};
            check(name + Narrow(bit->Caption()) + "'", need, SIZE{room.cx - 2 * edge, room.cy - 2 * edge});
        } else if (auto* button = dynamic_cast<win::TButton*>(c)) {
            if (button->Caption().empty())
                continue;
            check(name + Narrow(button->Caption()) + "'", Extent(font, Shown(button->Caption())),
                  SIZE{room.cx - 2 * edge, room.cy - 2 * edge});
        } else if (auto* box = dynamic_cast<win::TCheckButton*>(c)) {
            // The box and the gap before the text grow with the resolution as the system draws them.
            SIZE t = Extent(font, Shown(box->Caption()));
            check(name + Narrow(box->Caption()) + "'", SIZE{t.cx + c->ScaleValue(13) + c->ScaleValue(4), t.cy}, room);
        } else if (auto* group = dynamic_cast<win::TGroupBox*>(c)) {
            SIZE t = Extent(font, Shown(group->Caption()));
            check(name + Narrow(group->Caption()) + "'", SIZE{t.cx + c->ScaleValue(16), t.cy}, room);
        } else if (auto* radios = dynamic_cast<win::TZorvoRadioGroup*>(c)) {
            SIZE t = Extent(font, Shown(radios->Caption()));
            check(name + Narrow(radios->Caption()) + "'", SIZE{t.cx + c->ScaleValue(16), t.cy}, room);
        } else if (auto* speed = dynamic_cast<win::TZorvoSpeedButton*>(c)) {
            if (!speed->Caption().empty())
                check(name + Narrow(speed->Caption()) + "'", Extent(font, Shown(speed->Caption())), room);
        } else if (auto* pages = dynamic_cast<win::TZorvoPageControl*>(c)) {
            for (int i = 0; i < pages->PageCount(); ++i) {
                RECT tab = pages->TabRect(i);
                check(name + Narrow(pages->Page(i).Caption()) + "' tab", Extent(font, Shown(pages->Page(i).Caption())),
                      SIZE{tab.right - tab.left, tab.bottom - tab.top});
            }
        } else if (auto* list = dynamic_cast<win::TZorvoCustomListView*>(c)) {
            // Columns are designed as wide as their caption at 96 DPI (the header's own padding aside).
            for (int i = 0; i < list->ColumnCount(); ++i) {
                SIZE t = Extent(font, list->ColumnCaption(i));
                int width = ListView_GetColumnWidth(list->Handle(), i);
                check(name + Narrow(list->ColumnCaption(i)) + "' column", t, SIZE{width, room.cy});
            }
        }
        // Single-line text fields: one line of their font fits their height.
        const std::wstring cls = ClassOf(w);
        const bool edit = cls == L"Edit" && !(::GetWindowLongPtrW(w, GWL_STYLE) & ES_MULTILINE);
        if (edit || cls == DATETIMEPICK_CLASSW || cls == L"ComboBox") {
            HFONT shown = reinterpret_cast<HFONT>(::SendMessageW(w, WM_GETFONT, 0, 0));
            check(Narrow(cls) + " '" + Narrow(c->Name()) + "' line", SIZE{0, FontHeight(shown ? shown : font)}, room);
        }
        if (cls == L"ComboBox") {
            HFONT shown = reinterpret_cast<HFONT>(::SendMessageW(w, WM_GETFONT, 0, 0));
            const int n = static_cast<int>(::SendMessageW(w, CB_GETCOUNT, 0, 0));
            RECT item{};
            ::SendMessageW(w, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&item));
            const int arrow = win::SystemMetricForDpi(SM_CXVSCROLL, c->PixelsPerInch());
            for (int i = 0; i < n; ++i) {
                std::wstring text(static_cast<std::size_t>(::SendMessageW(w, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
                text.resize(static_cast<std::size_t>(
                    ::SendMessageW(w, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
                SIZE t = Extent(shown ? shown : font, text);
                check("ComboBox item '" + Narrow(text) + "'", SIZE{t.cx + arrow + 2 * edge, 0}, room);
            }
        }
    }
    return cuts;
}

std::string Describe(const std::vector<TCut>& cuts) {
    std::ostringstream out;
    for (const TCut& c : cuts)
        out << "\n  " << c.what << " needs " << c.needed.cx << "x" << c.needed.cy << ", has " << c.room.cx << "x"
            << c.room.cy;
    return out.str();
}

SIZE PixelClient(HWND w) {
    RECT r{};
    ::GetClientRect(w, &r);
    return SIZE{r.right, r.bottom};
}

struct TFindShown {
    const wchar_t* name;
    HWND found = nullptr;
};

// A named callback: the 32-bit system calls it with its own calling convention, which a lambda does not have.
BOOL CALLBACK FindShown(HWND w, LPARAM lp) {
    auto* f = reinterpret_cast<TFindShown*>(lp);
    if (::IsWindowVisible(w) && ClassOf(w).rfind(f->name, 0) == 0) {
        f->found = w;
        return FALSE;
    }
    return TRUE;
}

// The top-level visible window of this thread with the class name, or null.
HWND ShownWindow(const wchar_t* className) {
    TFindShown find{className};
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindShown, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

std::function<void(HWND)> g_inspect;
const wchar_t* g_className = nullptr;
DWORD g_started = 0;

// Polls from the modal loop until the form shows, inspects it and closes it; gives up after a bound (the modal
// loops end when the application is told to end, so a form that never shows cannot hang the run).
void CALLBACK InspectWhenShown(HWND, UINT, UINT_PTR id, DWORD) {
    HWND w = ShownWindow(g_className);
    if (!w) {
        if (::GetTickCount() - g_started > 20000) {
            ::KillTimer(nullptr, id);
            ADD_FAILURE() << Narrow(g_className) << " did not show";
            win::Application().Terminate();
        }
        return;
    }
    ::KillTimer(nullptr, id);
    if (g_inspect)
        g_inspect(w);
    ::PostMessageW(w, WM_CLOSE, 0, 0);
}

// Runs open() (which shows a modal form of the class) and inspects the form while it is up.
void WhileModal(const wchar_t* className, std::function<void(HWND)> inspect, const std::function<void()>& open) {
    g_inspect = std::move(inspect);
    g_className = className;
    g_started = ::GetTickCount();
    ::SetTimer(nullptr, 0, 50, &InspectWhenShown);
    open();
    g_inspect = nullptr;
}

class FormsAtDpi : public ::testing::Test {
  protected:
    void SetUp() override { dpi_ = ExpectedDpi(); }
    // The form's resolution is the one the run asked for (else the run would pass at 96 without testing).
    void ExpectDpiAndNoCut(HWND form, const char* what) {
        ASSERT_NE(form, nullptr) << what;
        EXPECT_EQ(win::DpiForWindow(form), dpi_) << what;
        std::vector<TCut> cuts = CutCaptions(form);
        EXPECT_TRUE(cuts.empty()) << what << " at " << dpi_ << " DPI:" << Describe(cuts);
    }
    SIZE Scaled(int width, int height) const { return SIZE{ScaleForDpi(width, dpi_), ScaleForDpi(height, dpi_)}; }
    int dpi_ = 96;
};

void ExpectSize(SIZE actual, SIZE expected, const char* what) {
    EXPECT_EQ(actual.cx, expected.cx) << what;
    EXPECT_EQ(actual.cy, expected.cy) << what;
}

TEST_F(FormsAtDpi, SettingsDialogScalesWithEveryPage) {
    Settings() = TSettingsStore{};
    OptionsHooks() = TOptionsHooks{};
    OptionsHooks().DateTimeText = [](TDateTime) { return std::u16string(u"Wednesday, 16 December 2026 23:59"); };
    for (int page = 0; page <= TOptionsDlg::pgClocks; ++page)
        WhileModal(
            L"TOptionsForm",
            [&](HWND w) {
                ExpectDpiAndNoCut(w, "settings dialog");
                // At 192 DPI twice the 480 x 454 of 96.
                ExpectSize(PixelClient(w), Scaled(480, 454), "settings dialog client");
            },
            [page] { OpenOptions(page); });
    OptionsHooks() = TOptionsHooks{};
}

// Dragged to a display of twice the resolution and back: the system's WM_DPICHANGED with its suggested rectangle.
void ChangeDpi(HWND w, int dpi, SIZE client) {
    RECT r{0, 0, client.cx, client.cy};
    ::AdjustWindowRectEx(&r, static_cast<DWORD>(::GetWindowLongPtrW(w, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(w, GWL_EXSTYLE)));
    ::OffsetRect(&r, 20 - r.left, 10 - r.top);
    ::SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
}

TEST_F(FormsAtDpi, SettingsDialogFollowsAMoveToAnotherResolution) {
    if (dpi_ != 96)
        GTEST_SKIP() << "moved from 96 DPI only";
    Settings() = TSettingsStore{};
    OptionsHooks() = TOptionsHooks{};
    WhileModal(
        L"TOptionsForm",
        [&](HWND w) {
            auto* dlg = dynamic_cast<TOptionsDlg*>(win::TWindow::FromHandle(w));
            ASSERT_NE(dlg, nullptr);
            const int glyphAt96 = dlg->BtnAddRmd().PictureGlyph().Width();
            ChangeDpi(w, 192, SIZE{960, 908});
            EXPECT_EQ(dlg->PixelsPerInch(), 192);
            // The buttons take the pictures drawn for 200 %.
            EXPECT_EQ(dlg->BtnAddRmd().PictureGlyph().Width(), 2 * glyphAt96);
            ExpectSize(PixelClient(w), SIZE{960, 908}, "client after the move");
            std::vector<TCut> cuts = CutCaptions(w);
            EXPECT_TRUE(cuts.empty()) << "at 192 DPI after the move:" << Describe(cuts);
            // Every control keeps its design bounds: the pages fill the same share of the dialog.
            RECT pages{};
            ::GetWindowRect(dlg->SettingsPages().Handle(), &pages);
            EXPECT_EQ(pages.right - pages.left, 928);
            EXPECT_EQ(pages.bottom - pages.top, 808);
            ChangeDpi(w, 96, SIZE{480, 454});
            ExpectSize(PixelClient(w), SIZE{480, 454}, "client after the move back");
            EXPECT_EQ(dlg->BtnAddRmd().PictureGlyph().Width(), glyphAt96);
            ::GetWindowRect(dlg->SettingsPages().Handle(), &pages);
            EXPECT_EQ(pages.right - pages.left, 464);
            EXPECT_EQ(pages.bottom - pages.top, 404);
            cuts = CutCaptions(w);
            EXPECT_TRUE(cuts.empty()) << "back at 96 DPI:" << Describe(cuts);
        },
        [] { OpenOptions(0); });
}

TEST_F(FormsAtDpi, ReminderEditor) {
    TReminder r;
    r.Note = u"Call the dentist about the appointment";
    WhileModal(
        L"TAddReminderDlg",
        [&](HWND w) {
            ExpectDpiAndNoCut(w, "reminder editor");
            ExpectSize(PixelClient(w), Scaled(336, 432), "reminder editor client");
        },
        [&] { EditReminder(r, true); });
}

TEST_F(FormsAtDpi, QuickTimerBox) {
    WhileModal(
        L"TQuickTimerDlg",
        [&](HWND w) {
            ExpectDpiAndNoCut(w, "quick timer box");
            ExpectSize(PixelClient(w), Scaled(300, 116), "quick timer box client");
        },
        [] { AskQuickTimer(); });
}

TEST_F(FormsAtDpi, ReminderWindow) {
    TReminder r;
    r.StartTime = r.NextTime = Now();
    r.Note = u"Stand up";
    Settings().RmdPlaySound = false;
    Settings().AutoCloseReminder = false;
    ShowReminder(r);
    ASSERT_TRUE(ReminderWindowOpen());
    HWND w = ReminderWindow()->Handle();
    ExpectDpiAndNoCut(w, "reminder window");
    // At least its smallest size (of the whole window), scaled.
    RECT frame{};
    ::GetWindowRect(w, &frame);
    EXPECT_GE(frame.right - frame.left, ScaleForDpi(480, dpi_));
    EXPECT_GE(frame.bottom - frame.top, ScaleForDpi(353, dpi_));
    CloseReminderWindow();
    win::test::PumpFor(100);
}

TEST_F(FormsAtDpi, AboutBox) {
    WhileModal(
        L"TAboutBox", [&](HWND w) { ExpectDpiAndNoCut(w, "About box"); }, [] { ShowAboutBox(); });
}

TEST_F(FormsAtDpi, MessageForms) {
    const struct {
        const wchar_t* text;
        TMsgDlgType type;
        TMsgDlgButtons buttons;
    } cases[] = {
        {L"The settings file \"tavorin.cfg\" could not be read and was moved to \"tavorin.cfg.bad\".", mtError,
         TMsgDlgButtons{mbOK}},
        {L"Delete the selected reminders?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}},
        {L"A long warning that wraps over several lines because it says a great deal about what is about to "
         L"happen to the clock, the reminders and the screen saver when the computer shuts down.",
         mtWarning, TMsgDlgButtons{mbAbort, mbRetry, mbIgnore}},
    };
    for (const auto& c : cases) {
        auto form = win::CreateMessageForm(c.text, c.type, c.buttons, mbOK, mbCancel);
        form->Show();
        ExpectDpiAndNoCut(form->Handle(), Narrow(c.text).c_str());
        form->Hide();
    }
}

// The notice before the automatic shut-down, with the longest of its texts.
TEST_F(FormsAtDpi, ShutdownNotice) {
    TShutdownNotice notice([] {});
    notice.Show(paStandBy, 60);
    ExpectDpiAndNoCut(notice.Form()->Handle(), "shut-down notice");
    notice.Hide();
}

TEST_F(FormsAtDpi, TimeZoneChooser) {
    WhileModal(
        L"TTimeZoneForm",
        [&](HWND w) {
            ExpectDpiAndNoCut(w, "time-zone chooser");
            ExpectSize(PixelClient(w), Scaled(528, 352), "time-zone chooser client");
        },
        [] { ShowTimeZoneDialog(); });
}

TEST_F(FormsAtDpi, EditorInputQuery) {
    std::wstring value = L"301";
    WhileModal(
        L"TInputQueryForm",
        [&](HWND w) {
            ExpectDpiAndNoCut(w, "editor's input query");
            ExpectSize(PixelClient(w), Scaled(260, 97), "input query client");
        },
        [&] { win::ShowInputQuery(L"Clock size", L"Width of the clock in pixels:", value); });
}

}  // namespace
}  // namespace tavorin
