// The clock face's arithmetic: hand angles, the projection box, the hand meshes, the rainbow tint of the
// background and the layout and picker rule of the date/time bar.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/datetime.h"
#include "controls/kitgeometry.h"
#include "geo/compiledobj.h"
#include "geo/glcolor4.h"
#include "geo/rgbbuffer.h"

namespace tavorin {

// Degrees counter-clockwise from +x (12 o'clock is 90). Hour and minute move continuously; the second hand
// stands on whole seconds, rounded half to even.
struct THandAngles {
    double Hour = 90;
    double Minute = 90;
    double Second = 90;
};
THandAngles HandAngles(TDateTime dateTime);

// The orthographic box in hand units: the pivot is the origin, y points up, one unit is needleSize pixels.
struct TProjectionBox {
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
    double Top = 0;
};
TProjectionBox ProjectionBox(int centerX, int centerY, int needleSize, int width, int height);

// The eight meshes of the face: hands 0..3 (hour, minute, second, knob), shadows 4..6 and the ring 7.
enum THandMesh { hmHour, hmMinute, hmSecond, hmKnob, hmHourShadow, hmMinuteShadow, hmSecondShadow, hmRing };
constexpr int kFaceMeshCount = 8;
using TFaceMeshes = std::array<TCompiledObj, kFaceMeshCount>;

// Surfaces F(u, v) in hand units, u across and v along the hand.
TPoint3D HourHandPoint(double u, double v);
TPoint3D MinuteHandPoint(double u, double v);
TPoint3D SecondHandPoint(double u, double v);
TPoint3D KnobPoint(double u, double v);

// Rebuilds all eight meshes; the process-wide GeoTransform is identity meanwhile and restored afterwards.
void BuildFaceMeshes(TFaceMeshes& meshes,
                     const TGLColor4& hourMinColor,
                     const TGLColor4& secondColor,
                     const TGLColor4& centerColor);

// 512 entries: hues 0..255/256 at full saturation and half lightness, then the same again, so that an index plus
// a phase (each below 256) never wraps.
using TRainbowPalette = std::array<TRGBByte, 512>;
const TRainbowPalette& RainbowPalette();

// Palette index (0..255) of every pixel of a picture of pictureWidth x pictureHeight, rows bottom-up, anchored at
// the window's bottom-left corner: a wavy spiral around the pivot. Empty for an empty picture or a needle size
// below 1.
std::vector<std::int32_t> RainbowIndexMap(int pictureWidth,
                                          int pictureHeight,
                                          int centerX,
                                          int centerY,
                                          int needleSize,
                                          int windowHeight);

// The palette's share in the blend at a level of 0..511: 0 at 0, about a quarter at 255/256, 0 again at 511.
double RainbowTint(int level);

// Each channel = round((1 - a) * plain + a * palette[index + phase]); phase is normalised to 0..255 and the
// level to 0..511. The result has the size of plain; a map that does not match leaves the picture untinted.
void ApplyRainbow(const TRGBByteArray& plain,
                  const std::vector<std::int32_t>& indexMap,
                  int phase,
                  int level,
                  TRGBByteArray& result);

// The host's animation step: the phase runs backwards, the level moves on every third phase.
void NextRainbowState(int& phase, int& level);

// The date/time bar's children for a bar of width x height, in the bar's client coordinates.
struct TAdjustLayout {
    TIntRect TimePicker;
    TIntRect DatePicker;
    TIntRect Button;
};
TAdjustLayout AdjustLayout(int width, int height);

// The value after a picker change: the date picker's day with the time picker's time of day.
TDateTime PickerDateTime(TDateTime datePicker, TDateTime timePicker);

}  // namespace tavorin
