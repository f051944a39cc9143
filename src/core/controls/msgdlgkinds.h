// The kinds, buttons, captions, names and modal results of the kit's message dialogs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tavorin {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// In the order the buttons stand on the form.
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
constexpr int kMsgDlgBtnCount = 11;

class TMsgDlgButtons {
  public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons)
            bits_ |= Bit(b);
    }
    constexpr bool Contains(TMsgDlgBtn b) const { return (bits_ & Bit(b)) != 0; }
    constexpr int Count() const {
        int n = 0;
        for (int i = 0; i < kMsgDlgBtnCount; ++i)
            n += (bits_ >> i) & 1;
        return n;
    }

  private:
    static constexpr std::uint16_t Bit(TMsgDlgBtn b) { return static_cast<std::uint16_t>(1u << b); }
    std::uint16_t bits_ = 0;
};

// Modal results of forms.
using TModalResult = std::int32_t;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

// "Warning", "Error", "Information", "Confirm"; empty for the custom kind, which takes the application title.
std::u16string_view MsgDlgCaption(TMsgDlgType type);
// "&Yes", "&No", "OK", ...
std::u16string_view MsgDlgButtonCaption(TMsgDlgBtn button);
// "Yes", "No", "OK", ..., "NoToAll", "YesToAll", "Help".
std::u16string_view MsgDlgButtonName(TMsgDlgBtn button);
// Help and any value outside the kinds give mrNone.
TModalResult MsgDlgModalResult(int button);

}  // namespace tavorin
