// Base of the kit's controls and forms: bounds, parent, font, colour, cursor, hint, focus, click and accelerators.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "controls/colors.h"
#include "controls/dpi.h"
#include "controls/font.h"
#include "controls/kitgeometry.h"
#include "controls/screen.h"
#include "controls/shortcut.h"
#include "handles.h"
#include "window.h"

namespace tavorin::win {

class TForm;

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

class TControl : public TWindow {
  public:
    TControl();
    ~TControl() override;

    const std::wstring& Name() const { return name_; }
    void SetName(const std::wstring& name) { name_ = name; }

    // Positions and sizes of child controls are design units: values written for 96 pixels per inch, scaled by
    // the window's resolution when the control scales (a control scales when its parent does; forms choose).
    // Top-level windows are placed in screen pixels. Painting and system messages work in pixels.
    // In the parent's client coordinates (the screen's for top-level windows).
    RECT BoundsRect() const;
    int Left() const { return BoundsRect().left; }
    int Top() const { return BoundsRect().top; }
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    int ClientWidth() const;
    int ClientHeight() const;
    // The same in the window's pixels.
    RECT PixelBoundsRect() const;
    void SetPixelBounds(int left, int top, int width, int height);

    // The resolution of the window (the screen's before it exists).
    int PixelsPerInch() const { return dpi_; }
    // The scale design units go through: the window's resolution, or 96 when the control does not scale.
    TDpi Dpi() const { return TDpi(scaled_ ? dpi_ : kDesignDpi); }
    // A design length in this control's pixels (spacing, borders and picture sizes of painting code).
    int ScaleValue(int v) const { return Dpi().Scale(v); }
    bool ScalesWithDpi() const { return scaled_; }
    // Switches scaling for this control and every kit control inside it; bounds keep their design values.
    void SetScalesWithDpi(bool on);

    // The kit control whose window holds this one; null for top-level windows and foreign parents.
    TControl* Parent() const;
    HWND ParentHandle() const;
    // Moves the window into another parent (kept at its position in the new parent's coordinates).
    virtual void SetParent(TControl& parent);

    bool Enabled() const;
    virtual void SetEnabled(bool enabled);
    bool Visible() const;
    virtual void SetVisible(bool visible);
    bool TabStop() const;
    void SetTabStop(bool on);
    bool Focused() const;
    // The control and every window above it are visible and enabled.
    bool CanFocus() const;
    void SetFocus();

    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    // Controls without a font or colour of their own answer false; the theme skips those.
    virtual bool HasFont() const { return true; }
    virtual bool HasColor() const { return true; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool on);
    // With ParentColor the colour is the parent's.
    TColor Color() const;
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }
    const std::wstring& Hint() const { return hint_; }
    void SetHint(const std::wstring& hint) { hint_ = hint; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool on) { showHint_ = on; }
    // The shortcut of the action behind the control, shown in its hint when the application asks for it.
    TShortCut ActionShortCut() const { return actionShortCut_; }
    void SetActionShortCut(TShortCut s) { actionShortCut_ = s; }

    TBiDiMode BiDiMode() const { return biDiMode_; }
    void SetBiDiMode(TBiDiMode mode);
    bool UseRightToLeftReading() const { return biDiMode_ != bdLeftToRight; }
    bool UseRightToLeftAlignment() const { return biDiMode_ == bdRightToLeft; }

    // Runs OnClick.
    virtual void Click();
    std::function<void(TControl& sender)> OnClick;
    // An accelerator key reached the form: true when this control answered it.
    virtual bool DialogChar(wchar_t key) { return false; }

    void Invalidate();

    // Calls the watcher's Notification when this control goes away.
    void FreeNotification(TControl* watcher);
    void RemoveFreeNotification(TControl* watcher);

    // The kit form holding this control, or null.
    TForm* ParentForm() const;

    // Every kit control in the window's tree below it, in creation order of the system's enumeration.
    static std::vector<TControl*> ControlsInside(HWND root);

  protected:
    // Creates a window of a system class (or a kit class registered before) as a child of parent.
    void CreateChild(TControl& parent,
                     const wchar_t* className,
                     const std::wstring& text,
                     DWORD style,
                     DWORD exStyle = 0);
    // Registers the kit class and creates a child window of it; its cursor is the program's arrow unless the
    // control chose one before.
    void CreateCustomChild(TControl& parent, const WindowClass& cls, DWORD style, DWORD exStyle = 0);

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    // WM_CTLCOLOR* that the parent received from this control: text and background in the control's font colour
    // and colour. False leaves the system's colours.
    virtual bool CtlColor(HDC dc, LRESULT& brush);
    virtual bool AnswersCtlColor() const { return true; }
    HBRUSH ColorBrush();
    // The answer to WM_ERASEBKGND of a control that fills its whole client area with its colour.
    LRESULT EraseWithColor(HDC dc);

    virtual void FontChanged();
    virtual void ColorChanged() { Invalidate(); }
    virtual void BiDiModeChanged() {}
    // The window moved or was resized.
    virtual void BoundsChanged() {}
    // The scale changed (another resolution, or scaling switched); bounds and font are already the new ones.
    // Controls re-make what they measured in pixels: columns, item heights, pictures.
    virtual void ScaleChanged(TDpi previous) {}
    // Takes the resolution of the new window and the parent's scaling; called once the window exists.
    void InitDpi(bool scaled);
    // Moves every kit control of this window tree (this one included) from one scale to another, keeping
    // their design bounds: the body of WM_DPICHANGED and of SetScalesWithDpi.
    void Rescale(int newDpi, bool scaled);
    virtual void Notification(TControl* removed) {}

  private:
    void FontPropertyChanged();
    void FontChangedFromParent(const TFont& font);
    void ParentColorChanged();
    void AdoptParent(TControl& parent);
    void UpdateFontDpi();

    std::wstring name_;
    TFont font_;
    bool parentFont_ = true;
    bool fontFromParent_ = false;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    TCursor cursor_ = crDefault;
    std::wstring hint_;
    bool showHint_ = false;
    TShortCut actionShortCut_ = scNone;
    int dpi_ = kDesignDpi;
    bool scaled_ = true;
    TBiDiMode biDiMode_ = bdLeftToRight;
    UniqueBrush brush_;
    COLORREF brushColor_ = CLR_INVALID;
    std::vector<TControl*> watchers_;
    std::vector<TControl*> watching_;
};

// Walks the kit controls of a window tree.
template <typename Fn>
void ForEachControl(HWND root, Fn fn) {
    for (TControl* c : TControl::ControlsInside(root))
        fn(*c);
}

}  // namespace tavorin::win
