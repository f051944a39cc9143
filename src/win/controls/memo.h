// Multi-line edit of the kit.
#pragma once
#include <windows.h>
#include <string>
#include "controls/control.h"

namespace tavorin::win {

class TMemo : public TControl {
  public:
    explicit TMemo(TControl& parent);
    ~TMemo() override;

    // Lines separated by CR LF.
    std::wstring Text() const;
    void SetText(const std::wstring& text);
};

}  // namespace tavorin::win
