// The monitors of the desktop, in the core's terms, through one function that tests replace with a set of their own.
#pragma once
#include <functional>
#include <vector>
#include "app/placement.h"

namespace tavorin::win {

using TMonitorSource = std::function<std::vector<TMonitor>()>;

// Every monitor now: name, rectangle, work area, which one is primary (or those of the source a test set).
std::vector<TMonitor> Monitors();
// An empty function restores the system's monitors.
void SetMonitorSource(TMonitorSource source);

}  // namespace tavorin::win
