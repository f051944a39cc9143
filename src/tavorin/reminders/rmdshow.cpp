// The reminder window, its page and its life.
#include "reminders/rmdshow.h"
#include <algorithm>
#include <iterator>
#include <string>
#include "app.h"
#include "app/testswitches.h"
#include "base/text.h"
#include "clock/localclock.h"
#include "controls/fonts.h"
#include "controls/formplacement.h"
#include "controls/theme.h"
#include "filestream.h"
#include "hgeneral.h"
#include "music/mciplayer.h"
#include "reminders/reminderpage.h"
#include "reminders/rmdhost.h"
#include "reminders/snooze.h"
#include "screensaver/scrsaver.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"
#include "strings.h"

namespace tavorin {

namespace {

constexpr int kMinWidth = 480;
constexpr int kMinHeight = 353;
constexpr int kSnoozeButtonWidth = 84;
constexpr int kSnoozeButtonHeight = 26;
constexpr int kSnoozeListWidth = 110;
constexpr int kSnoozeListItemHeight = 18;
constexpr int kMargin = 8;
const wchar_t kPageFile[] = L"remind.html";
const wchar_t kBackgroundFile[] = L"remindbackgr.jpg";

std::unique_ptr<TShowRmdForm> g_window;
// A closed window waits here until its own messages and timer calls have returned.
std::unique_ptr<TShowRmdForm> g_closed;
int g_dispatchDepth = 0;

void FreeClosedWindow() {
    if (g_dispatchDepth == 0)
        g_closed.reset();
}

// The timer that frees a closed window once the call that closed it has returned.
win::TTimer& Reaper() {
    static win::TTimer timer;
    return timer;
}

void FreeClosedWindowLater() {
    win::TTimer& t = Reaper();
    t.OnTimer = [](win::TTimer& sender) {
        if (g_dispatchDepth != 0)
            return;
        sender.SetEnabled(false);
        g_closed.reset();
    };
    t.SetInterval(1);
    t.SetEnabled(true);
}

// The page's background picture as the program carries it.
std::string BackgroundPicture() {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC info = ::FindResourceW(module, L"REMINDBACKGR", MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL data = info ? ::LoadResource(module, info) : nullptr;
    const void* bytes = data ? ::LockResource(data) : nullptr;
    if (!bytes)
        throw EError("The reminder page's background picture is missing from the program");
    return std::string(static_cast<const char*>(bytes), ::SizeofResource(module, info));
}

std::wstring NumberText(int n) {
    return std::to_wstring(n);
}

void ShowPageError(const std::wstring& text) {
    ::MessageBoxW(nullptr, text.c_str(), L"Tavorin", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

}  // namespace

std::function<void(const std::wstring& text)>& ReminderPageErrorReport() {
    static std::function<void(const std::wstring&)> report = ShowPageError;
    return report;
}

TShowRmdForm::TShowRmdForm() {
    Options o;
    o.caption = L"Remind";
    o.border = win::TBorderStyle::bsSizeable;
    o.clientWidth = kMinWidth;
    o.clientHeight = kMinHeight;
    o.left = 0;
    o.top = 0;
    o.extraExStyle = WS_EX_TOPMOST;
    o.className = L"TShowRmdForm";
    o.dropShadow = true;
    Create(o);
    Font().SetName(L"Arial Unicode MS");
    Font().SetSize(10);  // 13 pixels at 96 DPI, scaled with the window's resolution
    WebBrowserTemplate1 = std::make_unique<win::TWebBrowserTemplate>(*this);
    WebBrowserTemplate1->SetAllowRightClick(false);
    WebBrowserTemplate1->SetAllowF5(false);
    std::vector<std::wstring> lines;
    for (const auto& l : ReminderPageTemplate())
        lines.push_back(win::ToWide(l));
    WebBrowserTemplate1->SetTemplate(lines);
    CreateSnoozeControls();
    win::TZorvoTheme(*this).Loaded();
    Timer1.SetInterval(1000);
    Timer1.OnTimer = [this](win::TTimer&) { Timer1Timer(); };
    Timer1.SetEnabled(true);
    FormCreate();
}

TShowRmdForm::~TShowRmdForm() {
    Timer1.SetEnabled(false);
    DestroyHandle();
}

void TShowRmdForm::CreateSnoozeControls() {
    SnoozeList = std::make_unique<win::TZorvoComboBox>(*this, win::csDropDownList);
    SnoozeList->SetName(L"SnoozeList");
    std::vector<std::wstring> items;
    int chosen = 0;
    const int remembered = win::TUserChoices::Load().SnoozeMinutes;
    for (int minutes : win::TUserChoices::kSnoozeMinutes) {
        if (minutes == remembered)
            chosen = static_cast<int>(items.size());
        items.push_back(std::to_wstring(minutes) + L" minutes");
    }
    SnoozeList->SetItems(items);
    SnoozeList->SetItemHeight(kSnoozeListItemHeight);
    SnoozeList->SetItemIndex(chosen);
    SnoozeList->OnChange = [this](win::TControl&) { win::WriteUserChoice(win::kSnoozeMinutesValue, SnoozeMinutes()); };

    SnoozeLabel = std::make_unique<win::TZorvoLabel>(*this);
    SnoozeLabel->SetName(L"SnoozeLabel");
    SnoozeLabel->SetCaption(L"Snooze &for");
    SnoozeLabel->SetLabelPosition(elpLeft);
    SnoozeLabel->SetFocusControl(SnoozeList.get());

    SnoozeBtn = std::make_unique<win::TButton>(*this);
    SnoozeBtn->SetName(L"SnoozeBtn");
    SnoozeBtn->SetCaption(L"&Snooze");
    SnoozeBtn->SetHint(L"Remind me of these again after the chosen time");
    SnoozeBtn->SetShowHint(true);
    SnoozeBtn->OnClick = [this](win::TControl&) { SnoozeBtnClick(); };
    RECT client{};
    ::GetClientRect(Handle(), &client);
    ArrangeSnoozeControls(client.right, client.bottom);
}

// The page above, the strip along the bottom with its controls at the right. The page fills its part to the
// pixel; the controls are placed in design units.
void TShowRmdForm::ArrangeSnoozeControls(int pixelWidth, int pixelHeight) {
    const int pixelStripTop = std::max(0, pixelHeight - ScaleValue(kSnoozeStripHeight));
    if (WebBrowserTemplate1)
        WebBrowserTemplate1->SetPixelBounds(0, 0, pixelWidth, pixelStripTop);
    if (!SnoozeBtn)
        return;
    const int clientWidth = Dpi().Unscale(pixelWidth);
    const int stripTop = std::max(0, Dpi().Unscale(pixelHeight) - kSnoozeStripHeight);
    const int top = stripTop + (kSnoozeStripHeight - kSnoozeButtonHeight) / 2;
    const int buttonLeft = clientWidth - kMargin - kSnoozeButtonWidth;
    SnoozeBtn->SetBounds(buttonLeft, top, kSnoozeButtonWidth, kSnoozeButtonHeight);
    // A drop-down list's window height holds its open list: the edit part and the rows.
    SnoozeList->SetBounds(buttonLeft - kMargin - kSnoozeListWidth, top + 1, kSnoozeListWidth,
                          24 + static_cast<int>(std::size(win::TUserChoices::kSnoozeMinutes)) * kSnoozeListItemHeight +
                              2);
    SnoozeLabel->AdjustLabelPosition();
}

int TShowRmdForm::SnoozeMinutes() const {
    const int index = SnoozeList ? SnoozeList->ItemIndex() : -1;
    const auto& choices = win::TUserChoices::kSnoozeMinutes;
    if (index < 0 || index >= static_cast<int>(std::size(choices)))
        return win::TUserChoices{}.SnoozeMinutes;
    return choices[index];
}

void TShowRmdForm::SnoozeBtnClick() {
    const int minutes = SnoozeMinutes();
    win::WriteUserChoice(win::kSnoozeMinutesValue, static_cast<DWORD>(minutes));
    const TLocalReading now = ReadLocalClock();
    const TDateTime due = SnoozeDueTime(now, minutes * SnoozeMinuteSeconds(), win::ZoneOffsetSecondsAt);
    AddSnoozedReminders(Settings().Reminders, FShownNotes, due, now.Local);
    if (const auto& save = ReminderHost().SaveSettings)
        save();
    // Last: closing stops the music and hands the window to the reaper.
    Close();
}

void TShowRmdForm::FormCreate() {
    SetBounds(Left(), Top(), std::max(ScaleValue(kMinWidth), ::GetSystemMetrics(SM_CXSCREEN) / 3),
              std::max(ScaleValue(kMinHeight), ::GetSystemMetrics(SM_CYSCREEN) / 3));
    WebBrowserTemplate1->SetDocumentPath(win::TempDirSlash() + kPageFile);
    std::vector<std::u16string> lines;
    for (const auto& l : WebBrowserTemplate1->Template())
        lines.push_back(win::ToU16(l));
    ReplaceInLines(lines, u"Arial Unicode MS", win::ToU16(win::ProgramFont().Name()));
    std::vector<std::wstring> replaced;
    for (const auto& l : lines)
        replaced.push_back(win::ToWide(l));
    WebBrowserTemplate1->SetTemplate(replaced);
    FShownCount = 0;
    FShownNotes.clear();
    const std::string picture = BackgroundPicture();
    win::TFileStream file(win::TempDirSlash() + kBackgroundFile, win::TFileMode::fmCreate);
    file.WriteBuffer(picture.data(), picture.size());
}

void TShowRmdForm::AddReminder(const TReminder& reminder) {
    ++FShownCount;
    FShownNotes.push_back(reminder.Note);
    AddToPage({ReminderFragment(FShownCount, HostDateTimeText(reminder.NextTime), reminder.Note)},
              L"#remind" + NumberText(FShownCount));
}

void TShowRmdForm::AddMissedReminders(const std::vector<TMissedReminder>& missed) {
    if (missed.empty())
        return;
    const int first = FShownCount + 1;
    std::vector<std::u16string> fragments{MissedHeadingFragment(first)};
    for (const TMissedReminder& m : missed) {
        ++FShownCount;
        FShownNotes.push_back(m.Reminder.Note);
        fragments.push_back(
            ReminderFragment(FShownCount, MissedDateText(m.Count, HostDateTimeText(m.Last)), m.Reminder.Note));
    }
    AddToPage(fragments, L"#missed" + NumberText(first));
}

void TShowRmdForm::AddToPage(const std::vector<std::u16string>& fragments, const std::wstring& anchor) {
    FAutoCloseTicks = 0;
    Show();
    for (const std::u16string& fragment : fragments)
        WebBrowserTemplate1->AddText(win::ToWide(fragment));
    // A page that cannot be written is said once and the reminder still counts as shown: raised from here, it
    // would leave the reminder due, and every second would append and raise again.
    std::wstring pageError;
    try {
        WebBrowserTemplate1->Render();
    } catch (const EError& e) {
        pageError = L"The reminder page could not be written:\r\n" + win::ToWide(e.Message());
    }
    WebBrowserTemplate1->Navigate(WebBrowserTemplate1->DocumentPath() + anchor);
    ::UpdateWindow(Handle());
    if (const auto& rainbow = ReminderHost().SetRainbow)
        rainbow(true);
    ::UpdateWindow(Handle());
    win::CentreOnCursor(*this);
    ::SetForegroundWindow(Handle());
    // Last: the message pumps, and the window may be closed and freed meanwhile.
    if (const auto report = ReminderPageErrorReport(); report && !pageError.empty())
        report(pageError);
}

void TShowRmdForm::Timer1Timer() {
    if (!Settings().AutoCloseReminder)
        return;
    if (++FAutoCloseTicks >= kAutoCloseSeconds)
        Close();
}

bool TShowRmdForm::PreTranslateMessage(MSG& msg) {
    if (WebBrowserTemplate1 && WebBrowserTemplate1->FilterMessage(msg))
        return true;
    return TForm::PreTranslateMessage(msg);
}

LRESULT TShowRmdForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    struct Depth {
        Depth() { ++g_dispatchDepth; }
        ~Depth() { --g_dispatchDepth; }
    } depth;
    switch (msg) {
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            info->ptMinTrackSize.x = ScaleValue(kMinWidth);
            info->ptMinTrackSize.y = ScaleValue(kMinHeight);
            return 0;
        }
        case WM_SIZE:
            ArrangeSnoozeControls(LOWORD(lp), HIWORD(lp));
            break;
        case WM_CLOSE:
            // The window is freed on closing, not hidden.
            DestroyHandle();
            return 0;
    }
    return TForm::HandleMessage(msg, wp, lp);
}

void TShowRmdForm::HandleDestroyed() {
    FormDestroy();
}

void TShowRmdForm::FormDestroy() {
    Timer1.SetEnabled(false);
    const TReminderHost& host = ReminderHost();
    if (host.Player)
        host.Player->StopAll();
    if (host.SetRainbow)
        host.SetRainbow(false);
    if (g_window.get() == this) {
        g_closed = std::move(g_window);
        FreeClosedWindowLater();
    }
    // The browser is gone with the child windows, so its page is no longer held open.
    WebBrowserTemplate1.reset();
    ::DeleteFileW((win::TempDirSlash() + kPageFile).c_str());
    ::DeleteFileW((win::TempDirSlash() + kBackgroundFile).c_str());
}

namespace {

// The open window, opened when there is none. With `music`, the playlist starts unless the window has had its
// chance at it already. Loading the playlist handles messages: a click on the clock, Exit or the options dialog
// may close the window meanwhile (its closing stopped the music, and the music stays stopped then); it is opened
// again, unless the program is ending: then the result is null.
TShowRmdForm* OpenReminderWindow(bool music) {
    if (!g_window)
        g_window = std::make_unique<TShowRmdForm>();
    if (music && !g_window->MusicChosen()) {
        g_window->SetMusicChosen();
        const TReminderHost& host = ReminderHost();
        if (Settings().RmdPlaySound && host.Player) {
            const TShowRmdForm* opened = g_window.get();
            host.Player->LoadPlayListText(win::ToWide(Settings().MediaList));
            if (g_window.get() == opened)
                host.Player->PlayAll();
        }
    }
    if (!g_window) {
        if (win::Application().Terminated())
            return nullptr;
        FreeClosedWindow();
        g_window = std::make_unique<TShowRmdForm>();
        g_window->SetMusicChosen();
    }
    return g_window.get();
}

}  // namespace

bool ShowReminder(const TReminder& reminder) {
    EndScrSaver();
    FreeClosedWindow();
    // A program that is ending keeps the reminder due in its settings.
    TShowRmdForm* window = OpenReminderWindow(true);
    if (!window)
        return false;
    window->AddReminder(reminder);
    return true;
}

void ShowMissedReminders(const std::vector<TMissedReminder>& missed) {
    if (missed.empty())
        return;
    EndScrSaver();
    FreeClosedWindow();
    if (TShowRmdForm* window = OpenReminderWindow(false))
        window->AddMissedReminders(missed);
}

void CloseReminderWindow() {
    if (g_window)
        g_window->Close();
    FreeClosedWindow();
}

bool ReminderWindowOpen() {
    return g_window != nullptr;
}

TShowRmdForm* ReminderWindow() {
    return g_window.get();
}

}  // namespace tavorin
