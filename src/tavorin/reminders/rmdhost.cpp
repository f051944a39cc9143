// The reminder windows' host and the date text in the user's formats.
#include "reminders/rmdhost.h"
#include <windows.h>
#include "clock/adjustdt.h"
#include "strings.h"

namespace tavorin {

namespace {

TReminderHost& Host() {
    static TReminderHost host;
    return host;
}

}  // namespace

void SetReminderHost(TReminderHost host) {
    Host() = std::move(host);
}

const TReminderHost& ReminderHost() {
    return Host();
}

std::u16string ReminderDateTimeText(TDateTime value) {
    return win::ToU16(win::DateTimeText(value));
}

std::u16string HostDateTimeText(TDateTime value) {
    const auto& format = Host().DateTimeText;
    return format ? format(value) : ReminderDateTimeText(value);
}

}  // namespace tavorin
