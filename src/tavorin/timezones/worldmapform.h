// The world map window: a large picture of the time zones in a scroll box, dragged around with the mouse. It is
// for looking only.
#pragma once
#include <memory>
#include "clock/cursors.h"
#include "controls/control.h"
#include "form.h"
#include "handles.h"
#include "pictures/rgbaimage.h"

namespace tavorin {

// The program's drag cursor number.
constexpr win::TCursor crMoveCursor = win::crMoveCursor;

// Installs the move cursor as cursor 100 unless it is installed already (start-up does it with the other cursors).
void LoadMoveCursor();

// A scroll box showing one picture at its own size, with tracking scroll bars; the left button drags the picture
// so that it follows the hand.
class TMapScrollBox : public win::TControl {
  public:
    explicit TMapScrollBox(win::TControl& parent);
    ~TMapScrollBox() override;

    void SetPicture(const TRGBAImage& image);
    SIZE PictureSize() const { return {pictureWidth_, pictureHeight_}; }

    int HorzPosition() const { return pos_[0]; }
    int VertPosition() const { return pos_[1]; }
    // Clamped to 0 .. picture size - client size.
    void SetHorzPosition(int position) { ScrollTo(0, position); }
    void SetVertPosition(int position) { ScrollTo(1, position); }
    int MaxPosition(int bar) const;
    bool Dragging() const { return dragging_; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool HasFont() const override { return false; }

  private:
    void ScrollTo(int bar, int position);
    void UpdateScrollBars();
    void OnScroll(int bar, WORD request);
    void Paint();
    void BeginDrag();
    void DragTo();

    win::UniqueBitmap bitmap_;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    int pos_[2] = {0, 0};
    bool dragging_ = false;
    POINT dragCursor_{};
    int dragPos_[2] = {0, 0};
};

class TWorldMapForm : public win::TForm {
  public:
    TWorldMapForm();
    ~TWorldMapForm() override { DestroyHandle(); }
    TMapScrollBox& ScrollBox() { return *FSScrollBox1; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    std::unique_ptr<TMapScrollBox> FSScrollBox1;
};

// Shows the map window modally; closing it frees it.
void ShowWorldMap();
// The open map window, or null (for tests and for not opening a second one).
TWorldMapForm* OpenWorldMap();

}  // namespace tavorin
