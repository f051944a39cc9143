// Shared set-up of the kit tests: program values, the application window, message pumping, error capture.
#pragma once
#include <windows.h>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace tavorin::win {
class TZorvoCustomListView;
}

namespace tavorin::win::test {

// Handles messages until done() holds or boundMs passed; returns done(). The bound only keeps a broken
// case from hanging the run.
bool PumpUntil(const std::function<bool()>& done, DWORD boundMs = 20000);
// Handles messages for a while, for checks that something does NOT happen while the loop runs.
void PumpFor(DWORD ms);

// Collects the errors routed to the application's handler while it lives (the default handler of the
// test program fails the test, and a message box would block the run).
class CaughtErrors {
  public:
    CaughtErrors();
    ~CaughtErrors();
    CaughtErrors(const CaughtErrors&) = delete;
    CaughtErrors& operator=(const CaughtErrors&) = delete;
    const std::vector<std::string>& Texts() const { return texts_; }

  private:
    std::function<void(std::exception_ptr)> previous_;
    std::vector<std::string> texts_;
};

// Whether the header item of the column holds its caption's text and the header's margins (three edges a side).
bool HeaderShowsWhole(TZorvoCustomListView& list, int column);

// A fresh, empty folder in the temporary folder.
std::wstring FreshFolder(const std::wstring& name);
bool PathExists(const std::wstring& path);
std::string ReadFileBytes(const std::wstring& path);  // empty when missing
void WriteFileBytes(const std::wstring& path, const std::string& bytes);

}  // namespace tavorin::win::test
