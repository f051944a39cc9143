// The playlist player: a windowed control that drives one MCI device and advances on its completion notices.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "music/mcierror.h"
#include "music/playqueue.h"
#include "music/winfilesystem.h"
#include "window.h"

namespace tavorin::win {

using tavorin::EMCIDeviceError;

enum TMCIDeviceTypes {
    dtAutoSelect,
    dtAVIVideo,
    dtCDAudio,
    dtDAT,
    dtDigitalVideo,
    dtMMMovie,
    dtOther,
    dtOverlay,
    dtScanner,
    dtSequencer,
    dtVCR,
    dtVideodisc,
    dtWaveAudio,
};

// The MCI device-type name used when opening; "" lets MCI choose from the file.
const wchar_t* MCIDeviceTypeName(TMCIDeviceTypes type);
// The system's text for an MCI error, or "Unknown error code".
std::wstring MCIErrorText(MCIERROR code);

class TMCIPlayer : public TWindow {
  public:
    using TNotifyEvent = std::function<void(TMCIPlayer& sender)>;

    TMCIPlayer();
    ~TMCIPlayer() override;

    // A child of parent (or a top-level window when parent is null), 320 by 240, hidden until shown.
    void Create(HWND parent);

    TMCIDeviceTypes DeviceType() const { return FDeviceType; }
    void SetDeviceType(TMCIDeviceTypes value) { FDeviceType = value; }
    // The window that shows video; the player itself unless set. Null goes back to the player.
    TWindow* Display() { return FDisplay ? FDisplay : this; }
    void SetDisplay(TWindow* value);
    bool Shareable() const { return FShareable; }
    void SetShareable(bool value) { FShareable = value; }
    std::vector<std::wstring> PlayList() const;
    void SetPlayList(const std::vector<std::wstring>& lines);
    bool ShufflePlay() const { return FQueue.ShufflePlay(); }
    void SetShufflePlay(bool value) { FQueue.SetShufflePlay(value); }
    bool RepeatPlay() const { return FQueue.RepeatPlay(); }
    void SetRepeatPlay(bool value) { FQueue.SetRepeatPlay(value); }
    bool Visible() const;
    void SetVisible(bool value);
    bool Enabled() const;
    void SetEnabled(bool value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);

    TNotifyEvent OnNotify;
    TNotifyEvent OnBeforeSendCommand;
    TNotifyEvent OnAfterSendCommand;
    TNotifyEvent OnAfterStartPlaying;
    TNotifyEvent OnCurrentFileChanged;

    // Playlist run.
    void LoadPlayList(const std::vector<std::wstring>& lines);
    void LoadPlayListText(const std::wstring& text);
    void PlayAll();
    void StopAll();
    void PlayCurrent();
    void PlayNext();
    void ShuffleQueue();
    std::wstring CurrentFile() const;
    std::vector<std::wstring> PlayQueue() const;
    int QueueIndex() const { return FQueue.QueueIndex(); }
    bool AutoNext() const { return FQueue.AutoNext(); }

    // Device commands, each between OnBeforeSendCommand and OnAfterSendCommand. Every command of the player goes
    // through here (tests replace it to make a command fail).
    virtual MCIERROR SendCommand(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR params);
    // Closes what is open, then opens the file; raises EMCIDeviceError with the system's text on failure. When
    // the open device will not close, nothing is opened: the device keeps its id, so a later Close can end it.
    void Open(const std::wstring& fileName);
    MCIERROR Close();
    MCIERROR Play();
    MCIERROR Stop();
    std::int64_t Length();
    std::int64_t Position();

    bool IsOpen() const { return FIsOpen; }
    MCIDEVICEID DeviceID() const { return FDeviceID; }
    MCIERROR LastError() const { return FLastError; }
    MCIERROR OpenError() const { return FOpenError; }
    std::int64_t StepSize() const { return FStepSize; }
    bool CanPlay() const { return FCanPlay; }
    bool CanRecord() const { return FCanRecord; }
    bool CanEject() const { return FCanEject; }
    bool HasVideo() const { return FHasVideo; }
    bool CanStep() const { return FCanStep; }
    RECT SourceRect() const { return FSourceRect; }
    RECT DestinationRect() const { return FDestinationRect; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    class TDevice;
    MCIERROR SendOpen(const std::wstring& fileName, MCIDEVICEID& device);
    DWORD_PTR Capability(DWORD item);
    void ReadDeviceDetails();
    void AttachVideo();
    void Paint();
    bool UseWideEntry() const;

    TMCIDeviceTypes FDeviceType = dtAutoSelect;
    TWindow* FDisplay = nullptr;
    bool FShareable = false;
    bool FTabStop = true;
    bool FIsOpen = false;
    MCIDEVICEID FDeviceID = 0;
    MCIERROR FLastError = 0;
    MCIERROR FOpenError = 0;
    std::int64_t FStepSize = 0;
    bool FCanPlay = false, FCanRecord = false, FCanEject = false, FHasVideo = false, FCanStep = false;
    RECT FSourceRect{}, FDestinationRect{};
    TWinFileSystem FFiles;
    std::unique_ptr<TDevice> FDevice;
    TPlayQueue FQueue;
};

}  // namespace tavorin::win
