// The style editor's window: the clock being edited over a checkerboard, and the menu that edits it.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include "clock/clock.h"
#include "editorcommands.h"
#include "editordialogs.h"
#include "form.h"
#include "handles.h"
#include "timer.h"

namespace tavorin::win {

class TClockStyleForm : public TForm {
  public:
    // The dialogs stay the caller's; they must outlive the form.
    explicit TClockStyleForm(TEditorDialogs& dialogs);
    ~TClockStyleForm() override;

    TClock& Clock1() { return *FClock1; }
    HMENU MainMenu1() const { return FMainMenu1.get(); }
    TTimer& Timer1() { return FTimer1; }

    // Menu captions and colour swatches brought in line with the clock.
    void RefreshMenu();
    // Runs the menu item's action, as choosing it does; the window then wraps the clock again.
    void ExecuteCommand(UINT id);

    // The file dialogs, as the handlers hand them to the dialogs.
    TFileDialogSettings Opic1, oskin, sskin, Oshape, Sshape, sFace;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void CreateMainMenu();
    void SetupDialogs();
    void PaintCheckerboard(HDC dc);
    // The client area wraps the clock.
    void AutoSize();
    void RunCommand(UINT id);
    void SetSwatch(UINT id, const tavorin::TGLColor4& color, UniqueBitmap& keep);
    void SetCaptionOf(UINT id, const std::wstring& caption);

    void LoadskinClick();
    void SaveskinClick();
    // Asks for a number; false when cancelled. A text that is not an integer throws EConvertError.
    bool QueryNumber(const std::wstring& caption, const std::wstring& initial, std::int32_t& value);
    void SizeClick(bool width);
    void CenterClick(bool x);
    void NeedleSizeClick();
    void ColorClick(UINT id);
    void LoadBackgroundPictureClick();
    void CopyBackgroundPictureClick();
    void SaveClockFace(bool needleCircleOnly);
    void LoadShapeClick();
    void SaveShapeClick();
    void AutodetectClick();
    void CopyShapeClick();
    void PredefinedShapeClick(UINT id);
    void CropClick();
    void Timer1Timer();
    void AfterGeometryChange();

    TEditorDialogs& FDialogs;
    std::unique_ptr<TClock> FClock1;
    UniqueMenu FMainMenu1;
    UniqueBitmap FHourMinSwatch, FSecondSwatch, FCenterSwatch;
    TTimer FTimer1;
};

}  // namespace tavorin::win
