// The four pictures of a kit button (up, disabled, down, exclusive) and the interface that hands them out.
#pragma once
#include <windows.h>
#include <array>
#include <functional>
#include <memory>
#include "controls/glyphchoice.h"
#include "pictures/pictureman.h"

namespace tavorin::win {

class TPictureGlyph {
  public:
    TPictureGlyph();
    TPictureGlyph(const TPictureGlyph&) = delete;
    TPictureGlyph& operator=(const TPictureGlyph&) = delete;

    // Index 0 up, 1 disabled, 2 down, 3 exclusive; each holder is transparent.
    TPictureMan& Holder(int index) { return *holders_[index]; }
    const TPictureMan& Holder(int index) const { return *holders_[index]; }
    // The greatest width and height of the four pictures; 0 when all are empty.
    int Width() const;
    int Height() const;
    // The holder shown in a state.
    const TPictureMan& ForState(TButtonState state) const;

    std::function<void(TPictureGlyph& sender)> OnChange;
    // Loads the pictures again for a resolution (the window moved to a monitor of another one); empty when they
    // were not loaded by name.
    std::function<void(int dpi)> Reload;

  private:
    std::array<std::unique_ptr<TPictureMan>, 4> holders_;
};

// A control that shows a picture glyph; the shared button drawing finds the pictures through it. Its interface
// identity, as other components ask for it, is kPictureGlyphOwnerId.
class IPictureGlyphOwner {
  public:
    virtual ~IPictureGlyphOwner() = default;
    virtual TPictureGlyph& PictureGlyph() = 0;
};
inline constexpr GUID kPictureGlyphOwnerId = {0x81B1BB54,
                                              0x64BF,
                                              0x46C5,
                                              {0x8F, 0x0D, 0xFC, 0x8A, 0xB9, 0xD4, 0xD5, 0x57}};

}  // namespace tavorin::win
