// The message form: the kind's icon, a label named "Message" and a row of buttons, laid out in the program font.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "controls/button.h"
#include "controls/label.h"
#include "controls/msgdlgkinds.h"
#include "form.h"

namespace tavorin::win {

class TMessageForm : public TForm {
  public:
    TMessageForm(const std::wstring& text, TMsgDlgType type, TMsgDlgButtons buttons);
    ~TMessageForm() override;

    TMsgDlgType DialogType() const { return type_; }
    TZorvoLabel& Message() { return *message_; }
    const std::vector<std::unique_ptr<TButton>>& Buttons() const { return buttons_; }
    // A control of the form by name ("Message", "Yes", "NoToAll"...), or null.
    TControl* FindComponent(const std::wstring& name) const;
    // The icon's place, set by the layout.
    void SetIconRect(const RECT& r) { iconRect_ = r; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    TMsgDlgType type_;
    HICON icon_ = nullptr;
    RECT iconRect_{};
    std::unique_ptr<TZorvoLabel> message_;
    std::vector<std::unique_ptr<TButton>> buttons_;
};

// Lays out a built message form in the program font and centres it on the screen.
void LayoutMessageForm(TMessageForm& form);

// Builds and lays out the form; the button of the default kind becomes default and focused, the one of the
// cancel kind the cancel button.
std::unique_ptr<TMessageForm> CreateMessageForm(const std::wstring& text,
                                                TMsgDlgType type,
                                                TMsgDlgButtons buttons,
                                                TMsgDlgBtn defaultButton,
                                                TMsgDlgBtn cancelButton);

}  // namespace tavorin::win
