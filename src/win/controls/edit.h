// Single-line edit of the kit.
#pragma once
#include <windows.h>
#include <string>
#include "controls/control.h"

namespace tavorin::win {

class TZorvoEdit : public TControl {
  public:
    explicit TZorvoEdit(TControl& parent);
    ~TZorvoEdit() override;

    std::wstring Text() const;
    void SetText(const std::wstring& text);
    // The most characters the user may type (0: the system's limit).
    void SetMaxLength(int length);
};

}  // namespace tavorin::win
