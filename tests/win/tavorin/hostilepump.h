// A hostile request fired inside the next message pump of the code under test: the test posts it before the
// operation starts, and the operation's first handling of queued messages (ProcessMessages, a modal loop, the
// playlist's folder walk, the saver's poll) runs it in the operation's middle.
#pragma once
#include <windows.h>
#include <functional>

namespace tavorin::test {

class THostilePump {
  public:
    explicit THostilePump(std::function<void()> request);
    ~THostilePump();
    THostilePump(const THostilePump&) = delete;
    THostilePump& operator=(const THostilePump&) = delete;

    // False when the operation never handled messages, so the request never ran.
    bool Fired() const { return fired_; }

  private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    HWND wnd_ = nullptr;
    std::function<void()> request_;
    bool fired_ = false;
};

// Runs open, which opens the options dialog modally, and closes the dialog from inside its own modal loop once it
// shows.
void CloseOptionsDialogWhenShown(const std::function<void()>& open);
// Opens the options dialog on a page and closes it again from inside its own modal loop (one of the hostile
// requests: opening the dialog closes the reminder window and ends the saver through the options hooks).
void OpenAndCloseOptionsDialog(int page);

}  // namespace tavorin::test
