// Message form building and layout.
#include "controls/messageform.h"
#include "controls/windowdpi.h"
#include <algorithm>
#include "app.h"
#include "controls/fonts.h"
#include "controls/formplacement.h"
#include "controls/graphics.h"
#include "controls/messagelayout.h"
#include "controls/screen.h"
#include "strings.h"

namespace tavorin::win {
namespace {

// Builds a message dialog in three steps: the constructor creates the window, the label and one
// button for each requested kind, LayoutMessageForm measures and places them, and
// CreateMessageForm marks the default and cancel buttons. The dialog kind picks both caption and
// icon. The icon isn't a control: layout stores its rectangle and the form paints it on WM_PAINT.
// Button names tie the steps together, since the default and cancel buttons are found by them.
HICON KindIcon(TMsgDlgType type) {
    switch (type) {
        case mtWarning:
            return ::LoadIconW(nullptr, IDI_WARNING);
        case mtError:
            return ::LoadIconW(nullptr, IDI_ERROR);
        case mtInformation:
            return ::LoadIconW(nullptr, IDI_INFORMATION);
        case mtConfirmation:
            return ::LoadIconW(nullptr, IDI_QUESTION);
        default:
            return nullptr;
    }
}

}  // namespace

TMessageForm::TMessageForm(const std::wstring& text, TMsgDlgType type, TMsgDlgButtons buttons)
    : type_(type), icon_(KindIcon(type)) {
    Options o;
    std::u16string_view kind = MsgDlgCaption(type);
    // A kind without a caption of its own falls back to the application's title.
    o.caption = kind.empty() ? Application().Title() : ToWide(kind);
    o.border = TBorderStyle::bsDialog;
    o.minimizeBox = o.maximizeBox = false;
    o.className = L"TMessageForm";
    o.dropShadow = true;
    o.dialogKeys = true;
    Create(o);
    message_ = std::make_unique<TZorvoLabel>(*this);
    message_->SetName(L"Message");
    message_->SetAutoSize(false);
    message_->SetWordWrap(true);
    message_->SetShowAccelChar(false);
    message_->SetCaption(text);
    // Buttons are created in TMsgDlgBtn order, whatever order the caller built the set in, and
    // that is also their order in buttons_ and in the layout.
    for (int i = 0; i < kMsgDlgBtnCount; ++i) {
        auto kind = static_cast<TMsgDlgBtn>(i);
        if (!buttons.Contains(kind))
            continue;
        auto button = std::make_unique<TButton>(*this);
        button->SetName(ToWide(MsgDlgButtonName(kind)));
        button->SetCaption(ToWide(MsgDlgButtonCaption(kind)));
        button->SetModalResult(MsgDlgModalResult(kind));
        buttons_.push_back(std::move(button));
    }
}

// The child controls go before the form's own window. Destroying that window here, not in a base
// destructor, keeps this class's HandleMessage in effect for the messages destruction sends.
TMessageForm::~TMessageForm() {
    buttons_.clear();
    message_.reset();
    DestroyHandle();
}

TControl* TMessageForm::FindComponent(const std::wstring& name) const {
    if (message_ && message_->Name() == name)
        return message_.get();
    for (const auto& b : buttons_)
        if (b->Name() == name)
            return b.get();
    return nullptr;
}

LRESULT TMessageForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // Without an icon the message falls through to TForm, which then does the painting.
    if (msg == WM_PAINT && icon_) {
        PaintDc dc(Handle());
        ::DrawIconEx(dc.get(), iconRect_.left, iconRect_.top, icon_, iconRect_.right - iconRect_.left,
                     iconRect_.bottom - iconRect_.top, 0, nullptr, DI_NORMAL);
        return 0;
    }
    return TForm::HandleMessage(msg, wp, lp);
}

void LayoutMessageForm(TMessageForm& form) {
    form.Font().Assign(ProgramFont());
    WindowDc dc(form.Handle());
    // GDI measures with the font selected in the DC, so this must come before the text calls
    // below; otherwise sizes would be those of the DC's default font.
    SelectGuard font(dc.get(), form.Font().Handle());

    TMessageLayoutInput in;
    static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    ::GetTextExtentPoint32W(dc.get(), kLetters, 52, &letters);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc.get(), &tm);
    // The total width of all 52 letters is passed on, not an average.
    in.LettersWidth = letters.cx;
    in.CharHeight = tm.tmHeight;
    // Measuring with the label's own flags plus word break makes the measured height match the
    // wrapped text; the width limit depends on the screen.
    SIZE text = MeasureText(dc.get(), form.Message().Caption(), form.Message().TextFlags() | DT_WORDBREAK,
                            MessageTextWidthLimit(Screen().Width()));
    in.Text = {text.cx, text.cy};
    for (const auto& b : form.Buttons())
        in.WidestButtonCaption =
            std::max<int>(in.WidestButtonCaption, MeasureText(dc.get(), b->Caption(), DT_SINGLELINE).cx);
    in.ButtonCount = static_cast<int>(form.Buttons().size());
    // Matches KindIcon, which gives no icon for mtCustom.
    in.HasIcon = form.DialogType() != mtCustom;
    in.RightToLeft = form.UseRightToLeftAlignment();
    in.IconSize = form.ScalesWithDpi() ? SystemMetricForDpi(SM_CXICON, form.PixelsPerInch()) : kMessageIconSize;

    // Measured in the form's font, so the layout is in pixels already.
    TMessageLayout l = LayoutMessage(in);
    // The size must be set before centring, which depends on it.
    form.SetPixelClientSize(l.Client.Width, l.Client.Height);
    CentreOnScreen(form);
    form.SetIconRect(ToRECT(l.Icon));
    form.Message().SetPixelBounds(l.Text.Left, l.Text.Top, l.Text.Width(), l.Text.Height());
    // Rectangles and buttons are paired by index, so the layout must return one for each button,
    // in the order of buttons_.
    for (std::size_t i = 0; i < form.Buttons().size(); ++i) {
        const TIntRect& r = l.Buttons[i];
        form.Buttons()[i]->SetPixelBounds(r.Left, r.Top, r.Width(), r.Height());
    }
}

std::unique_ptr<TMessageForm> CreateMessageForm(const std::wstring& text,
                                                TMsgDlgType type,
                                                TMsgDlgButtons buttons,
                                                TMsgDlgBtn defaultButton,
                                                TMsgDlgBtn cancelButton) {
    auto form = std::make_unique<TMessageForm>(text, type, buttons);
    LayoutMessageForm(*form);
    const std::wstring defaultName = ToWide(MsgDlgButtonName(defaultButton));
    const std::wstring cancelName = ToWide(MsgDlgButtonName(cancelButton));
    for (const auto& b : form->Buttons()) {
        // If the default kind isn't among the buttons, none becomes default and no active control
        // is set. The same button may be both default and cancel.
        b->SetDefault(b->Name() == defaultName);
        if (b->Name() == defaultName)
            form->SetActiveControl(b.get());
        if (b->Name() == cancelName)
            b->SetCancel(true);
    }
    return form;
}

}  // namespace tavorin::win
