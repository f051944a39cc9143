// One running copy per logon: the named mutex, the running copy's window from the shared block, and the
// dispatch of a new start's command line to it.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include "handles.h"

namespace tavorin {

extern win::UniqueKernelHandle InstanceMutex;
// The mutex already existed when this copy started.
extern bool OtherInstanceRunning;
// The running copy's application window as read from the block; -1 when there is none or it is no live window.
extern std::int64_t OtherAppWindow;
// The mutex or the shared block exists but this copy may not open it: a copy running with other rights (one
// started as administrator) made it. That copy can neither be reached nor run beside.
extern bool OtherInstanceUnreachable;
// This copy runs on and holds the mutex for its whole life.
extern bool OwnsInstance;
// The running copy was asked to end and had not ended when the wait gave up; this copy has said so.
extern bool OtherInstanceStayed;

// Fills InstanceMutex, OtherInstanceRunning and OtherAppWindow.
void CheckOtherInstance();
// Decides from the command parameters whether this copy runs on; a copy that runs on holds the mutex. An
// unreachable copy and a style file that cannot be loaded are told to the user, and this copy ends.
bool DispatchCommandLine(const std::wstring& commandParams);
// Asks the running copy to save and end, then waits until the mutex is free, at most QuitWaitSeconds(). False
// when it gave up: the running copy is still there.
bool AskOtherToQuitAndWait();
void AskOtherToShow();
// At the very end: releases and closes the mutex if this copy owns the instance.
void ReleaseInstance();

}  // namespace tavorin
