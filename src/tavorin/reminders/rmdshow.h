// The reminder window: due reminders as an HTML page in the browser control, with the clock's rainbow and the
// playlist running while it is open, an optional close after 30 seconds, and the snooze strip below the page.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "controls/button.h"
#include "controls/combobox.h"
#include "controls/label.h"
#include "controls/popupmenu.h"
#include "form.h"
#include "reminders/missed.h"
#include "reminders/record.h"
#include "timer.h"
#include "web/webbrowser.h"

namespace tavorin {

class TShowRmdForm : public win::TForm {
  public:
    TShowRmdForm();
    ~TShowRmdForm() override;

    // Appends the reminder to the page, shows the newest one and brings the window to the front.
    void AddReminder(const TReminder& reminder);
    // Appends the heading "Missed while Tavorin was not running" and under it each missed reminder with the time
    // it was due (how often and the last time for one missed several times), shows the heading and brings the
    // window to the front.
    void AddMissedReminders(const std::vector<TMissedReminder>& missed);

    // Whether the music has had its chance in this window: it starts with the first due reminder, not with missed
    // ones alone, and at most once.
    bool MusicChosen() const { return FMusicChosen; }
    void SetMusicChosen() { FMusicChosen = true; }

    int ShownCount() const { return FShownCount; }
    int AutoCloseTicks() const { return FAutoCloseTicks; }
    // One second of Timer1: counts towards the automatic close while AutoCloseReminder is on.
    void Timer1Timer();

    bool PreTranslateMessage(MSG& msg) override;

    // The minutes chosen in the snooze list.
    int SnoozeMinutes() const;
    // Adds a one-time reminder with each shown note, due after the chosen minutes; remembers the choice, saves
    // the settings and closes the window.
    void SnoozeBtnClick();

    std::unique_ptr<win::TWebBrowserTemplate> WebBrowserTemplate1;
    std::unique_ptr<win::TZorvoLabel> SnoozeLabel;
    std::unique_ptr<win::TZorvoComboBox> SnoozeList;
    std::unique_ptr<win::TButton> SnoozeBtn;
    win::TTimer Timer1;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void HandleDestroyed() override;

  private:
    void FormCreate();
    void FormDestroy();
    void CreateSnoozeControls();
    void ArrangeSnoozeControls(int pixelWidth, int pixelHeight);
    // Appends the fragments, writes the page, goes to the anchor and brings the window up.
    void AddToPage(const std::vector<std::u16string>& fragments, const std::wstring& anchor);

    int FShownCount = 0;
    std::vector<std::u16string> FShownNotes;
    int FAutoCloseTicks = 0;
    bool FMusicChosen = false;
};

// The seconds after which the window closes itself when AutoCloseReminder is on.
inline constexpr int kAutoCloseSeconds = 30;
// The height of the snooze strip under the page.
inline constexpr int kSnoozeStripHeight = 40;

// Shows a due reminder, opening the window when none is open and starting the music when the window has not had
// it yet. Loading the music handles messages; a window closed meanwhile is opened again (without music), unless
// the program is ending: then nothing is shown and the result is false, so the caller keeps the reminder due.
bool ShowReminder(const TReminder& reminder);
// Shows reminders missed while the program was not running on one page of the window, opening it when none is
// open, without music. Nothing to show does nothing.
void ShowMissedReminders(const std::vector<TMissedReminder>& missed);
// Closes the window if it is open.
void CloseReminderWindow();
bool ReminderWindowOpen();
// The open window, or null.
TShowRmdForm* ReminderWindow();
// Says that a reminder's page could not be written; a message box unless a test replaces it.
std::function<void(const std::wstring& text)>& ReminderPageErrorReport();

}  // namespace tavorin
