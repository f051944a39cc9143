// The saver window, its start and end, the stop poll the scene calls, and the script list from "SCRTEXT.TXT".
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form.h"
#include "gl/openglviewer.h"
#include "handles.h"
#include "inputevents.h"

namespace tavorin {

namespace win {
class TMCIPlayer;
}

// Black, borderless, covering the primary screen; the viewer sits 8 pixels inside its edges. Every other monitor
// gets a black window of its own (a cover), so no desktop shows beside the scene; input there ends the saver too.
class TScrSaveForm : public win::TForm {
  public:
    TScrSaveForm();
    ~TScrSaveForm() override;

    // The scene starts: input from now on ends the saver.
    void BeginRun();
    // The stop poll of the running scene: brings the window back to the front, processes the program's
    // messages, then reports whether the saver must end. It never turns stop back to false.
    void CheckStop(bool& stop);
    void Finish() { FFinished = true; }
    // Hides the window and its viewer and leaves the topmost band, without activating anything.
    void HideAll();
    bool Finished() const { return FFinished; }

    win::TOpenGLViewer OpenGLViewer1;
    // The black windows over the monitors other than the primary (owned by this window).
    const std::vector<win::UniqueWindow>& Covers() const { return FCovers; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void TntFormKeyDown();
    void OpenGLViewer1KeyDown();
    void OpenGLViewer1MouseMove();
    void CreateCovers();
    static LRESULT CALLBACK CoverProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

    std::vector<win::UniqueWindow> FCovers;

    std::int64_t FStartTick = 0;  // tick of the start, moved back by whole wraps of the tick count
    bool FFinished = false;
    POINT FMousePos{-1, -1};  // the first cursor position seen; (-1, -1) until then
};

// What the saver needs from the rest of the program, set when the main window loads. Unset parts are skipped.
struct TScrSaverHost {
    // True while a reminder message window is open: the saver does not start then.
    std::function<bool()> ReminderWindowOpen;
    // The main window's playlist player.
    std::function<win::TMCIPlayer*()> Player;
    // Locks (true) or unlocks the clock control's drawing; unlocking makes the clock's context current first.
    std::function<void(bool locked)> LockClock;
};
void SetScrSaverHost(TScrSaverHost host);

// Runs the saver to its end. Ignored while one runs, while a reminder window is open and within a second of the
// last end.
void StartScrSaver();
// Ends a running saver; harmless when none runs. The music stops, the cursor shows and the window hides at once.
// While StartScrSaver is still running (its music loading, its scene's poll) the window itself is released when
// StartScrSaver returns; until then StartScrSaver's remaining steps are skipped.
void EndScrSaver();
bool ScrSaverRunning();
// The running saver's window, or null.
TScrSaveForm* ScrSaveForm();
// The tick of the last end; none before the first saver ended.
std::optional<std::uint32_t> LastSaverEnd();

// The playlist of the settings on the main window's player; loading it handles messages, and a saver ended
// meanwhile leaves it unplayed.
void PlayMusic();

// The scripts of the demos, read once at start-up.
const std::vector<std::u16string>& ScrTexts();
// Reads "SCRTEXT.TXT" from the program folder; a missing or unreadable file gives the built-in script.
void LoadScrTexts();
// The same from a given file (for tests).
void LoadScrTextsFrom(const std::wstring& path);
void FreeScrTexts();

}  // namespace tavorin
