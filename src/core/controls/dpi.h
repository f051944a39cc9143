// Sizes designed at 96 pixels per inch, turned into the pixels of a display with another resolution.
#pragma once

#include <cstdint>

#include "controls/kitgeometry.h"

namespace tavorin {

// The resolution every designed size and position is written for.
constexpr int kDesignDpi = 96;

// value * dpi / 96, halves away from zero (as MulDiv rounds), so a design value and its negative scale alike.
// A resolution of 0 or less counts as 96.
std::int32_t ScaleForDpi(std::int32_t value, int dpi);
// The inverse: a pixel value at dpi back to design units. For dpi >= 96 it gives back every design value exactly.
std::int32_t UnscaleForDpi(std::int32_t value, int dpi);
// From one resolution to another (a window moved between displays).
std::int32_t RescaleDpi(std::int32_t value, int fromDpi, int toDpi);

TIntRect ScaleForDpi(const TIntRect& r, int dpi);
TIntSize ScaleForDpi(const TIntSize& s, int dpi);

// One window's resolution, for code that scales many values.
class TDpi {
  public:
    explicit TDpi(int dpi = kDesignDpi) : dpi_(dpi > 0 ? dpi : kDesignDpi) {}
    int Value() const { return dpi_; }
    bool IsDesign() const { return dpi_ == kDesignDpi; }
    std::int32_t Scale(std::int32_t v) const { return ScaleForDpi(v, dpi_); }
    std::int32_t Unscale(std::int32_t v) const { return UnscaleForDpi(v, dpi_); }
    TIntRect Scale(const TIntRect& r) const { return ScaleForDpi(r, dpi_); }
    TIntSize Scale(const TIntSize& s) const { return ScaleForDpi(s, dpi_); }
    friend bool operator==(const TDpi&, const TDpi&) = default;

  private:
    int dpi_;
};

}  // namespace tavorin
