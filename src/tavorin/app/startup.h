// The program's start and end: the order in which its modules start, and the run of the main window.
#pragma once
#include <span>

namespace tavorin {

// A module of the program: started once before the main window, stopped once after it, in reverse order.
struct TModule {
    const char* name;
    void (*start)();
    void (*stop)();  // may be null
};

// Starts the modules in order. When a start fails, the modules already started stop in reverse order and the
// error propagates; otherwise the result is the number started.
size_t StartModules(std::span<const TModule> modules);
// Stops the first `started` modules in reverse order.
void StopModules(std::span<const TModule> modules, size_t started);

// The clock's modules in start order (tests that build the main window in their own process start them too).
std::span<const TModule> ClockModules();

// The whole life of the program, from the entry point to the exit code.
int RunTavorin();

}  // namespace tavorin
