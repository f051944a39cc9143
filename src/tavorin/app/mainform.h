// The main clock window: its part in start-up (publishing the application window, the first show), the
// requests of other copies, and the operations other windows call.
#pragma once
#include <windows.h>
#include <string>
#include "clock/clockstyle.h"
#include "form.h"
#include "settings/settingsfile.h"

namespace tavorin {

class TMainForm : public win::TForm, public TSettingsWindow {
  public:
    TMainForm();
    ~TMainForm() override;

    // Saves what must survive and ends what must not outlive the program; runs before every exit.
    void PrepareExit();
    void SetMinimized(bool minimized);
    bool Minimized() const { return FMinimized; }
    void UpdateTrayIcon();
    void RemoveTrayIcon();
    // The options dialog on a page, modal.
    void ShowSettings(int page);
    // Loads a clock style named on the command line.
    void LoadStyleFromFile(const std::wstring& fileName);

    // The application's message hook: requests posted by other copies and by this one.
    void AppEventsMessage(MSG& msg, bool& handled);

    // The settings file's view of this window.
    void GetPosition(std::int32_t& left, std::int32_t& top) override;
    bool GetMinimized() override { return FMinimized; }
    void SetPosition(std::int32_t left, std::int32_t top) override;
    void ShowDateTimeBar(bool visible) override {}
    void ArrangeControls() override {}
    void KeepInsideScreen() override;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void Loaded();
    void TntFormShow();
    void ProcessCommandLine();
    void DisplayChanged();

    bool FFirstShowPending = true;
    bool FTrayIconAdded = false;
    bool FMinimized = false;
    // The current clock style; the clock control takes it over when it arrives.
    TClockStyle FStyle;
    TStyleStreaming StyleStreaming();
};

// The running program's main window, or null.
TMainForm* MainForm();
// Brings the program's frontmost window to the foreground.
void BringApplicationToFront();

}  // namespace tavorin
