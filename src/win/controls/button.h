// Push button of the kit: caption, default and cancel roles, modal result, accelerator from the caption.
#pragma once
#include <windows.h>
#include <string>
#include "controls/control.h"
#include "controls/msgdlgkinds.h"

namespace tavorin::win {

class TButton : public TControl {
  public:
    explicit TButton(TControl& parent);

    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
    // Enter clicks the default button unless another button has the focus.
    bool Default() const { return default_; }
    void SetDefault(bool on);
    // Escape clicks the cancel button.
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    // Clicking sets the form's modal result to this when it is not mrNone.
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }

    void Click() override;
    bool DialogChar(wchar_t key) override;

    // The default button looks default while no other button has the focus; a focused button always does.
    static void UpdateDefaultLooks(HWND root, HWND focus);

  protected:
    TButton(TControl& parent, DWORD buttonStyle);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    bool AnswersCtlColor() const override { return false; }
    virtual void SetLooksDefault(bool on);
    bool LooksDefault() const { return looksDefault_; }

  private:
    bool default_ = false;
    bool cancel_ = false;
    bool looksDefault_ = false;
    TModalResult modalResult_ = mrNone;
};

// True when the caption's accelerator is the key, compared as the system compares upper-case letters.
bool IsAccel(wchar_t key, const std::wstring& caption);

}  // namespace tavorin::win
