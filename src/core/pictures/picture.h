// The picture container: holds at most one graphic of any class and tells its owner when it changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "pictures/graphic.h"

namespace tavorin {

class TPicture {
  public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Null when the picture holds nothing.
    TGraphic* Graphic() const { return FGraphic.get(); }
    // Takes the graphic (null empties the picture) and fires OnChange.
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // Copies the other picture's graphic and fires OnChange.
    void Assign(const TPicture& source);
    // Drops the graphic and fires OnChange.
    void Clear() { SetGraphic(nullptr); }
    // Loads data of any recognised format (as read from a picture file); on error the picture is unchanged.
    void LoadFromBytes(std::span<const std::uint8_t> bytes);

    std::int32_t Width() const { return FGraphic ? FGraphic->Width() : 0; }
    std::int32_t Height() const { return FGraphic ? FGraphic->Height() : 0; }

    std::function<void(TPicture& sender)> OnChange;

  private:
    std::unique_ptr<TGraphic> FGraphic;
};

}  // namespace tavorin
