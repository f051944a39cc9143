// The clock's modules, started once a test program.
#include "clockmodules.h"
#include "app/startup.h"
#include "app/tavorinmessage.h"

namespace tavorin::test {

void EnsureClockModules() {
    static bool started = false;
    if (started)
        return;
    started = true;
    RegisterTavorinMessage();
    StartModules(ClockModules());
}

}  // namespace tavorin::test
