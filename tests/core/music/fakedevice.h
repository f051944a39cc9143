// A scripted media device: each file opens, fails or has no length as the test says, and every call is recorded.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "music/mcierror.h"
#include "music/playdevice.h"

namespace tavorin::test {

enum class TFakeFile { Plays, OpenThrows, OpenReportsError, ZeroLength, PlayFails };

class TFakeDevice : public TPlayDevice {
  public:
    std::map<std::u16string, TFakeFile> Files;  // missing names behave like OpenThrows
    std::vector<std::u16string> Opened;         // every successful open, in order
    std::vector<std::u16string> Played;
    bool IsOpen = false;
    std::int64_t CurrentPosition = 0;

    void Open(const std::u16string& fileName) override {
        Close();
        auto it = Files.find(fileName);
        const TFakeFile kind = it == Files.end() ? TFakeFile::OpenThrows : it->second;
        FOpenError = 0;
        if (kind == TFakeFile::OpenThrows) {
            FOpenError = 275;
            throw EMCIDeviceError("cannot open");
        }
        if (kind == TFakeFile::OpenReportsError) {
            FOpenError = 296;
            return;
        }
        IsOpen = true;
        FLength = kind == TFakeFile::ZeroLength ? 0 : 1000;
        CurrentPosition = 0;
        Opened.push_back(fileName);
    }
    std::uint32_t OpenError() const override { return FOpenError; }
    std::uint32_t Play() override {
        if (!IsOpen)
            return 0;
        if (Files[Opened.back()] == TFakeFile::PlayFails)
            return 277;  // the device's "error in initializing the device" code
        Played.push_back(Opened.back());
        return 0;
    }
    std::uint32_t Stop() override { return 0; }
    std::uint32_t Close() override {
        IsOpen = false;
        return 0;
    }
    std::int64_t Length() override {
        RequireOpen();
        return FLength;
    }
    std::int64_t Position() override {
        RequireOpen();
        return CurrentPosition;
    }
    // The file now playing reached its end.
    void Finish() { CurrentPosition = FLength; }

  private:
    void RequireOpen() const {
        if (!IsOpen)
            throw EMCIDeviceError("No MCI device open");
    }
    std::uint32_t FOpenError = 0;
    std::int64_t FLength = 0;
};

}  // namespace tavorin::test
