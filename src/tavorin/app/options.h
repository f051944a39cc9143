// The options dialog: every setting of the store on five pages. It is opened by the main window's ShowSettings
// and exists only while OpenOptions runs; the store is filled from it and saved whatever closes it.
#pragma once
#include <windows.h>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "controls/bitbtn.h"
#include "controls/button.h"
#include "controls/checkbox.h"
#include "controls/combobox.h"
#include "controls/edit.h"
#include "controls/groupbox.h"
#include "controls/intedit.h"
#include "controls/label.h"
#include "controls/listview.h"
#include "controls/pagecontrol.h"
#include "controls/radiogroup.h"
#include "form.h"
#include "music/filefolderlistview.h"
#include "reminders/description.h"
#include "reminders/record.h"
#include "timezones/otherzones.h"
#include "timezones/zoneinfo.h"

namespace tavorin {

namespace win {
class TMCIPlayer;
}

struct TShutdownPageControls;

// What the dialog needs from the rest of the program. The main window fills these; an empty hook is skipped
// (the file choosers fall back to the system's dialogs, the date text to the locale's long date and time).
struct TOptionsHooks {
    // Before the dialog shows: the reminder window closes and a running screen saver ends.
    std::function<void()> CloseReminderWindow;
    std::function<void()> EndScreenSaver;
    // The reminder editor; true when the user confirmed (the reminder is then updated).
    std::function<bool(TReminder& reminder, bool isNew)> EditReminder;
    // The long date and time of reminder rows (empty: the locale's, with a separator the list's font draws).
    TDateTimeText DateTimeText;
    // The music player of the main window (stopped on opening and closing, used by the test button).
    std::function<win::TMCIPlayer*()> Player;
    // The clock's style: a file loaded at once (an error is raised when it cannot be), or the built-in one.
    std::function<void(const std::wstring& fileName)> LoadStyleFromFile;
    std::function<void()> LoadDefaultStyle;
    // The date/time bar: whether it shows, and showing or hiding it with the window rearranged.
    std::function<bool()> DateTimeBarVisible;
    std::function<void(bool visible)> ShowDateTimeBar;
    // The clock drawn at the display's scale or pixel for pixel, applied when the dialog closes.
    std::function<void(bool on)> ScaleClockWithDisplay;
    // Writes the settings file.
    std::function<void()> SaveSettings;
    // Choosers; each returns an empty result when cancelled.
    std::function<std::wstring()> ChooseStyleFile;
    std::function<std::vector<std::wstring>()> ChooseMusicFiles;
    std::function<std::wstring()> ChooseMusicFolder;
};

// The program's hooks (filled once by the main window).
TOptionsHooks& OptionsHooks();

class TOptionsDlg : public win::TForm {
  public:
    enum TPage { pgAlarm, pgScreenSaver, pgMusic, pgAutoShutDown, pgCustomization, pgClocks };

    explicit TOptionsDlg(const TOptionsHooks& hooks);
    ~TOptionsDlg() override;

    // Settings store → controls, and back.
    void LoadFromSettings();
    void StoreToSettings();

    void RefreshReminderList();
    void RefreshPlayListSelection();
    void SetTestButtonPlaying(bool playing);
    int TestButtonTag() const { return FTestTag; }

    // The shut-down page, against the store.
    void LoadShutdownPage();
    void StoreShutdownPage();
    // Both edits after either changed: the total in range, as hours and minutes.
    void NormalizeInactivity();
    TShutdownPageControls ShutdownPageControls();

    // Actions of the buttons and keys.
    void AddReminder();
    void EditCurrentReminder();
    void DeleteSelectedReminders();
    void AddMusicFiles();
    void AddMusicFolder();
    void DeleteSelectedMusic();
    void TestMusic();
    void SelectSkin();
    void LoadDefaultSkin();
    void PreviewSaver();
    void RegisterSaver();

    // The controls, by their names.
    win::TZorvoPageControl& SettingsPages() { return *FPages; }
    win::TButton& CloseBtn() { return *FCloseBtn; }
    win::TZorvoListView& RmdList() { return *FRmdList; }
    win::TZorvoBitBtn& BtnAddRmd() { return *FBtnAddRmd; }
    win::TZorvoBitBtn& BtnDelRmd() { return *FBtnDelRmd; }
    win::TZorvoBitBtn& BtnEditRmd() { return *FBtnEditRmd; }
    win::TZorvoCheckBox& RmdMusicCheck() { return *FRmdMusicCheck; }
    win::TZorvoCheckBox& WarningCheck() { return *FWarningCheck; }
    win::TZorvoCheckBox& AutoCloseCheck() { return *FAutoCloseCheck; }
    win::TZorvoCheckBox& ShowMissedCheck() { return *FShowMissedCheck; }
    win::TZorvoCheckBox& WakeCheck() { return *FWakeCheck; }
    win::TZorvoRadioGroup& RenderingGroup() { return *FRenderingGroup; }
    win::TZorvoCheckBox& ScrMusicCheck() { return *FScrMusicCheck; }
    win::TZorvoBitBtn& PreviewBtn() { return *FPreviewBtn; }
    win::TZorvoBitBtn& RegisterBtn() { return *FRegisterBtn; }
    win::TZorvoFileFolderListView& PlayList() { return *FPlayList; }
    win::TZorvoBitBtn& BtnAddMusicFolder() { return *FBtnAddMusicFolder; }
    win::TZorvoBitBtn& BtnAddMusicFiles() { return *FBtnAddMusicFiles; }
    win::TZorvoBitBtn& BtnDelMusic() { return *FBtnDelMusic; }
    win::TZorvoBitBtn& BtnExploreMusic() { return *FBtnExploreMusic; }
    win::TZorvoBitBtn& BtnTestMusic() { return *FBtnTestMusic; }
    win::TZorvoBitBtn& BtnVolume() { return *FBtnVolume; }
    win::TZorvoIntEdit& EHour() { return *FEHour; }
    win::TZorvoIntEdit& EMin() { return *FEMin; }
    win::TZorvoRadioGroup& ShutDownModeList() { return *FShutDownModeList; }
    win::TZorvoCheckBox& RequestCheck() { return *FRequestCheck; }
    win::TZorvoCheckBox& WarnBeforeShutDownCheck() { return *FWarnBeforeShutDownCheck; }
    win::TZorvoRadioGroup& ClockStateRadioGroup() { return *FClockStateGroup; }
    win::TZorvoCheckBox& ShowDTBarCheck() { return *FShowDTBarCheck; }
    win::TZorvoCheckBox& HideSystemClockCheck() { return *FHideSystemClockCheck; }
    win::TZorvoCheckBox& ScaleWithDisplayCheck() { return *FScaleWithDisplayCheck; }
    win::TZorvoCheckBox& AlwaysCornerCheck() { return *FAlwaysCornerCheck; }
    win::TZorvoCheckBox& AvoidFullScreenCheck() { return *FAvoidFullScreenCheck; }
    win::TZorvoBitBtn& BtnSelectSkin() { return *FBtnSelectSkin; }
    win::TZorvoBitBtn& BtnLoadDefautSkin() { return *FBtnLoadDefaultSkin; }
    win::TZorvoLabel& Tip2() { return *FTip2; }
    win::TGroupBox& ChimeGroup() { return *FChimeGroup; }
    win::TZorvoCheckBox& ChimeCheck() { return *FChimeCheck; }
    win::TZorvoIntEdit& ChimeQuietFrom() { return *FChimeQuietFrom; }
    win::TZorvoIntEdit& ChimeQuietTo() { return *FChimeQuietTo; }
    // Clocks: the other zones' rows (slot 0 .. 2). A combo's item 0 is "(none)", item i + 1 the zone list's i.
    win::TGroupBox& OtherZonesGroup() { return *FZonesGroup; }
    win::TZorvoComboBox& ZoneCombo(int slot) { return *FZoneCombos[slot]; }
    win::TZorvoEdit& ZoneLabelEdit(int slot) { return *FZoneLabels[slot]; }
    const std::vector<TZoneEntry>& ZoneList() const { return FZoneList; }

  private:
    // The locale's long date and time, with a separator the reminder list's font can draw.
    std::u16string ListDateTimeText(TDateTime t) const;
    void CreateAlarmPage(win::TControl& page);
    void CreateScreenSaverPage(win::TControl& page);
    void CreateMusicPage(win::TControl& page);
    void CreateAutoShutDownPage(win::TControl& page);
    void CreateCustomizationPage(win::TControl& page);
    // Clocks: the other zones' group at the top (optionszones.cpp), the chime's below (optionschime.cpp).
    void CreateClocksPage(win::TControl& page);
    void CreateZonesGroup(win::TControl& page);
    void CreateChimeGroup(win::TControl& page);
    // The chime's choices live in the registry: read on opening, written when changed (optionschime.cpp).
    void LoadChimeGroup();
    void StoreChimeGroup();
    // The quiet hours matter only with the chime on.
    void UpdateChimeEnabled();
    // The other zones against the user's choices in the registry (read on opening, written only when changed).
    void LoadZonesGroup();
    void StoreZonesGroup();
    void ZoneComboChange(int slot);
    win::TZorvoBitBtn& MakeButton(std::unique_ptr<win::TZorvoBitBtn>& slot, win::TControl& page,
                                  const std::wstring& caption, const std::wstring& picture,
                                  const std::wstring& hint, RECT bounds, std::function<void()> action);
    void FormKeyDown(WORD& key, win::TShiftState shift);
    void RmdCurrentChanged();
    void MusicCurrentChanged();
    void PlayerFileChanged();
    void AttachInactivityHandlers(bool on);
    std::vector<std::wstring> PlaylistFiles() const;
    std::vector<std::wstring> PlaylistEntries() const;
    void LoadPlaylistRows(const std::u16string& mediaList);
    void StopMusic();

    TOptionsHooks FHooks;
    // The player whose file-change notice this dialog listens to, and the listener it replaced.
    win::TMCIPlayer* FSubscribed = nullptr;
    std::function<void(win::TMCIPlayer&)> FPreviousFileChanged;
    int FTestTag = 0;
    std::unique_ptr<win::TZorvoPageControl> FPages;
    std::unique_ptr<win::TButton> FCloseBtn;
    // Alarm-Clock
    std::unique_ptr<win::TZorvoLabel> FRmdLabel;
    std::unique_ptr<win::TZorvoListView> FRmdList;
    std::unique_ptr<win::TZorvoBitBtn> FBtnAddRmd, FBtnDelRmd, FBtnEditRmd;
    std::unique_ptr<win::TZorvoCheckBox> FRmdMusicCheck, FWarningCheck, FAutoCloseCheck, FShowMissedCheck,
        FWakeCheck;
    // Screen Saver
    std::unique_ptr<win::TZorvoRadioGroup> FRenderingGroup;
    std::unique_ptr<win::TZorvoCheckBox> FScrMusicCheck;
    std::unique_ptr<win::TZorvoBitBtn> FPreviewBtn, FRegisterBtn;
    // Music
    std::unique_ptr<win::TZorvoLabel> FPlayListLabel;
    std::unique_ptr<win::TZorvoFileFolderListView> FPlayList;
    std::unique_ptr<win::TZorvoBitBtn> FBtnAddMusicFolder, FBtnAddMusicFiles, FBtnDelMusic, FBtnExploreMusic,
        FBtnTestMusic, FBtnVolume;
    // Auto Shut down
    std::unique_ptr<win::TGroupBox> FAfterGroup;
    std::unique_ptr<win::TZorvoIntEdit> FEHour, FEMin;
    std::unique_ptr<win::TZorvoLabel> FHourLabel, FMinLabel, FShutdownTip;
    std::unique_ptr<win::TZorvoRadioGroup> FShutDownModeList;
    std::unique_ptr<win::TZorvoCheckBox> FRequestCheck;
    std::unique_ptr<win::TZorvoCheckBox> FWarnBeforeShutDownCheck;  // kept among the user's choices
    // Customization
    std::unique_ptr<win::TZorvoRadioGroup> FClockStateGroup;
    std::unique_ptr<win::TGroupBox> FOtherGroup;
    std::unique_ptr<win::TZorvoCheckBox> FShowDTBarCheck, FHideSystemClockCheck, FScaleWithDisplayCheck,
        FAlwaysCornerCheck, FAvoidFullScreenCheck;
    std::unique_ptr<win::TZorvoBitBtn> FBtnSelectSkin, FBtnLoadDefaultSkin;
    std::unique_ptr<win::TZorvoLabel> FTip2;
    // Clocks: the hourly chime
    std::unique_ptr<win::TGroupBox> FChimeGroup;
    std::unique_ptr<win::TZorvoCheckBox> FChimeCheck;
    std::unique_ptr<win::TZorvoIntEdit> FChimeQuietFrom, FChimeQuietTo;
    std::unique_ptr<win::TZorvoLabel> FChimeFromLabel, FChimeToLabel;
    // Clocks: other zones
    std::unique_ptr<win::TGroupBox> FZonesGroup;
    std::array<std::unique_ptr<win::TZorvoLabel>, 2> FZoneHeaders;
    std::array<std::unique_ptr<win::TZorvoComboBox>, kMaxOtherZones> FZoneCombos;
    std::array<std::unique_ptr<win::TZorvoEdit>, kMaxOtherZones> FZoneLabels;
    std::vector<TZoneEntry> FZoneList;
    // What the registry held when the dialog opened, and the slots whose zone the list no longer has (kept).
    std::array<std::optional<TOtherZoneChoice>, kMaxOtherZones> FStoredZones;
    std::array<bool, kMaxOtherZones> FStoredZoneMissing{};
    // The default label each combo's zone gave, so a label the user did not edit follows a new zone.
    std::array<std::wstring, kMaxOtherZones> FZoneDefaultLabels;
};

// The open dialog, or null.
TOptionsDlg* OptionsDialog();

// Opens the dialog on a page and returns when it has closed and the store is saved; when a dialog is already
// open, only switches it to the page.
void OpenOptions(int page);
// The main window's name for it.
inline void ShowOptionsDialog(int page) {
    OpenOptions(page);
}

}  // namespace tavorin
