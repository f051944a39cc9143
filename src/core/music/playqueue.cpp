// Playlist run rules; every device error during a change of file only drops that file.
#include "music/playqueue.h"

#include <utility>

#include "base/errors.h"
#include "base/random.h"
#include "base/text.h"

namespace tavorin {

// Plays a list of files one after another on a single device. The expanded FPlayList stays
// untouched while playback shuffles and shortens its copy, FPlayQueue. PlayCurrent starts the
// first entry from FQueueIndex on that plays, and the device's notices come back through
// HandleNotice, which moves on to the next file. FAutoNext gates those notices: it is off while a
// file is being started and after StopAll or Shutdown.
TPlayQueue::TPlayQueue(TPlayDevice& device, const TFileSystem& files) : FDevice(device), FFiles(files) {}

void TPlayQueue::LoadPlayList(const std::vector<std::u16string>& list) {
    FPlayList = list;
    ExpandFileList(FPlayList, kFileAttributeDirectory, FFiles, ProcessMessages);
}

void TPlayQueue::LoadPlayListText(std::u16string_view text) {
    LoadPlayList(SplitLines(text));
}

void TPlayQueue::PlayAll() {
    FPlayQueue = FPlayList;
    FQueueIndex = 0;
    PlayCurrent();
}

void TPlayQueue::StopAll() {
    FPlayQueue.clear();
    // Cleared before the device is stopped, so that a notice caused by the stop cannot start
    // another file.
    FAutoNext = false;
    StopAndClose();
    SetCurrentFile(u"");
}

void TPlayQueue::StopAndClose() {
    try {
        FDevice.Stop();
        FDevice.Close();
    } catch (const EError&) {
        // A device that will not stop is abandoned; the next open closes it again.
    }
}

void TPlayQueue::PlayCurrent() {
    FAutoNext = false;
    try {
        StartFirstPlayable();
    } catch (...) {
        // Runs on failure too, otherwise later notices would stay ignored.
        FinishStart();
        throw;
    }
    FinishStart();
}

void TPlayQueue::FinishStart() {
    FAutoNext = true;
    if (AfterStartPlaying)
        AfterStartPlaying();
}

void TPlayQueue::StartFirstPlayable() {
    StopAndClose();
    for (;;) {
        if (FPlayQueue.empty()) {
            SetCurrentFile(u"");
            return;
        }
        // Dropping the last entry leaves the index at the end: with three files and index 2, the
        // erase leaves size 2, so the run wraps to 0 or ends.
        if (FQueueIndex < 0 || FQueueIndex >= static_cast<int>(FPlayQueue.size())) {
            if (!FRepeatPlay) {
                SetCurrentFile(u"");
                return;
            }
            FQueueIndex = 0;
        }
        if (FQueueIndex == 0 && FShufflePlay)
            ShuffleQueue();
        if (TryCurrentEntry())
            return;
        // The following entry slides into this index, so it is not advanced. Each failure shortens
        // the queue, which ends the loop even when repeating with nothing playable.
        FPlayQueue.erase(FPlayQueue.begin() + FQueueIndex);
    }
}

bool TPlayQueue::TryCurrentEntry() {
    SetCurrentFile(FPlayQueue[FQueueIndex]);
    try {
        FDevice.Open(FCurrentFile);
    } catch (const EError&) {
        SetCurrentFile(u"");
        return false;
    }
    if (FDevice.OpenError() != 0)
        return false;
    try {
        if (FDevice.Length() <= 0)
            return false;
    } catch (const EError&) {
        return false;
    }
    // A file that opens but will not play sends no completion notice: it is dropped like one that will not open.
    if (FDevice.Play() != 0) {
        StopAndClose();
        SetCurrentFile(u"");
        return false;
    }
    return true;
}

void TPlayQueue::PlayNext() {
    if (!FPlayQueue.empty() && FQueueIndex < static_cast<int>(FPlayQueue.size()) - 1) {
        ++FQueueIndex;
        PlayCurrent();
    } else if (!FPlayQueue.empty() && FRepeatPlay) {
        FQueueIndex = 0;
        PlayCurrent();
    } else {
        SetCurrentFile(u"");
    }
}

void TPlayQueue::ShuffleQueue() {
    const int count = static_cast<int>(FPlayQueue.size());
    for (int i = 0; i < count; ++i)
        std::swap(FPlayQueue[i], FPlayQueue[Random(count)]);
}

void TPlayQueue::HandleNotice(std::uint32_t code) {
    if (!FAutoNext)
        return;
    if (code == kNotifyFailure) {
        // The next file takes the failed one's place, hence PlayCurrent and not PlayNext.
        if (FQueueIndex >= 0 && FQueueIndex < static_cast<int>(FPlayQueue.size()))
            FPlayQueue.erase(FPlayQueue.begin() + FQueueIndex);
        PlayCurrent();
        return;
    }
    std::int64_t position = 0, length = 0;
    try {
        position = FDevice.Position();
        length = FDevice.Length();
    } catch (const EError&) {
        // A notice with no device open belongs to nothing that plays now.
        return;
    }
    // Other codes are judged by position: a file stopped at 40 of 100 does not advance, one at 100
    // does.
    if (position >= length)
        PlayNext();
}

void TPlayQueue::Shutdown() {
    // Unlike StopAll, this keeps the queue and the current file name and raises no
    // CurrentFileChanged.
    FAutoNext = false;
    StopAndClose();
}

void TPlayQueue::SetCurrentFile(std::u16string value) {
    FCurrentFile = std::move(value);
    // Called after the assignment, so the handler sees the new name, and also when the name is
    // unchanged.
    if (CurrentFileChanged)
        CurrentFileChanged();
}

}  // namespace tavorin
