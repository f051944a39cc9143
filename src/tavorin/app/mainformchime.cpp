// The main window's hourly chime: the tick that reaches a full hour plays a short bell, unless something on the
// screen or in the speakers would be disturbed by it.
//
// The bell is a WAV resource of the program played by the system's wave playback (PlaySoundW, asynchronous),
// not by the music player: the player's MCI device plays files and holds the one playlist run, so a chime
// through it would stop the user's music or need a file written out first. While the player has a file open
// (a reminder's or the saver's music, or the options dialog's test), the chime is skipped rather than mixed in.
#include "app/mainform.h"
#include "app/fullscreen.h"
#include <mmsystem.h>
#include <string>
#include "app/testswitches.h"
#include "reminders/rmdshow.h"
#include "screensaver/scrsaver.h"
#include "settings/userchoices.h"
#include "shell.h"

namespace tavorin {

namespace {

// winmm.dll is loaded at the first chime, like the music player's: a clock that never chimes never needs it.
bool PlayChimeSound() {
    using TPlaySound = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);
    static const TPlaySound play = [] {
        HMODULE winmm = win::LoadSystemLibrary(L"winmm.dll");
        return winmm ? reinterpret_cast<TPlaySound>(reinterpret_cast<void*>(::GetProcAddress(winmm, "PlaySoundW")))
                     : nullptr;
    }();
    // No default sound when the resource is missing: a beep at every hour would be worse than silence.
    return play && play(L"CHIME", ::GetModuleHandleW(nullptr), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace

// Whatever the choice of staying out of the way: a bell over a film or a presentation is never wanted.
bool TMainForm::FullScreenProgramUp() const {
    return FullScreenProgramInFront();
}

void TMainForm::LoadChimeChoices() {
    const win::TUserChoices choices = win::TUserChoices::Load();
    FChimeChoices = {choices.HourlyChime, choices.ChimeQuietFrom, choices.ChimeQuietTo};
}

void TMainForm::CheckHourlyChime() {
    const TDateTime t = ZezozevEdezo1->DateTime();
    if (!FChime.IsChimeTick(t, FChimeChoices))
        return;
    const char* why = nullptr;
    if (FullScreenProgramUp())
        why = "full-screen program";
    else if (ScrSaverRunning())
        why = "screen saver";
    else if (ReminderWindowOpen())
        why = "reminder window";
    else if (MCIPlayer1 && !MCIPlayer1->CurrentFile().empty())
        why = "music";
    if (why) {
        LogChime(std::string("skip ") + why, t);
        return;
    }
    LogChime("play", t);
    PlayChimeSound();
}

}  // namespace tavorin
