// Tables of the message dialog kinds and buttons.
#include "controls/msgdlgkinds.h"

namespace tavorin {
namespace {

// Looks up captions, names and modal results for message dialogs, with the button data in one
// constant table and the dialog titles in a switch.
struct ButtonInfo {
    std::u16string_view caption;
    std::u16string_view name;
    TModalResult result;
};

// Entries are found by position, so their order must match the values of TMsgDlgBtn. A missing
// last entry would still compile and give empty texts.
constexpr ButtonInfo kButtons[kMsgDlgBtnCount] = {
    {u"&Yes", u"Yes", mrYes},
    {u"&No", u"No", mrNo},
    {u"OK", u"OK", mrOk},
    {u"Cancel", u"Cancel", mrCancel},
    {u"&Abort", u"Abort", mrAbort},
    {u"&Retry", u"Retry", mrRetry},
    {u"&Ignore", u"Ignore", mrIgnore},
    {u"&All", u"All", mrAll},
    {u"N&o to All", u"NoToAll", mrNoToAll},
    {u"Yes to &All", u"YesToAll", mrYesToAll},
    {u"&Help", u"Help", mrNone},
};

}  // namespace

std::u16string_view MsgDlgCaption(TMsgDlgType type) {
    switch (type) {
        case mtWarning:
            return u"Warning";
        case mtError:
            return u"Error";
        case mtInformation:
            return u"Information";
        case mtConfirmation:
            return u"Confirm";
        default:
            return {};
    }
}

std::u16string_view MsgDlgButtonCaption(TMsgDlgBtn button) {
    // There is no range test here, so button must be below kMsgDlgBtnCount.
    return kButtons[button].caption;
}

std::u16string_view MsgDlgButtonName(TMsgDlgBtn button) {
    return kButtons[button].name;
}

TModalResult MsgDlgModalResult(int button) {
    // A plain int may lie outside the table, so it is tested before indexing; such a value gives
    // mrNone, the same result as Help.
    if (button < 0 || button >= kMsgDlgBtnCount)
        return mrNone;
    return kButtons[button].result;
}

}  // namespace tavorin
