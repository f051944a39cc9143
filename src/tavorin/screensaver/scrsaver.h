// The screen saver's start and end. The garden scene and the saver's music arrive with the screen-saver work;
// until then the saver is its black full-screen window, ended by input exactly as the finished saver is.
#pragma once
#include <windows.h>
#include <cstdint>
#include "form.h"

namespace tavorin {

class TScrSaveForm : public win::TForm {
  public:
    TScrSaveForm();
    // The saver is up: from now on input ends it.
    void BeginRun();
    // The stop poll of the running saver: processes the program's messages, then reports whether to end.
    void CheckStop(bool& stop);
    void Finish() { FFinished = true; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void TntFormKeyDown();
    void OpenGLViewer1MouseMove();

    std::int64_t FStartTick = 0;  // tick of the start, moved back by whole wraps of the tick count
    bool FFinished = false;
    POINT FMousePos{-1, -1};  // the first cursor position seen; (-1, -1) until then
};

// Runs the saver to its end; ignored while one runs and within a second of the last one's end.
void StartScrSaver();
// Ends a running saver; harmless when none runs.
void EndScrSaver();
bool ScrSaverRunning();

}  // namespace tavorin
