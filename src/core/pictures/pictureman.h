// The picture holder of clock styles and picture buttons: owns one picture, its transparency and its block format.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/stream.h"
#include "pictures/picture.h"
#include "pictures/picturecanvas.h"

namespace tavorin {

class TPictureMan {
  public:
    TPictureMan();
    TPictureMan(const TPictureMan&) = delete;
    TPictureMan& operator=(const TPictureMan&) = delete;

    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }

    // True when there is no graphic or the graphic reports itself empty.
    bool IsEmpty() const;
    std::int32_t Width() const { return FPicture.Width(); }
    std::int32_t Height() const { return FPicture.Height(); }
    void Assign(const TPicture& source) { FPicture.Assign(source); }
    // Nothing when empty.
    void Draw(TPictureCanvas& canvas, std::int32_t x, std::int32_t y) const;

    bool Transparent() const { return FTransparent; }
    // A change is stored and re-applied as on a picture change (which fires OnPictureChange).
    void SetTransparent(bool value);

    // The picture block: a kind byte and, unless 0, the graphic's data as a sized block. A graphic of no known
    // class is stored as a 32-bit bitmap of what it shows.
    void WriteToStream(TStream& stream) const;
    // Empties the picture first; a failure leaves it empty and throws the stream's or the codec's error.
    void ReadFromStream(TStream& stream);
    // The graphic of a picture block, decoded whole; null for an empty block. Throws as ReadFromStream.
    static std::unique_ptr<TGraphic> ReadGraphic(TStream& stream);
    // Takes the graphic as the picture; null empties it.
    void SetGraphic(std::unique_ptr<TGraphic> graphic);

    std::function<void(TPictureMan& sender)> OnPictureChange;

  private:
    void PictureChanged();

    TPicture FPicture;
    bool FTransparent = false;
};

}  // namespace tavorin
