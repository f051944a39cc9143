// The clock's modules for the tests that build the main window in their own process.
#pragma once

namespace tavorin::test {

// Registers the program's message and starts the clock's modules as the clock starts them: once for the whole
// test program, as the clock does once for its process.
void EnsureClockModules();

}  // namespace tavorin::test
