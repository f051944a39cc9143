// MCI commands of the player and its window, which receives the completion notices of Play.
#include "music/mciplayer.h"

#include <digitalv.h>

#include "app.h"
#include "handles.h"
#include "hgeneral.h"
#include "shell.h"
#include "strings.h"

namespace tavorin::win {
namespace {

// Drives one MCI device on behalf of a play queue and wraps both in a window. The queue reaches
// the device through TDevice, which forwards to Open, Play, Stop and Close; these fill a parameter
// block and pass it to SendCommand, which calls the multimedia library loaded on first use. Play
// does not wait for the end of the file: the notice arrives later as MM_MCINOTIFY at the window
// and is handed to the queue. The device id and the open flag are the state that ties these calls
// together.
const wchar_t* const kDeviceTypeNames[] = {L"",        L"AVIVideo",  L"CDAudio",  L"DAT",     L"DigitalVideo",
                                           L"MMMovie", L"Other",     L"Overlay",  L"Scanner", L"Sequencer",
                                           L"VCR",     L"Videodisc", L"WaveAudio"};
constexpr DWORD kTimeFormatTmsf = 10;

// The multimedia library is loaded when music first plays, not at start: an idle clock never needs it (nor the
// audio-compression library it brings along). Loaded once and kept.
struct TMultimedia {
    using TSend = MCIERROR(WINAPI*)(MCIDEVICEID, UINT, DWORD_PTR, DWORD_PTR);
    using TErrorText = BOOL(WINAPI*)(MCIERROR, LPWSTR, UINT);
    TSend SendW = nullptr;
    TSend SendA = nullptr;
    TErrorText ErrorText = nullptr;

    // The local static is filled once, on the first call, even if several threads arrive together.
    // A failed load is kept as well: the pointers then stay null for the rest of the run, so
    // callers must test them.
    static const TMultimedia& Get() {
        static const TMultimedia library = [] {
            TMultimedia m;
            if (HMODULE winmm = LoadSystemLibrary(L"winmm.dll")) {
                m.SendW = reinterpret_cast<TSend>(reinterpret_cast<void*>(::GetProcAddress(winmm, "mciSendCommandW")));
                m.SendA = reinterpret_cast<TSend>(reinterpret_cast<void*>(::GetProcAddress(winmm, "mciSendCommandA")));
                m.ErrorText =
                    reinterpret_cast<TErrorText>(reinterpret_cast<void*>(::GetProcAddress(winmm, "mciGetErrorStringW")));
            }
            return m;
        }();
        return library;
    }
};

// The wide flag must match the parameter block, since the two entries read its strings as UTF-16
// or as ANSI. A missing entry becomes an ordinary MCI error code, so callers need no separate
// check for the library.
MCIERROR SendMci(bool wide, MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR params) {
    const TMultimedia& m = TMultimedia::Get();
    const auto send = wide ? m.SendW : m.SendA;
    return send ? send(device, command, flags, params) : MCIERR_CANNOT_LOAD_DRIVER;
}

}  // namespace

// The enum value is the index, so the name table must keep the order of TMCIDeviceTypes: dtCDAudio
// is 2 and finds "CDAudio". The range test keeps a cast value outside the enum from reading past
// the table.
const wchar_t* MCIDeviceTypeName(TMCIDeviceTypes type) {
    return (type >= dtAutoSelect && type <= dtWaveAudio) ? kDeviceTypeNames[type] : L"";
}

std::wstring MCIErrorText(MCIERROR code) {
    wchar_t text[2048] = L"";  // 4096 bytes
    const auto errorText = TMultimedia::Get().ErrorText;
    // A missing library, an unknown code and an empty text all fall through to the same fallback.
    if (errorText && errorText(code, text, 2048) && text[0] != 0)
        return text;
    return L"Unknown error code";
}

// The queue's view of the player's device.
class TMCIPlayer::TDevice : public TPlayDevice {
  public:
    explicit TDevice(TMCIPlayer& player) : FPlayer(player) {}
    void Open(const std::u16string& fileName) override { FPlayer.Open(ToWide(fileName)); }
    std::uint32_t OpenError() const override { return FPlayer.OpenError(); }
    std::uint32_t Play() override { return FPlayer.Play(); }
    std::uint32_t Stop() override { return FPlayer.Stop(); }
    std::uint32_t Close() override { return FPlayer.Close(); }
    std::int64_t Length() override { return FPlayer.Length(); }
    std::int64_t Position() override { return FPlayer.Position(); }

  private:
    TMCIPlayer& FPlayer;
};

// FFiles and FDevice are declared before FQueue, so both exist when the queue takes references to
// them and both outlive it. Moving those members would break this. The callbacks look at the
// events when they fire, so a handler assigned after construction is still found.
TMCIPlayer::TMCIPlayer() : FDevice(std::make_unique<TDevice>(*this)), FQueue(*FDevice, FFiles) {
    FQueue.ProcessMessages = [] { Application().ProcessMessages(); };
    FQueue.AfterStartPlaying = [this] {
        if (OnAfterStartPlaying)
            OnAfterStartPlaying(*this);
    };
    FQueue.CurrentFileChanged = [this] {
        if (OnCurrentFileChanged)
            OnCurrentFileChanged(*this);
    };
}

TMCIPlayer::~TMCIPlayer() {
    // Owners' handlers may already be gone; the device is closed quietly.
    OnNotify = OnBeforeSendCommand = OnAfterSendCommand = OnAfterStartPlaying = OnCurrentFileChanged = nullptr;
    // Shutdown runs while the members and the window still exist, because commands pass the window
    // handle; DestroyHandle must stay after it. An exception leaving a destructor would end the
    // program, so it is dropped. A SendCommand override in a derived class is no longer reached
    // from here.
    try {
        FQueue.Shutdown();
    } catch (...) {
    }
    DestroyHandle();
}

void TMCIPlayer::Create(HWND parent) {
    WindowClass cls;
    cls.name = L"TavorinMCIPlayer";
    cls.style = CS_HREDRAW | CS_VREDRAW;
    WindowParams params;
    // FTabStop is read here, so a SetTabStop made before the window exists still takes effect.
    params.style = (parent ? WS_CHILD : WS_POPUP) | WS_CLIPSIBLINGS | (FTabStop ? WS_TABSTOP : 0);
    params.x = 0;
    params.y = 0;
    params.width = 320;
    params.height = 240;
    params.parent = parent;
    CreateHandle(cls, params);
}

// The answer comes from the start-up values, so it is false until InitProgramValues has run.
bool TMCIPlayer::UseWideEntry() const {
    return IsWindowsNT();
}

void TMCIPlayer::SetDisplay(TWindow* value) {
    // The player itself is stored as null, which Display() turns back into the player, so both
    // spellings compare equal below. The pointer is not owned: another window must be replaced
    // here before it is destroyed. Without an open video the new window is used at the next open.
    if (value == this)
        value = nullptr;
    if (value == FDisplay)
        return;
    FDisplay = value;
    if (FIsOpen && FHasVideo)
        AttachVideo();
}

std::vector<std::wstring> TMCIPlayer::PlayList() const {
    std::vector<std::wstring> lines;
    for (const auto& s : FQueue.PlayList())
        lines.push_back(ToWide(s));
    return lines;
}

void TMCIPlayer::SetPlayList(const std::vector<std::wstring>& lines) {
    std::vector<std::u16string> list;
    for (const auto& s : lines)
        list.push_back(ToU16(s));
    FQueue.SetPlayList(list);
}

bool TMCIPlayer::Visible() const {
    // Reads the window's own style bit, so a visible player inside a hidden parent still counts as
    // visible and SetVisible compares like with like.
    return HandleAllocated() && (::GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void TMCIPlayer::SetVisible(bool value) {
    // SW_SHOWNA shows the window without activating it, so the focus stays where it is.
    if (HandleAllocated() && value != Visible())
        ::ShowWindow(Handle(), value ? SW_SHOWNA : SW_HIDE);
}

bool TMCIPlayer::Enabled() const {
    return !HandleAllocated() || ::IsWindowEnabled(Handle());
}

void TMCIPlayer::SetEnabled(bool value) {
    if (HandleAllocated() && value != Enabled())
        ::EnableWindow(Handle(), value);
}

void TMCIPlayer::SetTabStop(bool value) {
    if (value == FTabStop)
        return;
    FTabStop = value;
    if (HandleAllocated()) {
        LONG_PTR style = ::GetWindowLongPtrW(Handle(), GWL_STYLE);
        ::SetWindowLongPtrW(Handle(), GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
}

void TMCIPlayer::LoadPlayList(const std::vector<std::wstring>& lines) {
    SetPlayList(lines);
    // The list is read back as a separate copy, so the argument does not alias the queue's own
    // list while it loads.
    std::vector<std::u16string> list = FQueue.PlayList();
    FQueue.LoadPlayList(list);
}

void TMCIPlayer::LoadPlayListText(const std::wstring& text) {
    FQueue.LoadPlayListText(ToU16(text));
}

void TMCIPlayer::PlayAll() {
    FQueue.PlayAll();
}

void TMCIPlayer::StopAll() {
    FQueue.StopAll();
}

void TMCIPlayer::PlayCurrent() {
    FQueue.PlayCurrent();
}

void TMCIPlayer::PlayNext() {
    FQueue.PlayNext();
}

void TMCIPlayer::ShuffleQueue() {
    FQueue.ShuffleQueue();
}

std::wstring TMCIPlayer::CurrentFile() const {
    return ToWide(FQueue.CurrentFile());
}

std::vector<std::wstring> TMCIPlayer::PlayQueue() const {
    std::vector<std::wstring> lines;
    for (const auto& s : FQueue.PlayQueue())
        lines.push_back(ToWide(s));
    return lines;
}

// OnAfterSendCommand also runs when sending throws, so a handler pair stays balanced; FLastError
// then keeps its earlier value. On the normal path FLastError is set before the event so its
// handler can read it. A command sent from that handler may change FLastError, but not the result
// returned here.
MCIERROR TMCIPlayer::SendCommand(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR params) {
    if (OnBeforeSendCommand)
        OnBeforeSendCommand(*this);
    MCIERROR result;
    try {
        result = SendMci(UseWideEntry(), device, command, flags, params);
    } catch (...) {
        if (OnAfterSendCommand)
            OnAfterSendCommand(*this);
        throw;
    }
    FLastError = result;
    if (OnAfterSendCommand)
        OnAfterSendCommand(*this);
    return result;
}

MCIERROR TMCIPlayer::SendOpen(const std::wstring& fileName, MCIDEVICEID& device) {
    // A typed open still names the file: a device opened by type alone would have nothing to play.
    DWORD flags = MCI_WAIT | MCI_OPEN_ELEMENT;
    if (FDeviceType != dtAutoSelect)
        flags |= MCI_OPEN_TYPE;
    if (FShareable)
        flags |= MCI_OPEN_SHAREABLE;
    const DWORD_PTR callback = reinterpret_cast<DWORD_PTR>(Handle());
    if (UseWideEntry()) {
        MCI_OPEN_PARMSW open{};
        open.dwCallback = callback;
        open.lpstrElementName = fileName.c_str();
        // For dtAutoSelect this name is empty and unused, because MCI_OPEN_TYPE is not set.
        open.lpstrDeviceType = MCIDeviceTypeName(FDeviceType);
        const MCIERROR result = SendCommand(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open));
        device = open.wDeviceID;
        return result;
    }
    wchar_t shortPath[MAX_PATH] = L"";
    const DWORD n = ::GetShortPathNameW(fileName.c_str(), shortPath, MAX_PATH);
    // A short 8.3 path is more likely to survive the conversion to ANSI. A count of 0 means
    // failure and one of MAX_PATH or more means the buffer was too small; both fall back to the
    // full name. The converted strings are named locals because the block holds only pointers,
    // which must stay valid until SendCommand returns.
    const std::string element = WideToAnsi((n > 0 && n < MAX_PATH) ? std::wstring(shortPath) : fileName);
    const std::string typeName = WideToAnsi(MCIDeviceTypeName(FDeviceType));
    MCI_OPEN_PARMSA open{};
    open.dwCallback = callback;
    open.lpstrElementName = element.c_str();
    open.lpstrDeviceType = typeName.c_str();
    const MCIERROR result = SendCommand(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open));
    device = open.wDeviceID;
    return result;
}

void TMCIPlayer::Open(const std::wstring& fileName) {
    // Close returns 0 when no device is held, so the first open passes straight through. A failure
    // is stored in FOpenError too, which is where the queue's OpenError looks.
    if (const MCIERROR closed = Close(); closed != 0) {
        FLastError = FOpenError = closed;
        throw EMCIDeviceError(ToU16(MCIErrorText(closed)));
    }
    MCIDEVICEID device = 0;
    const MCIERROR result = SendOpen(fileName, device);
    if (result != 0) {
        FLastError = FOpenError = result;
        throw EMCIDeviceError(ToU16(MCIErrorText(result)));
    }
    FOpenError = 0;
    // The flag and the id must be set before Length(), which throws without an open device and
    // addresses its query by FDeviceID. A length of 180000 gives a step of 18000.
    FIsOpen = true;
    FDeviceID = device;
    FStepSize = Length() / 10;
    ReadDeviceDetails();
    // This comes after Length(), so FStepSize is in the units the device had on opening, while
    // later Length and Position calls use the new format if it was accepted. A refusal does not
    // fail the open and shows only in FLastError.
    if (FDeviceType == dtCDAudio || FDeviceType == dtVideodisc) {
        MCI_SET_PARMS set{};
        set.dwTimeFormat = kTimeFormatTmsf;
        SendCommand(FDeviceID, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&set));
    }
}

DWORD_PTR TMCIPlayer::Capability(DWORD item) {
    MCI_GETDEVCAPS_PARMS caps{};
    caps.dwItem = item;
    // A failed query counts as 0, so a capability the driver cannot report reads as absent.
    if (SendCommand(FDeviceID, MCI_GETDEVCAPS, MCI_GETDEVCAPS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&caps)))
        return 0;
    return caps.dwReturn;
}

void TMCIPlayer::ReadDeviceDetails() {
    FCanPlay = Capability(MCI_GETDEVCAPS_CAN_PLAY) != 0;
    FCanRecord = Capability(MCI_GETDEVCAPS_CAN_RECORD) != 0;
    FCanEject = Capability(MCI_GETDEVCAPS_CAN_EJECT) != 0;
    FHasVideo = Capability(MCI_GETDEVCAPS_HAS_VIDEO) != 0;
    const DWORD_PTR type = Capability(MCI_GETDEVCAPS_DEVICE_TYPE);
    // Stepping is judged from the device type: digital video can step, wave audio cannot.
    FCanStep = type == MCI_DEVTYPE_ANIMATION || type == MCI_DEVTYPE_DIGITAL_VIDEO || type == MCI_DEVTYPE_OVERLAY ||
               type == MCI_DEVTYPE_VCR;
    MCI_DGV_RECT_PARMS where{};
    // Cleared first, so a device that refuses the query leaves an empty rectangle and not the one
    // of the previous file.
    FSourceRect = RECT{};
    if (SendCommand(FDeviceID, MCI_WHERE, MCI_DGV_WHERE_SOURCE | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&where)) == 0)
        FSourceRect = where.rc;
    FDestinationRect = RECT{};
    if (FHasVideo)
        AttachVideo();
}

// The window is set before the destination is asked for, because the answer depends on the window
// in use. If the query fails, FDestinationRect keeps its earlier value.
void TMCIPlayer::AttachVideo() {
    MCI_DGV_WINDOW_PARMSW window{};
    TWindow* display = Display();
    window.hWnd = display ? display->Handle() : nullptr;
    SendCommand(FDeviceID, MCI_WINDOW, MCI_DGV_WINDOW_HWND | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&window));
    MCI_DGV_RECT_PARMS where{};
    if (SendCommand(FDeviceID, MCI_WHERE, MCI_DGV_WHERE_DESTINATION | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&where)) ==
        0)
        FDestinationRect = where.rc;
}

MCIERROR TMCIPlayer::Close() {
    if (FDeviceID == 0)
        return 0;
    MCI_GENERIC_PARMS close{};
    close.dwCallback = reinterpret_cast<DWORD_PTR>(Handle());
    const MCIERROR result = SendCommand(FDeviceID, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&close));
    // The id is given up only on success; clearing it after a failure would leave a device nobody
    // could close.
    if (result == 0) {
        FIsOpen = false;
        FDeviceID = 0;
    }
    return result;
}

MCIERROR TMCIPlayer::Play() {
    if (!FIsOpen)
        return 0;
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(Handle());
    // MCI_NOTIFY without MCI_WAIT returns once playing has started and posts the end notice to the
    // window in dwCallback. With no open device the method returns 0, the same value as success.
    return SendCommand(FDeviceID, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
}

MCIERROR TMCIPlayer::Stop() {
    if (!FIsOpen)
        return 0;
    MCI_GENERIC_PARMS stop{};
    stop.dwCallback = reinterpret_cast<DWORD_PTR>(Handle());
    return SendCommand(FDeviceID, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&stop));
}

std::int64_t TMCIPlayer::Length() {
    if (!FIsOpen)
        throw EMCIDeviceError("No MCI device open");
    // The zeroed block makes a failed query return 0; the error itself is left in FLastError. The
    // unit is the device's current time format.
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_LENGTH;
    SendCommand(FDeviceID, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status));
    return static_cast<std::int64_t>(status.dwReturn);
}

std::int64_t TMCIPlayer::Position() {
    if (!FIsOpen)
        throw EMCIDeviceError("No MCI device open");
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_POSITION;
    SendCommand(FDeviceID, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status));
    return static_cast<std::int64_t>(status.dwReturn);
}

void TMCIPlayer::Paint() {
    PaintDc dc(Handle());
    RECT r;
    ::GetClientRect(Handle(), &r);
    ::FillRect(dc.get(), &r, ::GetSysColorBrush(COLOR_BTNFACE));
    ::FrameRect(dc.get(), &r, ::GetSysColorBrush(COLOR_BTNTEXT));
}

LRESULT TMCIPlayer::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        // OnNotify runs before the queue acts, so its handler still sees the queue as it was when
        // the notice came. wp carries the notice code, which tells a finished file from an aborted
        // or failed one.
        case MM_MCINOTIFY:
            if (OnNotify)
                OnNotify(*this);
            FQueue.HandleNotice(static_cast<std::uint32_t>(wp));
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            // Reports the background as erased; Paint fills the whole client area, so erasing
            // first would only add flicker.
            return 1;
    }
    return TWindow::HandleMessage(msg, wp, lp);
}

}  // namespace tavorin::win
