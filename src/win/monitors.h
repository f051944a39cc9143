// The monitors of the desktop, in the core's terms, through one function that tests replace with a set of their own.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "app/placement.h"

namespace tavorin::win {

using TMonitorSource = std::function<std::vector<TMonitor>()>;

// Every monitor now: name, rectangle, work area, which one is primary (or those of the source a test set).
std::vector<TMonitor> Monitors();
// An empty function restores the system's monitors.
void SetMonitorSource(TMonitorSource source);

// The resolution of the monitor at the screen point (the nearest one): what a menu or a hint shown there is drawn
// at. From the monitor set a test gave when it says, else the system's per-monitor value, else the system DPI.
int DpiAtPoint(POINT point);

}  // namespace tavorin::win
