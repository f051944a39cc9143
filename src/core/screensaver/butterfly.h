// TButterfly: a body and two wing pairs in six poses of wing beat, and the flight path between two points.
#pragma once

#include <array>
#include <memory>

#include "geo/compiledobj.h"
#include "geo/material.h"
#include "geo/point3d.h"

namespace tavorin {

constexpr int kButterflyPoses = 6;

class TButterfly {
  public:
    // true: orange with yellow bands; false: pink with white bands. The meshes are built in the butterfly's own
    // frame (head at the origin, body along -z), whatever GeoTransform holds.
    explicit TButterfly(bool kind);
    TButterfly(const TButterfly&) = delete;
    TButterfly& operator=(const TButterfly&) = delete;

    // Straight from start to target at 30 frames per unit, then turning on the spot towards the next leg
    // (20 frames per half turn). Replaces the whole path.
    void SetPath(const TPoint3D& start, const TPoint3D& target, const TPoint3D& next);

    // Pose 1 (wings raised 45°) .. 6 (wings spread level); indexes outside are clamped.
    const TCompiledObj& Pose(int index) const;
    TCompiledObj& Pose(int index);
    bool Kind() const { return FKind; }
    double Radius() const { return FRadius; }
    const TPolyPoint& PathPos() const { return FPathPos; }
    const TPolyPoint& PathDir() const { return FPathDir; }
    const TGLMaterial& BodyMaterial() const { return FBodyMaterial; }
    const TGLMaterial& StripeMaterial() const { return FStripeMaterial; }

  private:
    std::unique_ptr<TCompiledObj> BuildBody() const;
    std::unique_ptr<TCompiledObj> BuildWing(double trailingAmplitude) const;

    bool FKind;
    TGLMaterial FBodyMaterial;
    TGLMaterial FStripeMaterial;
    std::array<std::unique_ptr<TCompiledObj>, kButterflyPoses> FPoses;
    TPolyPoint FPathPos;
    TPolyPoint FPathDir;
    // The largest distance of any vertex of any pose from the origin.
    double FRadius = 0;
};

}  // namespace tavorin
