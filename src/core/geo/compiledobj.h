// TCompiledObj: a mesh of lit triangle strips and outline lines, built once through GeoTransform.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "geo/geomatrix.h"
#include "geo/globj.h"
#include "geo/material.h"
#include "geo/point3d.h"

namespace tavorin {

// Part kinds; 1 to 3 are outline kinds, drawn in the second pass (1 draws nothing).
constexpr std::uint32_t kPartLoop = 2;
constexpr std::uint32_t kPartEdgePair = 3;
constexpr std::uint32_t kPartStrip = 5;

inline bool IsOutlineKind(std::uint32_t kind) {
    return kind >= 1 && kind <= 3;
}

struct TCompiledPart {
    std::uint32_t Kind = 0;
    TGLMaterial Material{};
    TPolyPoint RowA;
    TPolyPoint RowB;  // empty for a loop
    TPolyPoint NormalsA;
    TPolyPoint NormalsB;
};

// F(u, v): u in 0..1 across, v in 0..1 along the surface.
using TSurfaceFunction = std::function<TPoint3D(double u, double v)>;

class TCompiledObj : public T_GLObj {
  public:
    int PartCount() const { return FPartCount; }
    // Parts added at the end start empty; a count below zero counts as zero.
    virtual void SetPartCount(int count);
    const TCompiledPart& Part(int index) const;

    // Each builder stores its rows through GeoTransform; rows are cut to the shorter length and fewer than two
    // points leave the part without geometry. The index must be below PartCount (std::out_of_range otherwise).
    void AddStrip(int index, const TGLMaterial& material, const TPolyPoint& first, const TPolyPoint& second);
    void AddEdgePair(int index, const TGLMaterial& material, const TPolyPoint& first, const TPolyPoint& second);
    void AddLoop(int index, const TGLMaterial& material, const TPolyPoint& row);
    // rows strips at first .. first + rows - 1, each from columns + 1 points; row A of a strip is the earlier row.
    void AddSurface(int first, int rows, const TSurfaceFunction& surface, const TGLMaterial& material, int columns);

    void Append(const TCompiledObj& other);
    void Assign(const TCompiledObj& other);
    void AppendTransformed(const TCompiledObj& other, const TGeoMatrix& matrix);
    void Transform(const TGeoMatrix& matrix);

  protected:
    virtual void ResizeParts();
    TCompiledPart& MutablePart(int index);

  private:
    int FPartCount = 0;
    std::vector<TCompiledPart> FParts;
};

}  // namespace tavorin
