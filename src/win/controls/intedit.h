// Integer edit of the kit: a signed 64-bit value between bounds, stepped by its spin button, keys and wheel.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>
#include "controls/intvalue.h"
#include "controls/spinedit.h"

namespace tavorin::win {

class TZorvoCustomIntEdit : public TZorvoCustomSpinEdit {
  public:
    TZorvoCustomIntEdit(TControl& parent, const std::wstring& name = L"");

    std::int64_t ValueMin() const { return value_.Min(); }
    void SetValueMin(std::int64_t v);
    std::int64_t ValueMax() const { return value_.Max(); }
    void SetValueMax(std::int64_t v);
    std::int64_t ValueCurrent() const { return value_.Current(); }
    void SetValueCurrent(std::int64_t v);
    bool Thousands() const { return thousands_; }
    void SetThousands(bool on);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }

    std::function<void(TControl& sender)> OnValueCurrentChanged;

    // Shows the value: with the locale's thousands separators while not focused and Thousands is on.
    void UpdateText();
    void ChangeBy(std::int32_t delta) override;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void ValueChanged(bool changed);
    void ShowValue(bool focused);

    TIntEditValue value_;
    bool thousands_ = false;
    bool autoSelect_ = true;
};

class TZorvoIntEdit : public TZorvoCustomIntEdit {
  public:
    using TZorvoCustomIntEdit::TZorvoCustomIntEdit;
};

}  // namespace tavorin::win
