// The options dialog: its pages, their actions and keys, and the run that fills and stores the settings.
#include "app/options.h"
#include "app/buttonpictures.h"
#include "app/shutdownpage.h"
#include "clock/adjustdt.h"
#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>
#include <algorithm>
#include <exception>
#include "base/datetime.h"
#include "base/paths.h"
#include "controls/dropshadow.h"
#include "controls/formplacement.h"
#include "controls/msgdialogs.h"
#include "controls/theme.h"
#include "hgeneral.h"
#include "music/mciplayer.h"
#include "options/optionsvalues.h"
#include "oserror.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"
#include "shell.h"
#include "strings.h"

namespace tavorin {

namespace {

// Builds the six-page settings dialog in code, runs it modally and carries values between its
// controls and the settings store. OpenOptions is the way in: it constructs the dialog, fills it
// with LoadFromSettings, shows it, then calls StoreToSettings and the save hook. Check boxes and
// groups are copied back at that end, while reminder actions change the store's list at once and
// then redraw the rows from it. The rest of the program is reached through optional hooks, tested
// before use. This pointer names the open dialog, so that a second call turns its page instead of
// opening another.
TOptionsDlg* g_dialog = nullptr;
// A label right of an integer edit clears the edit's spin button.
constexpr int kSpinLabelSpacing = 24;
// The picture buttons right of the two lists, from the top of the list down (their hints say what they do).
constexpr RECT kSideButton(int index) {
    // The rectangle carries left, top, width and height, as MakeButton passes its last two fields
    // on as a size. Buttons are 44 high and 50 apart: index 2 starts at 126 and ends at 170, and
    // index 5, the last on the music page, ends at 320, above the playlist's lower edge at 326.
    return {388, 26 + index * 50, 60, 44};
}

// The list view of the reminders also reports double clicks.
class TReminderListView : public win::TZorvoListView {
  public:
    using win::TZorvoListView::TZorvoListView;
    // Called after a double click anywhere in the list, on a row or not, so the handler has to
    // cope with no row being current; EditCurrentReminder returns early then.
    std::function<void()> OnDblClick;

  protected:
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        // The notification arrives through the parent and is reflected back to the list. It is
        // reported as handled here even when OnDblClick is empty; other messages go on to the base
        // class.
        if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lp)->code == NM_DBLCLK) {
            if (OnDblClick)
                OnDblClick();
            result = 0;
            return true;
        }
        return win::TZorvoListView::HandleReflected(msg, wp, lp, result);
    }
};

// The state is masked with LVIS_SELECTED, so a row that merely has the focus does not count as
// selected.
bool RowSelected(win::TZorvoCustomListView& list, int row) {
    return ListView_GetItemState(list.Handle(), row, LVIS_SELECTED) != 0;
}

int FocusedRow(win::TZorvoCustomListView& list) {
    // Starting at -1 searches from the first row; the result is -1 when no row has the focus.
    return ListView_GetNextItem(list.Handle(), -1, LVNI_FOCUSED);
}

// The row the actions work on: the focused row while it is selected, else the first selected one.
int CurrentRow(win::TZorvoCustomListView& list) {
    // Focus and selection can part, for instance after Ctrl+click. With rows 2 and 5 selected and
    // the focus on 5 the result is 5; with the focus on an unselected row 7 the list's own
    // ItemIndex decides. Callers take a negative result as no row.
    int focused = FocusedRow(list);
    if (focused >= 0 && RowSelected(list, focused))
        return focused;
    return list.ItemIndex();
}

// Row numbers come out in ascending order, and both delete actions rely on that when they walk the
// result backwards.
std::vector<int> SelectedRows(win::TZorvoCustomListView& list) {
    std::vector<int> rows;
    for (int i = ListView_GetNextItem(list.Handle(), -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(list.Handle(), i, LVNI_SELECTED))
        rows.push_back(i);
    return rows;
}

void SelectAllRows(win::TZorvoCustomListView& list) {
    // Item -1 addresses all rows in one call. The mask names just the selected state, so the focus
    // stays where it is.
    ListView_SetItemState(list.Handle(), -1, LVIS_SELECTED, LVIS_SELECTED);
}

void FocusIfShown(win::TControl& control) {
    win::FocusIfPossible(&control);
}

std::wstring RunStyleFileDialog(HWND owner) {
    // The buffer starts zeroed, because the system dialog reads it as the initial file name; an
    // empty first character means none. Its length of 1040 characters is also the limit given in
    // nMaxFile.
    std::wstring file(MAX_PATH * 4, L'\0');
    std::wstring folder = win::ProgramDirSlash() + L"Skins";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    // Filters are pairs of label and pattern, each ended by a null, and the list ends with an
    // empty string: the last written null and the literal's own terminator together make that end.
    ofn.lpstrFilter = L"Clock styles (*.ClockStyle)\0*.ClockStyle\0All Files\0*.*\0";
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrTitle = L"Select a clock style";
    ofn.lpstrDefExt = L"ClockStyle";
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (!win::RunOpenFileDialog(ofn))
        return L"";
    // Going through c_str cuts the result at the first null; returning the buffer itself would
    // give a string of 1040 characters padded with nulls.
    return file.c_str();
}

std::vector<std::wstring> RunMusicFilesDialog(HWND owner) {
    // Room for many chosen files: folder, then names, each ending in a null, the list in two.
    std::wstring buffer(65536, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = L"All files and folders (*.*)\0*.*\0";
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = L"Select music files";
    ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                OFN_ENABLESIZING;
    std::vector<std::wstring> files;
    if (!win::RunOpenFileDialog(ofn))
        return files;
    std::vector<std::wstring> parts;
    // Each step moves past one string and its null; the empty string at the end of the list stops
    // the loop.
    for (const wchar_t* p = buffer.c_str(); *p; p += std::wcslen(p) + 1)
        parts.emplace_back(p);
    // When one file is chosen the system returns its full path as a single string, so there is no
    // folder part to join.
    if (parts.size() == 1)
        return parts;
    // With several files the first string is the folder and the others are bare names: C:\Music,
    // a.mp3, b.mp3 becomes C:\Music\a.mp3 and C:\Music\b.mp3. The helper adds the backslash only
    // where it is missing, as a drive root already ends in one.
    for (std::size_t i = 1; i < parts.size(); ++i)
        files.push_back(win::ToWide(IncludeTrailingBackslash(win::ToU16(parts[0]))) + parts[i]);
    return files;
}

std::wstring RunFolderBrowser(HWND owner) {
    BROWSEINFOW bi{};
    bi.hwndOwner = owner;
    bi.lpszTitle = L"Select a folder containing music files";
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    // A null result means the user cancelled. Otherwise the returned item list belongs to the
    // caller, so it is freed below as soon as the path has been read from it, whether or not that
    // worked.
    PIDLIST_ABSOLUTE pidl = ::SHBrowseForFolderW(&bi);
    if (!pidl)
        return L"";
    wchar_t path[MAX_PATH] = L"";
    BOOL ok = ::SHGetPathFromIDListW(pidl, path);
    ::CoTaskMemFree(pidl);
    return ok ? path : L"";
}

}  // namespace

TOptionsHooks& OptionsHooks() {
    // One set of hooks for the whole process, created at the first call and handed out by
    // reference for the program to fill. A hook left empty switches its feature off or selects a
    // built-in fallback.
    static TOptionsHooks hooks;
    return hooks;
}

TOptionsDlg* OptionsDialog() {
    // Null while no options dialog is open; OpenOptions sets it and the destructor clears it.
    return g_dialog;
}

// Creates the window and its controls and subscribes to the player, but reads no settings;
// LoadFromSettings must run before the values on the pages mean anything. The hooks are copied, so
// later changes to the shared set do not reach a dialog that already exists.
TOptionsDlg::TOptionsDlg(const TOptionsHooks& hooks) : FHooks(hooks) {
    // The fallback captures this dialog, which is possible because it goes into the dialog's own
    // copy and not into the shared hooks, where it would outlive the dialog. It measures with the
    // reminder list's font and so may not be called before CreateAlarmPage has made that list.
    if (!FHooks.DateTimeText)
        FHooks.DateTimeText = [this](TDateTime t) { return ListDateTimeText(t); };
    Options o;
    o.caption = L"Settings";
    o.border = win::TBorderStyle::bsDialog;
    o.minimizeBox = false;
    o.maximizeBox = false;
    o.clientWidth = 480;
    // Room for a second row of tabs: where the system's font makes the six tabs wider than the dialog, the pages
    // lose a row's height and their lowest rows must still fit.
    o.clientHeight = 454;
    // The window class keeps the name other copies and tests look for.
    o.className = L"TOptionsForm";
    o.classStyle = CS_DBLCLKS | win::DropShadowClassStyle();
    o.dialogKeys = true;
    Create(o);
    // FormKeyDown depends on this: the form has to see keys before the focused list or edit does.
    SetKeyPreview(true);
    SetShowHint(true);

    FPages = std::make_unique<win::TZorvoPageControl>(*this);
    FPages->SetName(L"SettingsPages");
    FPages->SetBounds(8, 8, 464, 404);
    // The order of the AddPage calls fixes the page numbers. FormKeyDown compares the active index
    // with pgAlarm and pgMusic, and OpenOptions takes such an index from its callers, so a page
    // inserted or moved here must be matched there.
    CreateAlarmPage(FPages->AddPage(L"&Alarm-Clock"));
    CreateScreenSaverPage(FPages->AddPage(L"&Screen Saver"));
    CreateMusicPage(FPages->AddPage(L"&Music"));
    CreateAutoShutDownPage(FPages->AddPage(L"A&uto Shut down"));
    CreateCustomizationPage(FPages->AddPage(L"&Customization"));
    CreateClocksPage(FPages->AddPage(L"Cloc&ks"));

    FCloseBtn = std::make_unique<win::TButton>(*this);
    FCloseBtn->SetName(L"CloseBtn");
    FCloseBtn->SetCaption(L"C&lose");
    FCloseBtn->SetHint(L"Update settings and close the window");
    FCloseBtn->SetShowHint(true);
    FCloseBtn->SetModalResult(mrOk);
    FCloseBtn->SetDefault(true);
    // Escape closes as well; every way out stores the values.
    FCloseBtn->SetCancel(true);
    // Right and bottom margins of 8 within the 480 by 454 client area: the button starts at 384,
    // 418, which leaves 6 below the pages, whose lower edge is at 412.
    FCloseBtn->SetBounds(480 - 8 - 88, 454 - 8 - 28, 88, 28);

    OnKeyDown = [this](win::TForm&, WORD& key, win::TShiftState shift) { FormKeyDown(key, shift); };
    // The player hook may be unset or may return null; the dialog then works without a
    // subscription and FSubscribed is left alone.
    if (win::TMCIPlayer* player = FHooks.Player ? FHooks.Player() : nullptr) {
        // Chained, so whoever listened before keeps hearing the player.
        auto previous = player->OnCurrentFileChanged;
        player->OnCurrentFileChanged = [this, previous](win::TMCIPlayer& p) {
            if (previous)
                previous(p);
            PlayerFileChanged();
        };
        // The lambda above already holds its own copy of the earlier handler, so this one can be
        // moved away and kept for the destructor to put back.
        FPreviousFileChanged = std::move(previous);
        FSubscribed = player;
    }
    win::TZorvoTheme(*this).Loaded();
}

TOptionsDlg::~TOptionsDlg() {
    // The handler installed by the constructor captures this dialog. Left in place, it would be
    // called on a destroyed object at the player's next file change.
    if (FSubscribed)
        FSubscribed->OnCurrentFileChanged = FPreviousFileChanged;
    // Clears the pointer only if it names this dialog, so destroying some other instance leaves
    // the open one registered.
    if (g_dialog == this)
        g_dialog = nullptr;
}

// Creates a button in the given slot, which owns it, and wires its click to the action. The
// rectangle is read as left, top, width and height, not as right and bottom edges. The returned
// reference lets callers set the layout in the same statement.
win::TZorvoBitBtn& TOptionsDlg::MakeButton(std::unique_ptr<win::TZorvoBitBtn>& slot, win::TControl& page,
                                           const std::wstring& caption, const std::wstring& picture,
                                           const std::wstring& hint, RECT b, std::function<void()> action) {
    slot = std::make_unique<win::TZorvoBitBtn>(page);
    SetButtonPictures(*slot, picture);
    slot->SetCaption(caption);
    slot->SetHint(hint);
    slot->SetShowHint(true);
    slot->SetBounds(b.left, b.top, b.right, b.bottom);
    slot->OnClick = [action](win::TControl&) { action(); };
    return *slot;
}

std::u16string TOptionsDlg::ListDateTimeText(TDateTime t) const {
    return win::ToU16(win::DateTimeText(t, FRmdList->Font().Handle()));
}

void TOptionsDlg::CreateAlarmPage(win::TControl& page) {
    auto list = std::make_unique<TReminderListView>(page);
    list->OnDblClick = [this] { EditCurrentReminder(); };
    FRmdList = std::move(list);
    FRmdList->SetName(L"RmdList");
    FRmdList->SetBounds(8, 26, 372, 248);
    FRmdList->SetMultiSelect(true);
    // The order here is the subitem order RefreshReminderList writes to: 0 event, 1 time, 2
    // repeat, 3 next occurrence. The width of 90 lasts until AutoSizeColumns runs.
    for (const wchar_t* column : {L"Event", L"Time", L"Repeat", L"Next occurrence"})
        FRmdList->AddColumn(column, 90);
    // Lets the user drag the column headers. That changes only the display order; the subitem
    // numbers used when rows are filled stay the same.
    ListView_SetExtendedListViewStyleEx(FRmdList->Handle(), LVS_EX_HEADERDRAGDROP, LVS_EX_HEADERDRAGDROP);
    FRmdList->OnSelectItem = [this](win::TControl&) { RmdCurrentChanged(); };
    FRmdLabel = std::make_unique<win::TZorvoLabel>(page);
    FRmdLabel->SetCaption(L"&Reminder list:");
    FRmdLabel->SetFocusControl(FRmdList.get());

    MakeButton(FBtnAddRmd, page, L"", L"BTN_ADD", L"Press \u00ABINS\u00BB or \u00AB+\u00BB to add a new reminder to reminder list",
               kSideButton(0), [this] { AddReminder(); })
        .SetLayout(blGlyphTop);
    MakeButton(FBtnDelRmd, page, L"", L"BTN_DELETE",
               L"Press \u00ABDEL\u00BB or \u00AB-\u00BB to remove selected reminders from reminder list",
               kSideButton(1), [this] { DeleteSelectedReminders(); });
    FBtnDelRmd->SetLayout(blGlyphTop);
    // The list is empty until the settings are loaded; from then on RmdCurrentChanged decides
    // whether this button and the edit button can be used.
    FBtnDelRmd->SetEnabled(false);
    MakeButton(FBtnEditRmd, page, L"", L"BTN_EDIT", L"Press \u00ABSPACE BAR\u00BB or double click a reminder to edit",
               kSideButton(2), [this] { EditCurrentReminder(); });
    FBtnEditRmd->SetLayout(blGlyphTop);
    FBtnEditRmd->SetEnabled(false);

    // Places a check box in the row at 284, 140 wide. The first three stand side by side at 8, 156
    // and 304, with gaps of 8; the two longer ones are moved to rows of their own by a second
    // SetBounds.
    auto check = [&page](std::unique_ptr<win::TZorvoCheckBox>& slot, const wchar_t* caption, const wchar_t* hint,
                         int left) {
        slot = std::make_unique<win::TZorvoCheckBox>(page);
        slot->SetCaption(caption);
        slot->SetHint(hint);
        slot->SetShowHint(true);
        slot->SetBounds(left, 284, 140, 20);
    };
    check(FRmdMusicCheck, L"&Play sound", L"Play music when activate a reminder", 8);
    check(FWarningCheck, L"Show &warning", L"Show warning if a reminder may be lost", 156);
    check(FAutoCloseCheck, L"Au&to close", L"Close the message dialog after 30 seconds", 304);
    // Kept among the user's choices in the registry: the settings file's layout stays as it is.
    check(FShowMissedCheck, L"Show reminders &missed while Tavorin was not running",
          L"At start and after sleep, show once what fell due while Tavorin was not running", 8);
    FShowMissedCheck->SetName(L"ShowMissedCheck");
    FShowMissedCheck->SetBounds(8, 308, 440, 20);
    check(FWakeCheck, L"Wa&ke the computer for reminders",
          L"Wake the computer from stand-by or hibernation when a reminder falls due", 8);
    FWakeCheck->SetName(L"WakeCheck");
    FWakeCheck->SetBounds(8, 330, 440, 20);
}

void TOptionsDlg::CreateScreenSaverPage(win::TControl& page) {
    FRenderingGroup = std::make_unique<win::TZorvoRadioGroup>(page);
    FRenderingGroup->SetCaption(L"Rendering options");
    FRenderingGroup->SetBounds(8, 8, 440, 52);
    FRenderingGroup->SetColumns(2);
    FRenderingGroup->SetItems({L"&Optimize for speed", L"O&ptimize for appearance"});
    FScrMusicCheck = std::make_unique<win::TZorvoCheckBox>(page);
    FScrMusicCheck->SetCaption(L"Pla&y music when the screen saver is running");
    FScrMusicCheck->SetBounds(8, 72, 440, 20);
    MakeButton(FPreviewBtn, page, L"Pre&view", L"BTN_PREVIEW", L"Preview the screen saver", {8, 104, 110, 30},
               [this] { PreviewSaver(); });
    MakeButton(FRegisterBtn, page, L"&Register", L"BTN_REGISTER", L"Register as the default screen saver", {126, 104, 110, 30},
               [this] { RegisterSaver(); });
}

void TOptionsDlg::CreateMusicPage(win::TControl& page) {
    FPlayList = std::make_unique<win::TZorvoFileFolderListView>(page);
    FPlayList->SetName(L"PlayList");
    FPlayList->SetBounds(8, 26, 372, 300);
    FPlayList->SetColumnCaption(win::TZorvoFileFolderListView::ColumnSize, L"Size (bytes)");
    // Runs before a row is made and may change its text through the reference. The attributes are
    // read from the path as StoredPlaylistEntry gives it, and a folder's text is replaced by its
    // PlaylistFolderEntry form. If the attributes cannot be read, the text stays as it came.
    FPlayList->OnBeforeAddElement = [](win::TZorvoFileFolderListView&, std::wstring& name, std::int64_t&,
                                       std::wstring&) {
        DWORD attrs = ::GetFileAttributesW(win::ToWide(StoredPlaylistEntry(win::ToU16(name))).c_str());
        if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY))
            name = win::ToWide(PlaylistFolderEntry(win::ToU16(name)));
    };
    // Runs after elements are added, also while LoadPlaylistRows fills the list; the dialog is not
    // visible yet at that time, so the focus is not touched.
    FPlayList->OnAfterAddElement = [this](win::TZorvoFileFolderListView&) { RefreshPlayListSelection(); };
    FPlayList->OnSelectItem = [this](win::TControl&) { MusicCurrentChanged(); };
    FPlayListLabel = std::make_unique<win::TZorvoLabel>(page);
    FPlayListLabel->SetCaption(L"&Playlist:");
    FPlayListLabel->SetFocusControl(FPlayList.get());

    MakeButton(FBtnAddMusicFolder, page, L"", L"BTN_FOLDER", L"Press \u00ABINS\u00BB to add a folder to playlist",
               kSideButton(0), [this] { AddMusicFolder(); })
        .SetLayout(blGlyphTop);
    MakeButton(FBtnAddMusicFiles, page, L"", L"BTN_FILES", L"Press \u00AB+\u00BB to add files to playlist",
               kSideButton(1), [this] { AddMusicFiles(); })
        .SetLayout(blGlyphTop);
    MakeButton(FBtnDelMusic, page, L"", L"BTN_DELETE",
               L"Press \u00ABDEL\u00BB or \u00AB-\u00BB to remove selected files/folders from playlist",
               kSideButton(2), [this] { DeleteSelectedMusic(); });
    FBtnDelMusic->SetLayout(blGlyphTop);
    FBtnDelMusic->SetEnabled(false);
    MakeButton(FBtnExploreMusic, page, L"", L"BTN_EXPLORE",
               L"Press \u00ABWindows\u00BB+\u00ABE\u00BB to open Windows Explorer for dragging and dropping "
               L"files/folders",
               kSideButton(3), [] {
                   wchar_t path[MAX_PATH] = L"";
                   // The create flag makes the music folder if it does not exist yet. If Windows
                   // gives no path, the click does nothing.
                   if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_MYMUSIC | CSIDL_FLAG_CREATE, nullptr, 0, path)))
                       win::ShellOpenVerb(L"explore", path, L"", SW_SHOWNORMAL);
               })
        .SetLayout(blGlyphTop);
    MakeButton(FBtnTestMusic, page, L"", L"BTN_PLAY", L"Press  \u00ABCTRL\u00BB+\u00ABP\u00BB to play/stop",
               kSideButton(4), [this] { TestMusic(); })
        .SetLayout(blGlyphTop);
    // The stop picture waits in the exclusive slot until the test plays.
    SetButtonPictures(*FBtnTestMusic, L"BTN_PLAY", L"BTN_STOP");
    MakeButton(FBtnVolume, page, L"", L"BTN_VOLUME", L"Press  \u00ABALT\u00BB+\u00ABV\u00BB  to open Volume Control",
               kSideButton(5), [] { win::ShellOpen(win::SystemDirSlash() + L"SNDVOL32.EXE", L"", SW_SHOWNORMAL); })
        .SetLayout(blGlyphTop);
}

void TOptionsDlg::CreateAutoShutDownPage(win::TControl& page) {
    FAfterGroup = std::make_unique<win::TGroupBox>(page);
    FAfterGroup->SetCaption(L"After");
    FAfterGroup->SetBounds(8, 8, 440, 52);
    FEHour = std::make_unique<win::TZorvoIntEdit>(*FAfterGroup, L"eHour");
    FEHour->SetBounds(12, 20, 60, 22);
    FEHour->SetValueCurrent(1);
    FHourLabel = std::make_unique<win::TZorvoLabel>(*FAfterGroup);
    FHourLabel->SetCaption(L"hour(s),");
    FHourLabel->SetLabelPosition(elpRight);
    FHourLabel->SetLabelSpacing(kSpinLabelSpacing);
    FHourLabel->SetFocusControl(FEHour.get());
    FEMin = std::make_unique<win::TZorvoIntEdit>(*FAfterGroup, L"eMin");
    FEMin->SetBounds(150, 20, 60, 22);
    FEMin->SetValueCurrent(0);
    FMinLabel = std::make_unique<win::TZorvoLabel>(*FAfterGroup);
    FMinLabel->SetCaption(L"minute(s) of inactivity");
    FMinLabel->SetLabelPosition(elpRight);
    FMinLabel->SetLabelSpacing(kSpinLabelSpacing);
    FMinLabel->SetFocusControl(FEMin.get());
    // Attached after the starting values of 1 hour and 0 minutes are set, so setting them does not
    // run NormalizeInactivity while the second edit does not exist yet.
    AttachInactivityHandlers(true);

    FShutDownModeList = std::make_unique<win::TZorvoRadioGroup>(page);
    FShutDownModeList->SetCaption(L"Do");
    FShutDownModeList->SetBounds(8, 68, 440, 120);
    FShutDownModeList->SetColumns(2);
    // The position of an item doubles as the stored action number: LoadShutdownPage passes
    // ShutdownAction to SetItemIndex. Reordering the items would change what existing settings
    // files mean; new ones belong at the end.
    FShutDownModeList->SetItems({L"Nothing", L"Turn off the computer", L"Restart the computer", L"Log off the user",
                                 L"Switch user", L"Stand by", L"Hibernate"});
    FRequestCheck = std::make_unique<win::TZorvoCheckBox>(page);
    FRequestCheck->SetCaption(L"Request for permissions from running processes");
    FRequestCheck->SetBounds(8, 196, 440, 20);
    // Kept among the user's choices in the registry: the settings file's layout stays as it is.
    FWarnBeforeShutDownCheck = std::make_unique<win::TZorvoCheckBox>(page);
    FWarnBeforeShutDownCheck->SetName(L"WarnBeforeShutDownCheck");
    FWarnBeforeShutDownCheck->SetCaption(L"Warn 60 seconds before");
    FWarnBeforeShutDownCheck->SetHint(
        L"Show a notice with a Cancel button for a minute before the computer is shut down");
    FWarnBeforeShutDownCheck->SetShowHint(true);
    FWarnBeforeShutDownCheck->SetBounds(8, 220, 440, 20);
    FShutdownTip = std::make_unique<win::TZorvoLabel>(page);
    FShutdownTip->SetAutoSize(false);
    FShutdownTip->SetWordWrap(true);
    FShutdownTip->SetShowAccelChar(false);
    FShutdownTip->SetBounds(8, 290, 440, 44);
    FShutdownTip->SetCaption(
        L"TIP: If you enjoy listening music or watching movies in the bed, this function of Tavorin can help you to "
        L"shut down Windows automatically if you fall asleep.");
}

void TOptionsDlg::CreateCustomizationPage(win::TControl& page) {
    FClockStateGroup = std::make_unique<win::TZorvoRadioGroup>(page);
    FClockStateGroup->SetName(L"ClockStateRadioGroup");
    FClockStateGroup->SetCaption(L"Clock state");
    FClockStateGroup->SetBounds(8, 8, 440, 48);
    FClockStateGroup->SetColumns(3);
    // The index is stored as ClockState: 0 normal, 1 on top, 2 on bottom. The order must stay as
    // it is for saved settings to keep their meaning.
    FClockStateGroup->SetItems({L"&Normal", L"Stay on &Top", L"Stay on &Bottom"});
    FOtherGroup = std::make_unique<win::TGroupBox>(page);
    FOtherGroup->SetCaption(L"Other settings");
    // The five check boxes inside are placed relative to this group, 22 apart from 20 down to 108.
    // The last one ends at 128, which leaves 8 of the height of 136; a further row needs a taller
    // group and a shift of what lies below.
    FOtherGroup->SetBounds(8, 64, 440, 136);
    FShowDTBarCheck = std::make_unique<win::TZorvoCheckBox>(*FOtherGroup);
    FShowDTBarCheck->SetCaption(L"Show &date/time bar");
    FShowDTBarCheck->SetBounds(12, 20, 420, 20);
    FHideSystemClockCheck = std::make_unique<win::TZorvoCheckBox>(*FOtherGroup);
    FHideSystemClockCheck->SetCaption(L"&Hide system tray clock");
    FHideSystemClockCheck->SetBounds(12, 42, 420, 20);
    FScaleWithDisplayCheck = std::make_unique<win::TZorvoCheckBox>(*FOtherGroup);
    FScaleWithDisplayCheck->SetName(L"ScaleWithDisplayCheck");
    FScaleWithDisplayCheck->SetCaption(L"Scale w&ith display");
    FScaleWithDisplayCheck->SetHint(L"Draw the clock larger on displays set to a larger scale");
    FScaleWithDisplayCheck->SetShowHint(true);
    FScaleWithDisplayCheck->SetBounds(12, 64, 420, 20);
    FAlwaysCornerCheck = std::make_unique<win::TZorvoCheckBox>(*FOtherGroup);
    FAlwaysCornerCheck->SetName(L"AlwaysCornerCheck");
    FAlwaysCornerCheck->SetCaption(L"Always start at the top ri&ght corner");
    FAlwaysCornerCheck->SetHint(L"Start at the top right corner of the main display instead of where the clock was");
    FAlwaysCornerCheck->SetShowHint(true);
    FAlwaysCornerCheck->SetBounds(12, 86, 420, 20);
    FAvoidFullScreenCheck = std::make_unique<win::TZorvoCheckBox>(*FOtherGroup);
    FAvoidFullScreenCheck->SetName(L"AvoidFullScreenCheck");
    FAvoidFullScreenCheck->SetCaption(L"Stay out of the way of full-screen programs");
    FAvoidFullScreenCheck->SetHint(
        L"While a game, a presentation or a film fills the screen, hide the clock kept on top and announce "
        L"reminders in the tray until it ends");
    FAvoidFullScreenCheck->SetShowHint(true);
    FAvoidFullScreenCheck->SetBounds(12, 108, 420, 20);
    MakeButton(FBtnSelectSkin, page, L"Change clock st&yle", L"BTN_STYLE", L"Open folder to select a clock style",
               {8, 210, 160, 30}, [this] { SelectSkin(); });
    MakeButton(FBtnLoadDefaultSkin, page, L"Load d&efault style", L"BTN_DEFAULTSTYLE", L"Restore default style", {176, 210, 160, 30},
               [this] { LoadDefaultSkin(); });
    FTip2 = std::make_unique<win::TZorvoLabel>(page);
    FTip2->SetName(L"Tip2");
    FTip2->SetAutoSize(false);
    FTip2->SetWordWrap(true);
    FTip2->SetShowAccelChar(false);
    FTip2->SetBounds(8, 252, 440, 84);
    FTip2->SetCaption(win::ToWide(ExpandLineBreaks(kCustomizationTips)));
}

void TOptionsDlg::CreateClocksPage(win::TControl& page) {
    CreateZonesGroup(page);
    CreateChimeGroup(page);
}

// Copies the store, and the user choices kept in the registry, into the controls. It runs before
// the dialog is shown, and each value read here has its counterpart in StoreToSettings, so a new
// setting has to be added to both or closing the dialog would overwrite it with the control's
// initial state.
void TOptionsDlg::LoadFromSettings() {
    TSettingsStore& s = Settings();
    // Planned first, so that entry 0 is the first row the refresh shows.
    s.Reminders.PlanAll(Now());
    if (s.Reminders.Count() > 0)
        s.Reminders.SetSelectedIndex(0);
    RefreshReminderList();
    FWarningCheck->SetChecked(s.ShowWarning);
    FAutoCloseCheck->SetChecked(s.AutoCloseReminder);
    FRenderingGroup->SetItemIndex(s.SaverAppearance ? 1 : 0);
    FRmdMusicCheck->SetChecked(s.RmdPlaySound);
    FScrMusicCheck->SetChecked(s.SaverMusic);
    LoadPlaylistRows(s.MediaList);
    LoadShutdownPage();
    FShowDTBarCheck->SetChecked(s.ShowDateTimeBar);
    FHideSystemClockCheck->SetChecked(s.HideTrayClock);
    const win::TUserChoices choices = win::TUserChoices::Load();
    FScaleWithDisplayCheck->SetChecked(choices.ScaleWithDisplay);
    FAlwaysCornerCheck->SetChecked(choices.AlwaysStartAtCorner);
    FAvoidFullScreenCheck->SetChecked(choices.AvoidFullScreen);
    FShowMissedCheck->SetChecked(choices.ShowMissedReminders);
    LoadChimeGroup();
    FWarnBeforeShutDownCheck->SetChecked(choices.WarnBeforeShutDown);
    FWakeCheck->SetChecked(choices.WakeForReminders);
    // A stored state above kMaxClockState selects that last valid entry, so one button is marked;
    // the clamped value is then what gets stored on closing.
    FClockStateGroup->SetItemIndex(std::min<int>(s.ClockState, kMaxClockState));
    LoadZonesGroup();
}

// Copies the controls back into the store and the registry; writing the settings file is left to
// the SaveSettings hook. Reminders do not appear here because the alarm page edits the store's
// list directly.
void TOptionsDlg::StoreToSettings() {
    TSettingsStore& s = Settings();
    s.ShowWarning = FWarningCheck->Checked();
    s.AutoCloseReminder = FAutoCloseCheck->Checked();
    s.SaverAppearance = FRenderingGroup->ItemIndex() == 1;
    std::vector<std::u16string> entries;
    // The playlist rows are the working copy while the dialog is open; additions and removals
    // reach the store only here.
    for (const std::wstring& e : PlaylistEntries())
        entries.push_back(win::ToU16(e));
    s.MediaList = JoinMediaList(entries);
    s.RmdPlaySound = FRmdMusicCheck->Checked();
    s.SaverMusic = FScrMusicCheck->Checked();
    StoreShutdownPage();
    s.ShowDateTimeBar = FShowDTBarCheck->Checked();
    s.HideTrayClock = FHideSystemClockCheck->Checked();
    // Kept in the registry: the settings file's layout stays as it is. Written only when changed, so a dialog
    // merely opened and closed leaves the registry alone.
    const win::TUserChoices choices = win::TUserChoices::Load();
    const bool scale = FScaleWithDisplayCheck->Checked();
    if (scale != choices.ScaleWithDisplay)
        win::WriteUserChoice(win::kScaleWithDisplayValue, scale ? 1 : 0);
    const bool corner = FAlwaysCornerCheck->Checked();
    if (corner != choices.AlwaysStartAtCorner)
        win::WriteUserChoice(win::kAlwaysStartAtCornerValue, corner ? 1 : 0);
    const bool avoid = FAvoidFullScreenCheck->Checked();
    if (avoid != choices.AvoidFullScreen)
        win::WriteUserChoice(win::kAvoidFullScreenValue, avoid ? 1 : 0);
    const bool missed = FShowMissedCheck->Checked();
    if (missed != choices.ShowMissedReminders)
        win::WriteUserChoice(win::kShowMissedRemindersValue, missed ? 1 : 0);
    StoreChimeGroup();
    const bool warn = FWarnBeforeShutDownCheck->Checked();
    if (warn != choices.WarnBeforeShutDown)
        win::WriteUserChoice(win::kWarnBeforeShutDownValue, warn ? 1 : 0);
    const bool wake = FWakeCheck->Checked();
    if (wake != choices.WakeForReminders)
        win::WriteUserChoice(win::kWakeForRemindersValue, wake ? 1 : 0);
    // Without a marked button the index is -1, which the cast would turn into 255; the stored
    // state is kept in that case.
    if (int state = FClockStateGroup->ItemIndex(); state >= 0)
        s.ClockState = static_cast<std::uint8_t>(state);
    StoreZonesGroup();
}

TShutdownPageControls TOptionsDlg::ShutdownPageControls() {
    return {*FShutDownModeList, FRequestCheck->Handle(), *FEHour, *FEMin};
}

void TOptionsDlg::LoadShutdownPage() {
    // The handlers are off while the page is filled, so NormalizeInactivity does not run on a new
    // hour paired with minutes not yet loaded. They have to be attached again before returning.
    AttachInactivityHandlers(false);
    // The namespace qualifier is needed: inside the class the plain name finds this member, which
    // takes no arguments. The store and normalize functions below are qualified for the same
    // reason.
    tavorin::LoadShutdownPage(ShutdownPageControls(), Settings());
    // An action outside the list (a damaged file) shows as the last one.
    if (FShutDownModeList->ItemIndex() < 0)
        FShutDownModeList->SetItemIndex(std::min<int>(Settings().ShutdownAction, kMaxShutdownAction));
    AttachInactivityHandlers(true);
}

void TOptionsDlg::StoreShutdownPage() {
    tavorin::StoreShutdownPage(ShutdownPageControls(), Settings());
}

void TOptionsDlg::AttachInactivityHandlers(bool on) {
    // An empty function assigned to both edits is what switches the handling off.
    std::function<void(win::TControl&)> handler;
    if (on)
        handler = [this](win::TControl&) { NormalizeInactivity(); };
    FEHour->OnValueCurrentChanged = handler;
    FEMin->OnValueCurrentChanged = handler;
}

void TOptionsDlg::NormalizeInactivity() {
    tavorin::NormalizeInactivity(*FEHour, *FEMin);
}

// Brings the rows in line with the store's list and is the last step of each reminder action.
// Existing rows are reused: surplus ones are deleted or blank ones added until the counts match,
// then the texts are rewritten. The selection is taken from the list's SelectedIndex, so callers
// set that beforehand.
void TOptionsDlg::RefreshReminderList() {
    TReminderList& list = Settings().Reminders;
    // Deletes from the end: with 5 rows and 3 reminders, row 4 goes first and then row 3.
    while (FRmdList->ItemCount() > list.Count())
        ListView_DeleteItem(FRmdList->Handle(), FRmdList->ItemCount() - 1);
    while (FRmdList->ItemCount() < list.Count())
        FRmdList->AddItem(L"", {L"", L"", L""});
    // One time is used for planning and for all descriptions, so the rows agree with each other
    // even if the clock moves on during the loop.
    const TDateTime now = Now();
    list.PlanAll(now);
    int row = 0;
    for (const TReminder& r : list.Items()) {
        TReminderDescription d = Describe(r, now, FHooks.DateTimeText);
        FRmdList->SetItemText(row, 0, win::ToWide(d.NoteHtml));
        FRmdList->SetItemText(row, 1, win::ToWide(d.NextText));
        FRmdList->SetItemText(row, 2, win::ToWide(d.RepeatText));
        FRmdList->SetItemText(row, 3, win::ToWide(d.FollowingText));
        // Rows are reused and may now show a different reminder, so old selection and focus marks
        // are cleared before the list's own selected entry is marked.
        ListView_SetItemState(FRmdList->Handle(), row, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ++row;
    }
    FRmdList->AutoSizeColumns();
    // The index can be -1 or out of range, for example when the list is empty; then no row is
    // selected and the call at the end disables the buttons.
    if (int selected = list.SelectedIndex(); selected >= 0 && selected < list.Count()) {
        // The first refresh happens before the dialog is shown, and a window that is not visible
        // should not be given the focus.
        if (::IsWindowVisible(Handle()))
            FocusIfShown(*FRmdList);
        FRmdList->SetItemIndex(selected);
    }
    RmdCurrentChanged();
}

void TOptionsDlg::RmdCurrentChanged() {
    bool current = CurrentRow(*FRmdList) >= 0;
    FBtnDelRmd->SetEnabled(current);
    FBtnEditRmd->SetEnabled(current);
}

void TOptionsDlg::AddReminder() {
    if (!FHooks.EditReminder)
        return;
    TReminder reminder{};
    // A false result means the editor was left without accepting, and neither the list nor the
    // display changes.
    if (!FHooks.EditReminder(reminder, true))
        return;
    Settings().Reminders.Add(reminder);
    RefreshReminderList();
}

void TOptionsDlg::EditCurrentReminder() {
    int row = CurrentRow(*FRmdList);
    if (row < 0)
        return;
    TReminderList& list = Settings().Reminders;
    // Remembered in the list and not just in the view, because the refresh below clears the rows'
    // marks and selects by this index.
    list.SetSelectedIndex(row);
    // The editor works on a copy, so a cancelled edit leaves the stored reminder as it was;
    // SetItem runs only when the hook returns true.
    TReminder reminder = list.GetItem(row);
    if (FHooks.EditReminder && FHooks.EditReminder(reminder, false))
        list.SetItem(row, reminder);
    RefreshReminderList();
}

// Takes the selected row numbers once and deletes from the highest down, since each deletion moves
// later entries up. With rows 1 and 3 selected, removing 3 first leaves 1 valid; the other way
// round, the old entry 3 would have become 2. The current row is noted in the list before anything
// is deleted.
void TOptionsDlg::DeleteSelectedReminders() {
    TReminderList& list = Settings().Reminders;
    list.SetSelectedIndex(CurrentRow(*FRmdList));
    std::vector<int> rows = SelectedRows(*FRmdList);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it < list.Count())
            list.Delete(*it);
    RefreshReminderList();
}

// Run after files or folders are added or removed. It makes the focused row the selected one, so
// the delete button and the keys have a row to work on; without a focused row the index passed is
// -1.
void TOptionsDlg::RefreshPlayListSelection() {
    FPlayList->AutoSizeColumns();
    if (::IsWindowVisible(Handle()))
        FocusIfShown(*FPlayList);
    FPlayList->SetItemIndex(FocusedRow(*FPlayList));
    MusicCurrentChanged();
}

void TOptionsDlg::MusicCurrentChanged() {
    FBtnDelMusic->SetEnabled(CurrentRow(*FPlayList) >= 0);
}

void TOptionsDlg::AddMusicFiles() {
    std::vector<std::wstring> files =
        FHooks.ChooseMusicFiles ? FHooks.ChooseMusicFiles() : RunMusicFilesDialog(Handle());
    // A cancelled dialog gives an empty list, so nothing is added and just the selection is
    // refreshed.
    for (const std::wstring& f : files) {
        try {
            FPlayList->AddElement(f);
        } catch (const std::exception&) {
            // A file that cannot be listed is left out; the others still go in.
        }
    }
    RefreshPlayListSelection();
}

void TOptionsDlg::AddMusicFolder() {
    std::wstring folder = FHooks.ChooseMusicFolder ? FHooks.ChooseMusicFolder() : RunFolderBrowser(Handle());
    if (!folder.empty()) {
        try {
            FPlayList->AddElement(folder);
        } catch (const std::exception&) {
        }
    }
    RefreshPlayListSelection();
}

void TOptionsDlg::DeleteSelectedMusic() {
    std::vector<int> rows = SelectedRows(*FPlayList);
    // Goes from the last selected row to the first, so a deletion does not shift the rows still to
    // be removed.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        ListView_DeleteItem(FPlayList->Handle(), *it);
    RefreshPlayListSelection();
}

// The list as the player takes it: each row's text converted by StoredPlaylistEntry.
// PlaylistEntries gives the unconverted texts, which are what the settings keep.
std::vector<std::wstring> TOptionsDlg::PlaylistFiles() const {
    std::vector<std::wstring> files;
    for (const std::wstring& e : PlaylistEntries())
        files.push_back(win::ToWide(StoredPlaylistEntry(win::ToU16(e))));
    return files;
}

// A stored entry that no longer exists keeps its row (without size and type), so saving does not lose it or the
// entries after it.
void TOptionsDlg::LoadPlaylistRows(const std::u16string& mediaList) {
    for (const std::u16string& line : SplitMediaList(mediaList)) {
        const std::wstring path = win::ToWide(line);
        try {
            FPlayList->AddElement(path);
        } catch (const win::EOSError&) {
            FPlayList->AddItem(path, {L"", L""});
        }
    }
    // Rows added without the list's own sizing (the missing entries) are measured too.
    FPlayList->AutoSizeColumns();
}

std::vector<std::wstring> TOptionsDlg::PlaylistEntries() const {
    std::vector<std::wstring> entries;
    for (int i = 0; i < FPlayList->ItemCount(); ++i)
        entries.push_back(FPlayList->ItemText(i, 0));
    return entries;
}

void TOptionsDlg::StopMusic() {
    if (win::TMCIPlayer* player = FHooks.Player ? FHooks.Player() : nullptr)
        player->StopAll();
}

// Works as a switch on FTestTag: 1 stops the music and restores the play picture, 0 loads the rows
// as they stand and starts them. The tag is not set on starting; it follows when the player
// reports its file through PlayerFileChanged.
void TOptionsDlg::TestMusic() {
    win::TMCIPlayer* player = FHooks.Player ? FHooks.Player() : nullptr;
    if (FTestTag == 1) {
        StopMusic();
        SetTestButtonPlaying(false);
        return;
    }
    if (!player)
        return;
    // Whatever is still playing is ended before the new list is loaded.
    player->StopAll();
    player->LoadPlayList(PlaylistFiles());
    player->PlayAll();
}

void TOptionsDlg::PlayerFileChanged() {
    win::TMCIPlayer* player = FHooks.Player ? FHooks.Player() : nullptr;
    // An empty current file counts as stopped. The button thus follows the player itself, also
    // when playback ends without a click.
    SetTestButtonPlaying(player && !player->CurrentFile().empty());
}

void TOptionsDlg::SetTestButtonPlaying(bool playing) {
    const int tag = playing ? 1 : 0;
    // The code below exchanges two pictures, so running it twice for the same state would put the
    // wrong one back. The player may report several files in a row while playing, and this test
    // makes the repeats harmless.
    if (tag == FTestTag)
        return;
    FTestTag = tag;
    // The stop picture waits in the exclusive slot; the disabled slot holds the other one during the exchange.
    win::TPictureGlyph& g = FBtnTestMusic->PictureGlyph();
    // A three-step swap: the up picture goes to the disabled slot, the exclusive one to up, and
    // the saved one to exclusive. Clearing the disabled slot afterwards leaves it empty, as
    // temporary storage should be.
    g.Holder(bsDisabled).Assign(g.Holder(bsUp).Picture());
    g.Holder(bsUp).Assign(g.Holder(bsExclusive).Picture());
    g.Holder(bsExclusive).Assign(g.Holder(bsDisabled).Picture());
    g.Holder(bsDisabled).Picture().Clear();
    FBtnTestMusic->Invalidate();
}

void TOptionsDlg::SelectSkin() {
    std::wstring file = FHooks.ChooseStyleFile ? FHooks.ChooseStyleFile() : RunStyleFileDialog(Handle());
    // An empty name means the choice was cancelled. A chosen style is loaded at once and does not
    // wait for the dialog to close.
    if (file.empty() || !FHooks.LoadStyleFromFile)
        return;
    try {
        FHooks.LoadStyleFromFile(file);
    } catch (const std::exception&) {
        win::MessageDialog(L"An error occurred while loading the new style", mtError, {mbOK}, 0,
                           mbOK, mbOK);
        // A load that failed may have stopped halfway, so the default style is loaded to leave the
        // clock in a known state.
        LoadDefaultSkin();
    }
}

void TOptionsDlg::LoadDefaultSkin() {
    if (FHooks.LoadDefaultStyle)
        FHooks.LoadDefaultStyle();
}

void TOptionsDlg::PreviewSaver() {
    TSettingsStore& s = Settings();
    // The two saver settings are copied to the store before the saver starts, ahead of the full
    // StoreToSettings, so the store already matches what the page shows.
    s.SaverAppearance = FRenderingGroup->ItemIndex() == 1;
    s.SaverMusic = FScrMusicCheck->Checked();
    // With saver music chosen, a running test is ended first so the two do not play together. With
    // it off, the test goes on.
    if (s.SaverMusic) {
        if (FTestTag == 1)
            SetTestButtonPlaying(false);
        StopMusic();
    }
    win::StartScreenSaver();
}

void TOptionsDlg::RegisterSaver() {
    const std::wstring& sys = win::SystemDirSlash();
    // Windows' own display control panel library does the registering; rundll32 calls its
    // InstallScreenSaver entry with the full path of the saver in the system folder.
    win::RunProgram(sys + L"rundll32.exe", L"desk.cpl,InstallScreenSaver " + sys + L"Quillabee.scr");
}

// Picks at most one action from the key, the modifiers and the active page, and runs it after
// marking the key as handled. Plain means that Ctrl, Alt and Shift are all up, so Shift+Delete,
// for example, deletes no rows. Keys that match nothing pass on unchanged to the focused control.
void TOptionsDlg::FormKeyDown(WORD& key, win::TShiftState shift) {
    const bool ctrl = shift & win::ssCtrl, alt = shift & win::ssAlt;
    const bool plain = !(shift & (win::ssCtrl | win::ssAlt | win::ssShift));
    std::function<void()> action;
    if (ctrl && !alt && key == VK_TAB) {
        const bool forward = !(shift & win::ssShift);
        action = [this, forward] { FPages->SelectNextPage(forward); };
    }
    // When Ctrl+Tab has already set an action, -1 matches no case, so the page keys cannot replace
    // it.
    switch (action ? -1 : FPages->ActivePageIndex()) {
        case pgAlarm:
            if (plain && key == VK_SPACE) {
                // A focused button or check box keeps its own space bar.
                HWND focus = ::GetFocus();
                // Buttons, check boxes and radio buttons answer this query with DLGC_BUTTON; for
                // them the space bar means a press and not an edit of the current reminder.
                if (!focus || !(::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
                    action = [this] { EditCurrentReminder(); };
            } else if (plain && (key == VK_INSERT || key == VK_ADD)) {
                action = [this] { AddReminder(); };
            } else if (plain && (key == VK_DELETE || key == VK_SUBTRACT)) {
                action = [this] { DeleteSelectedReminders(); };
            } else if (ctrl && !alt && key == 'A') {
                action = [this] { SelectAllRows(*FRmdList); };
            }
            break;
        case pgMusic:
            if (plain && key == VK_INSERT)
                action = [this] { AddMusicFolder(); };
            else if (plain && key == VK_ADD)
                action = [this] { AddMusicFiles(); };
            else if (plain && (key == VK_DELETE || key == VK_SUBTRACT))
                action = [this] { DeleteSelectedMusic(); };
            else if (ctrl && !alt && key == 'A')
                action = [this] { SelectAllRows(*FPlayList); };
            else if (ctrl && !alt && key == 'P')
                action = [this] { TestMusic(); };
            else if (alt && !ctrl && key == 'V')
                action = [this] { FBtnVolume->Click(); };
            break;
    }
    if (!action)
        return;
    // Handled keys stop here, so a focused control does not act on them a second time.
    key = 0;
    // Several actions open a modal dialog and return only when it closes, so nothing may follow
    // that relies on the state from before the call.
    action();
}

// Opens the dialog at the given page and returns after it is closed and its values are stored. If
// one is already open, that one just changes its page and the call returns at once, without
// loading or storing anything.
void OpenOptions(int page) {
    if (g_dialog) {
        g_dialog->SettingsPages().SetActivePageIndex(page);
        return;
    }
    const TOptionsHooks& hooks = OptionsHooks();
    TOptionsDlg dialog(hooks);
    // Set after construction, so OptionsDialog never hands out a half-built dialog; the destructor
    // resets it when this function is left, also by an exception.
    g_dialog = &dialog;
    dialog.SettingsPages().SetActivePageIndex(page);
    // The reminder window, the screen saver and playing music are ended before the values are
    // loaded and the dialog appears.
    if (hooks.CloseReminderWindow)
        hooks.CloseReminderWindow();
    if (hooks.EndScreenSaver)
        hooks.EndScreenSaver();
    if (win::TMCIPlayer* player = hooks.Player ? hooks.Player() : nullptr)
        player->StopAll();
    dialog.LoadFromSettings();
    win::ShowModalAtCursor(dialog);
    // Ends a music test still running when the dialog was closed, while the dialog is still alive
    // to receive the player's report.
    if (win::TMCIPlayer* player = hooks.Player ? hooks.Player() : nullptr)
        player->StopAll();
    // Whatever closed the dialog, its values count.
    dialog.StoreToSettings();
    const bool bar = Settings().ShowDateTimeBar;
    // The hook is called only when the bar's actual state differs from the setting, so an
    // unchanged bar is not shown or hidden again.
    if (hooks.DateTimeBarVisible && hooks.ShowDateTimeBar && hooks.DateTimeBarVisible() != bar)
        hooks.ShowDateTimeBar(bar);
    if (hooks.ScaleClockWithDisplay)
        hooks.ScaleClockWithDisplay(dialog.ScaleWithDisplayCheck().Checked());
    // Comes last, so the saved settings include the values just stored and the reminders changed
    // while the dialog was open.
    if (hooks.SaveSettings)
        hooks.SaveSettings();
}

}  // namespace tavorin
