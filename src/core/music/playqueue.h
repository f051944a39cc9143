// The playlist run: queue order, shuffle, repeat, dropping files that fail, and advancing on device notices.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "music/filelist.h"
#include "music/playdevice.h"

namespace tavorin {

class TPlayQueue {
  public:
    TPlayQueue(TPlayDevice& device, const TFileSystem& files);
    TPlayQueue(const TPlayQueue&) = delete;
    TPlayQueue& operator=(const TPlayQueue&) = delete;

    const std::vector<std::u16string>& PlayList() const { return FPlayList; }
    void SetPlayList(const std::vector<std::u16string>& list) { FPlayList = list; }
    bool ShufflePlay() const { return FShufflePlay; }
    void SetShufflePlay(bool value) { FShufflePlay = value; }
    bool RepeatPlay() const { return FRepeatPlay; }
    void SetRepeatPlay(bool value) { FRepeatPlay = value; }

    const std::vector<std::u16string>& PlayQueue() const { return FPlayQueue; }
    int QueueIndex() const { return FQueueIndex; }
    bool AutoNext() const { return FAutoNext; }
    const std::u16string& CurrentFile() const { return FCurrentFile; }

    // Copies the lines, then expands folders into their files (folders themselves left out).
    void LoadPlayList(const std::vector<std::u16string>& list);
    // One path per line.
    void LoadPlayListText(std::u16string_view text);
    void PlayAll();
    void StopAll();
    void PlayCurrent();
    void PlayNext();
    void ShuffleQueue();
    // The device's completion notice, after the owner raised its own notify event.
    void HandleNotice(std::uint32_t code);
    // The owner goes away: later notices are ignored and the device is closed, errors ignored.
    void Shutdown();

    // Pumps pending window messages during a folder expansion.
    std::function<void()> ProcessMessages;
    std::function<void()> AfterStartPlaying;
    std::function<void()> CurrentFileChanged;

  private:
    void SetCurrentFile(std::u16string value);
    void StartFirstPlayable();
    void FinishStart();
    bool TryCurrentEntry();
    void StopAndClose();

    TPlayDevice& FDevice;
    const TFileSystem& FFiles;
    std::vector<std::u16string> FPlayList;
    bool FShufflePlay = true;
    bool FRepeatPlay = true;
    std::vector<std::u16string> FPlayQueue;
    int FQueueIndex = 0;
    bool FAutoNext = true;
    std::u16string FCurrentFile;
};

}  // namespace tavorin
