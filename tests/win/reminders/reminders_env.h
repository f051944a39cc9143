// Shared set-up of the reminder tests: the program fonts, a recording host and a plain date text.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "base/datetime.h"
#include "reminders/record.h"

namespace tavorin::test {

// "YYYY-MM-DD hh:mm:ss", so the tests can read dates back.
std::u16string IsoText(TDateTime t);
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// A one-time reminder with the note, due at next.
inline TReminder Due(TDateTime next, std::u16string note) {
    TReminder r;
    r.StartTime = next;
    r.NextTime = next;
    r.Note = std::move(note);
    return r;
}

// Installs a host whose rainbow switch is recorded; removes it again at the end.
class RecordingHost {
  public:
    RecordingHost();
    ~RecordingHost();
    bool Rainbow() const { return rainbow_; }
    const std::vector<bool>& Switches() const { return switches_; }

  private:
    bool rainbow_ = false;
    std::vector<bool> switches_;
};

// The top-level windows of this process with the caption.
int CountWindows(const std::wstring& caption);

}  // namespace tavorin::test
