// The settings file on disk: its place under the roaming application data, loading, and saving by atomic replace.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include "settings/settingsfile.h"

namespace tavorin::win {

// The roaming application-data folder (created if missing), then "Tavorin\tavorin.cfg". Empty when the shell
// knows no such folder: the settings then have no place and are neither read nor written.
std::wstring SettingsFilePath();

// Restores the defaults of the program's store (Settings()) and computes SettingsFile; ClockState is kept.
// Runs once at start-up, after the program values are set.
void ResetSettings();

// Reads SettingsFile into the store, the window and the clock's style; the reminders are planned by `plan` (empty:
// DropPastAndPlan from now). True when there is no file, it was accepted, or it could not be read. Only a file read
// whole can be refused (other signature, short, damaged, style refused, too large): it is moved aside to
// "tavorin.cfg.bad" (replacing an older one), or deleted later when even that fails; the defaults are then
// restored and the result is false. A file that is there but cannot be opened or read (held open by another
// program, access denied, its folder offline) is tried again for a few seconds; after that the defaults stay in
// use and SaveSettings leaves the file alone (SettingsFileHeldBack) until a later load reads it. Whenever the file
// existed the window is kept inside the screen.
bool LoadSettings(TSettingsWindow& window, const TStyleStreaming& style, const TReminderPlanning& plan = {});

// LoadSettings, and one message when the file was refused (RefusedSettingsText; the caller then closes the
// program, so a start never ends without a word) or could not be read (UnreadableSettingsText; the program runs
// on with the defaults). Shown through SettingsRefusalReport.
bool LoadSettingsOrSayWhy(TSettingsWindow& window, const TStyleStreaming& style, const TReminderPlanning& plan = {});
// What the message says: the file could not be read, where it was set aside (or that it will be deleted when
// even that failed), and that the program closes and starts next time from the defaults.
std::wstring RefusedSettingsText(const std::wstring& settingsFile, bool setAside);
// The file could not be opened (with the system's reason), the defaults are in use and the file is left as it is.
std::wstring UnreadableSettingsText(const std::wstring& settingsFile, DWORD error);
// Shows the message; a message box unless a test replaces it.
std::function<void(const std::wstring& text)>& SettingsRefusalReport();
// True while SettingsFile is the file the last load could not read: nothing is written over it.
bool SettingsFileHeldBack();

// Writes the whole file: the folder is created, the bytes go to a temporary file beside it, which then replaces
// SettingsFile in one step, so a failed or killed save leaves the previous file whole. On any error only the
// temporary file is removed and nothing is shown. Nothing is written while SettingsFileHeldBack. True when the file
// was replaced.
bool SaveSettings(TSettingsWindow& window, const TStyleStreaming& style);
// True after a save that could not write the file (held by another program, the disk full) until one succeeds:
// what it carried lives only in memory, so the clock tries again (SaveSettingsIfPending) rather than waiting for
// the next change or the exit.
bool SettingsSavePending();
// Saves again when a save is pending and the last try lies at least `intervalMs` back; true when it saved.
bool SaveSettingsIfPending(TSettingsWindow& window, const TStyleStreaming& style, DWORD intervalMs);

// The temporary file that SaveSettings writes before the replace, and the place of a refused file.
std::wstring SettingsTempPath(const std::wstring& settingsFile);
std::wstring SettingsBadPath(const std::wstring& settingsFile);

// Creates a folder with all its missing parents; true when it exists afterwards.
bool ForceDirectories(const std::wstring& folder);

}  // namespace tavorin::win
