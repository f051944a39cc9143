// A windowless-looking button made only of pictures: up, down, their highlights and disabled.
#pragma once
#include <windows.h>
#include "controls/control.h"
#include "pictures/pictureman.h"

namespace tavorin::win {

class TPicBtn : public TControl {
  public:
    explicit TPicBtn(TControl& parent);
    ~TPicBtn() override;

    TPictureMan& PicUp() { return picUp_; }
    TPictureMan& PicDown() { return picDown_; }
    TPictureMan& PicUpHighLight() { return picUpHighLight_; }
    TPictureMan& PicDownHighLight() { return picDownHighLight_; }
    TPictureMan& PicDisable() { return picDisable_; }
    bool Up() const { return up_; }

    // The holder painted now: disabled, else up or down, each highlighted while the cursor is inside.
    const TPictureMan& ShownPicture() const;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool HasColor() const override { return false; }

  private:
    void Paint(HDC dc);

    TPictureMan picUp_, picDown_, picUpHighLight_, picDownHighLight_, picDisable_;
    bool up_ = true;
    bool tracking_ = false;
};

}  // namespace tavorin::win
