// The system's common dialogs and the kit's input query.
#include "editordialogs.h"

#include <commdlg.h>

#include <vector>

#include "app.h"
#include "controls/button.h"
#include "controls/dropshadow.h"
#include "controls/formplacement.h"
#include "controls/label.h"
#include "controls/theme.h"
#include "form.h"
#include "shell.h"

namespace tavorin::win {

namespace {

// Asks the user for file names, colours and short texts, using the system's dialogs and one small
// form built here. Both file dialogs share RunFileDialog, which translates the settings into the
// system's structure. Each function takes its in-out argument as the starting value and writes it
// back only on confirmation, so after a cancel the caller's value is unchanged.
constexpr DWORD kMaxPath = 32768;

// A plain single-line edit of the system.
class TQueryEdit : public TControl {
  public:
    explicit TQueryEdit(TControl& parent) {
        CreateChild(parent, L"EDIT", L"", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    }
    std::wstring Text() const { return WindowText(); }
    // Selects the whole text as well, so that typing replaces it.
    void SetText(const std::wstring& text) {
        ::SetWindowTextW(Handle(), text.c_str());
        ::SendMessageW(Handle(), EM_SETSEL, 0, -1);
    }
};

bool RunFileDialog(HWND owner, const TFileDialogSettings& settings, std::wstring& fileName, bool save) {
    // Zero-filled, and the copy below stops one short of the end, so the name is terminated even
    // when it is cut; wstring::copy adds no terminator itself.
    std::vector<wchar_t> buffer(kMaxPath, L'\0');
    fileName.copy(buffer.data(), std::min<std::size_t>(fileName.size(), kMaxPath - 1));
    // Kept in a local because the structure holds only a pointer, which must stay valid until the
    // dialog closes.
    const std::wstring filter = CommonDialogFilter(settings.filter);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    // Counted from 1, so this preselects the first filter pair.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = kMaxPath;
    ofn.lpstrInitialDir = settings.initialDir.empty() ? nullptr : settings.initialDir.c_str();
    ofn.lpstrTitle = settings.title.empty() ? nullptr : settings.title.c_str();
    ofn.lpstrDefExt = settings.defaultExt.empty() ? nullptr : settings.defaultExt.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING | settings.flags;
    const bool ok = save ? RunSaveFileDialog(ofn) : RunOpenFileDialog(ofn);
    if (!ok)
        return false;
    fileName = buffer.data();
    return true;
}

}  // namespace

// For example "Text|*.txt" becomes Text, NUL, *.txt, NUL, NUL. An empty filter stays empty, which
// RunFileDialog passes on as null.
std::wstring CommonDialogFilter(const std::wstring& filter) {
    if (filter.empty())
        return {};
    std::wstring result = filter;
    for (wchar_t& c : result)
        if (c == L'|')
            c = L'\0';
    result.push_back(L'\0');
    result.push_back(L'\0');
    return result;
}

bool TSystemDialogs::OpenFile(HWND owner, const TFileDialogSettings& settings, std::wstring& fileName) {
    return RunFileDialog(owner, settings, fileName, false);
}

bool TSystemDialogs::SaveFile(HWND owner, const TFileDialogSettings& settings, std::wstring& fileName) {
    return RunFileDialog(owner, settings, fileName, true);
}

bool TSystemDialogs::InputQuery(const std::wstring& caption, const std::wstring& prompt, std::wstring& value) {
    return ShowInputQuery(caption, prompt, value);
}

bool TSystemDialogs::PickColor(HWND owner, COLORREF& color) {
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = owner;
    // CC_RGBINIT makes the dialog open on this colour.
    cc.rgbResult = color;
    // A member array, so custom colours mixed in one call are offered again in the next one on the
    // same object.
    cc.lpCustColors = customColors_;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP | CC_SOLIDCOLOR | CC_ANYCOLOR;
    if (!::ChooseColorW(&cc))
        return false;
    color = cc.rgbResult;
    return true;
}

// Runs a fixed-size modal form with one edit field. The text comes back as typed; checking it is
// the caller's task. The controls are declared after the form and are therefore destroyed before
// it.
bool ShowInputQuery(const std::wstring& caption, const std::wstring& prompt, std::wstring& value) {
    TForm form;
    TForm::Options o;
    o.caption = caption;
    o.border = TBorderStyle::bsDialog;
    o.minimizeBox = false;
    o.maximizeBox = false;
    o.clientWidth = 260;
    o.clientHeight = 97;
    o.className = L"TInputQueryForm";
    o.dialogKeys = true;
    o.classStyle |= DropShadowClassStyle();
    form.Create(o);

    TZorvoLabel label(form);
    label.SetBounds(8, 8, 244, 16);
    label.SetCaption(prompt);
    ::SetWindowTextW(label.Handle(), prompt.c_str());  // the label draws itself; the text is for screen readers
    TQueryEdit edit(form);
    edit.SetBounds(8, 28, 244, 22);
    TButton ok(form);
    ok.SetCaption(L"OK");
    ok.SetDefault(true);
    ok.SetModalResult(mrOk);
    ok.SetBounds(96, 62, 75, 25);
    TButton cancel(form);
    cancel.SetCaption(L"Cancel");
    cancel.SetCancel(true);
    cancel.SetModalResult(mrCancel);
    cancel.SetBounds(177, 62, 75, 25);
    TZorvoTheme(form).Loaded();
    edit.SetText(value);
    form.SetActiveControl(&edit);

    // Any result other than OK, closing the window included, counts as a cancel.
    if (ShowModalAtCursor(form) != mrOk)
        return false;
    value = edit.Text();
    return true;
}

}  // namespace tavorin::win
