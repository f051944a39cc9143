// The dialogs the style editor asks: file names, numbers and colours. The form holds them through this interface
// so that a scripted set can answer in tests.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <string>

namespace tavorin::win {

struct TFileDialogSettings {
    std::wstring name;        // the dialog's component name, "oskin" and the like
    std::wstring title;       // empty: the system's title
    std::wstring filter;      // pairs "description|patterns" joined by "|"
    std::wstring defaultExt;  // without the dot
    std::wstring initialDir;  // empty: the system's choice
    DWORD flags = 0;          // OFN_ flags beyond the explorer look
};

class TEditorDialogs {
  public:
    virtual ~TEditorDialogs() = default;
    // True when confirmed; fileName then holds the full path.
    virtual bool OpenFile(HWND owner, const TFileDialogSettings& settings, std::wstring& fileName) = 0;
    virtual bool SaveFile(HWND owner, const TFileDialogSettings& settings, std::wstring& fileName) = 0;
    // A caption, a prompt and an edit field pre-filled with value; true with OK, value then holds the text.
    virtual bool InputQuery(const std::wstring& caption, const std::wstring& prompt, std::wstring& value) = 0;
    // The colour dialog opened fully, with help button, solid and any colours; color in and out.
    virtual bool PickColor(HWND owner, COLORREF& color) = 0;
};

// The system's common dialogs and the kit's input query.
class TSystemDialogs : public TEditorDialogs {
  public:
    bool OpenFile(HWND owner, const TFileDialogSettings& settings, std::wstring& fileName) override;
    bool SaveFile(HWND owner, const TFileDialogSettings& settings, std::wstring& fileName) override;
    bool InputQuery(const std::wstring& caption, const std::wstring& prompt, std::wstring& value) override;
    bool PickColor(HWND owner, COLORREF& color) override;

  private:
    COLORREF customColors_[16] = {};
};

// The input-query form of the kit: caption, prompt, edit, OK and Cancel; centred on the cursor.
bool ShowInputQuery(const std::wstring& caption, const std::wstring& prompt, std::wstring& value);

// The filter as the common dialogs take it: "|" turned into NUL, ended by two NULs.
std::wstring CommonDialogFilter(const std::wstring& filter);

}  // namespace tavorin::win
