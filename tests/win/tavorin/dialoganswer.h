// Answers the kit's message forms (questions, warnings) that the code under test shows, as a user would.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "timer.h"

namespace tavorin::test {

// Once a message form of this thread shows, keeps its texts and clicks the button with the given caption (none:
// leaves it to its time-out). Every form shown while it lives is answered and counted once.
class TDialogAnswer {
  public:
    explicit TDialogAnswer(std::wstring button);
    std::vector<std::wstring> texts;
    int Answered() const { return static_cast<int>(seen_.size()); }

  private:
    void Look();
    std::wstring button_;
    std::vector<HWND> seen_;
    win::TTimer timer_;
};

bool AnyTextContains(const std::vector<std::wstring>& texts, const std::wstring& part);

}  // namespace tavorin::test
