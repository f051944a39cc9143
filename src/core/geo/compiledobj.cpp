// Mesh builders: rows through GeoTransform, and the normal rules of strips, edge pairs and loops.
#include "geo/compiledobj.h"

#include <algorithm>
#include <stdexcept>

namespace tavorin {

namespace {

constexpr double kTinyNormal = 1e-6;

// Cross products are stored without normalising, so the bound is absolute: the length is twice the
// triangle's area.
bool IsTiny(const TPoint3D& n) {
    return VectorLength(n) < kTinyNormal;
}

// Copies the common length of both rows through GeoTransform; false (and empty rows) below two points.
bool StoreRows(TCompiledPart& part, const TPolyPoint& first, const TPolyPoint* second) {
    const std::size_t n = second ? std::min(first.size(), second->size()) : first.size();
    // Cleared before the length test, so that refilling a part with too few points leaves nothing
    // of its earlier geometry.
    part.RowA.clear();
    part.RowB.clear();
    part.NormalsA.clear();
    part.NormalsB.clear();
    if (n < 2)
        return false;
    part.RowA.resize(n);
    // The matrix in force at this call is baked into the points; a later change of GeoTransform
    // does not move them.
    for (std::size_t i = 0; i < n; ++i)
        part.RowA[i] = TransformPoint(GeoTransform, first[i]);
    if (second) {
        part.RowB.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            part.RowB[i] = TransformPoint(GeoTransform, (*second)[i]);
    }
    return true;
}

}  // namespace

void TCompiledObj::SetPartCount(int count) {
    count = std::max(count, 0);
    if (count == FPartCount)
        return;
    FPartCount = count;
    // The count is set first because ResizeParts reads it. The call is virtual, so a derived class
    // can follow each change of the count.
    ResizeParts();
}

void TCompiledObj::ResizeParts() {
    FParts.resize(static_cast<std::size_t>(FPartCount));
}

// The reference holds until the part count next changes, as resizing may move the parts in memory.
const TCompiledPart& TCompiledObj::Part(int index) const {
    if (index < 0 || index >= FPartCount)
        throw std::out_of_range("TCompiledObj: part index beyond the part count");
    return FParts[static_cast<std::size_t>(index)];
}

TCompiledPart& TCompiledObj::MutablePart(int index) {
    if (index < 0 || index >= FPartCount)
        throw std::out_of_range("TCompiledObj: part index beyond the part count");
    return FParts[static_cast<std::size_t>(index)];
}

void TCompiledObj::AddStrip(int index, const TGLMaterial& material, const TPolyPoint& first, const TPolyPoint& second) {
    TCompiledPart& part = MutablePart(index);
    // Kind and material are set even when the rows turn out too short, so the part then has a kind
    // but no points.
    part.Kind = kPartStrip;
    part.Material = material;
    if (!StoreRows(part, first, &second))
        return;
    const TPolyPoint& a = part.RowA;
    const TPolyPoint& b = part.RowB;
    const std::size_t n = a.size();
    TPolyPoint& na = part.NormalsA;
    TPolyPoint& nb = part.NormalsB;
    na.resize(n);
    nb.resize(n);
    // The normal of each triangle, at the vertex that opens it.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Each step i spans two triangles: a[i], b[i], a[i+1] and b[i], b[i+1], a[i+1]. The
        // operands are ordered so that both normals of a flat strip point to the same side.
        na[i] = CrossProduct(b[i] - a[i], a[i + 1] - a[i]);
        nb[i] = CrossProduct(b[i + 1] - b[i], a[i + 1] - b[i + 1]);
    }
    // The first normal has no earlier one to borrow, so at a pole, where a[0] equals b[0], it
    // takes that of the other triangle in its step. Both repairs come before the end normals are
    // copied, so the copies get the repaired values.
    if (IsTiny(na[0]))
        na[0] = nb[0];
    if (IsTiny(nb[n - 2]))
        nb[n - 2] = na[n - 2];
    // The last two vertices open no triangle and repeat the normals before them; n is at least 2
    // here, so n - 2 is valid.
    na[n - 1] = na[n - 2];
    nb[n - 1] = nb[n - 2];
    // Degenerate triangles (a pole, a zero-width tip) borrow the last good normal along the strip.
    TPoint3D last = na[0];
    // Visits the normals in strip order, a[i] then b[i], so that the one borrowed is the nearest
    // before it.
    for (std::size_t i = 0; i < n; ++i) {
        if (IsTiny(na[i]))
            na[i] = last;
        last = na[i];
        if (IsTiny(nb[i]))
            nb[i] = last;
        last = nb[i];
    }
}

void TCompiledObj::AddEdgePair(int index,
                               const TGLMaterial& material,
                               const TPolyPoint& first,
                               const TPolyPoint& second) {
    TCompiledPart& part = MutablePart(index);
    part.Kind = kPartEdgePair;
    part.Material = material;
    if (!StoreRows(part, first, &second))
        return;
    const std::size_t n = part.RowA.size();
    TPoint3D across;
    // Summed over all the point pairs, so that a place where the edges meet does not by itself
    // leave the direction zero.
    for (std::size_t i = 0; i < n; ++i)
        across = across + (second[i] - first[i]);
    // The sum comes from the caller's untransformed points and has to be turned to match the
    // stored rows.
    const TPoint3D d = TransformDirection(GeoTransform, across);
    const TPolyPoint& a = part.RowA;
    const TPolyPoint& b = part.RowB;
    part.NormalsA.resize(n);
    part.NormalsB.resize(n);
    // In the plane of the two edges, at right angles to each edge, away from the other edge.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const TPoint3D sa = a[i + 1] - a[i];
        const TPoint3D sb = b[i + 1] - b[i];
        // The operands are ordered differently for the two rows to get opposite sides. With d =
        // (0, 1, 0) and both edges along (1, 0, 0), A gets (0, -1, 0) and B gets (0, 1, 0).
        part.NormalsA[i] = CrossProduct(CrossProduct(d, sa), sa);
        part.NormalsB[i] = CrossProduct(CrossProduct(sb, d), sb);
    }
    part.NormalsA[n - 1] = part.NormalsA[n - 2];
    part.NormalsB[n - 1] = part.NormalsB[n - 2];
}

void TCompiledObj::AddLoop(int index, const TGLMaterial& material, const TPolyPoint& row) {
    TCompiledPart& part = MutablePart(index);
    part.Kind = kPartLoop;
    part.Material = material;
    if (!StoreRows(part, row, nullptr))
        return;
    // Taken from the stored (transformed) points, so that the normals turn with the loop.
    const TPolyPoint& p = part.RowA;
    const std::size_t n = p.size();
    TPoint3D c;
    for (const TPoint3D& q : p)
        c = c + q;
    c = c * (1.0 / static_cast<double>(n));
    TPoint3D plane;
    // The cross products around the centre add up to the loop's overall normal, so a few collinear
    // points do not spoil it. The modulo closes the loop from the last point to the first.
    for (std::size_t i = 0; i < n; ++i)
        plane = plane + CrossProduct(p[i] - c, p[(i + 1) % n] - c);
    part.NormalsA.resize(n);
    // Lies in the loop's plane at right angles to the edge, pointing outward. Reversing the point
    // order flips both factors, so the direction stays the same.
    for (std::size_t i = 0; i < n; ++i)
        part.NormalsA[i] = CrossProduct(p[(i + 1) % n] - p[i], plane);
}

void TCompiledObj::AddSurface(int first,
                              int rows,
                              const TSurfaceFunction& surface,
                              const TGLMaterial& material,
                              int columns) {
    if (rows <= 0)
        return;
    const int cols = std::max(columns, 0);
    auto evaluate = [&](TPolyPoint& row, double v) {
        // One point more than columns, so that u reaches both 0 and 1. With no columns there is a
        // single point at u = 0, and the strips end up without geometry.
        row.resize(static_cast<std::size_t>(cols) + 1);
        for (int i = 0; i <= cols; ++i)
            row[static_cast<std::size_t>(i)] = surface(cols > 0 ? static_cast<double>(i) / cols : 0.0, v);
    };
    // Two rows, used alternately: each strip joins the previous row (A) to the new one (B).
    TPolyPoint previous, current;
    evaluate(previous, 0);
    for (int r = 1; r <= rows; ++r) {
        evaluate(current, static_cast<double>(r) / rows);
        // The parts must already exist, as AddStrip throws for an index beyond the count. With
        // rows = 4 the strips end at v = 0.25, 0.5, 0.75 and 1.
        AddStrip(first + r - 1, material, previous, current);
        // The new row becomes the next strip's row A without being evaluated again; the old one is
        // overwritten in the next round.
        std::swap(previous, current);
    }
}

void TCompiledObj::Append(const TCompiledObj& other) {
    // Copied first, so that appending an object to itself doubles it.
    const std::vector<TCompiledPart> parts(other.FParts.begin(), other.FParts.begin() + other.FPartCount);
    const int start = FPartCount;
    SetPartCount(start + static_cast<int>(parts.size()));
    std::copy(parts.begin(), parts.end(), FParts.begin() + start);
}

void TCompiledObj::Assign(const TCompiledObj& other) {
    // Without this test, setting the count to 0 would empty the source before it is copied.
    if (&other == this)
        return;
    SetPartCount(0);
    Append(other);
}

void TCompiledObj::AppendTransformed(const TCompiledObj& other, const TGeoMatrix& matrix) {
    // Works on a copy, so that neither the other object nor the parts already held here are
    // transformed.
    TCompiledObj copy;
    copy.Append(other);
    copy.Transform(matrix);
    Append(copy);
}

void TCompiledObj::Transform(const TGeoMatrix& matrix) {
    TGeoTransformSaver saver;
    // The matrix replaces GeoTransform and is not combined with it. The builders read the same
    // variable, hence the saver made before it is overwritten.
    GeoTransform = matrix;
    for (int i = 0; i < FPartCount; ++i) {
        TCompiledPart& part = FParts[static_cast<std::size_t>(i)];
        for (TPolyPoint* row : {&part.RowA, &part.RowB})
            for (TPoint3D& p : *row)
                p = TransformPoint(GeoTransform, p);
        // Normals are directions, not positions, so they go through TransformDirection. They are
        // carried over from the stored ones and not rebuilt from the moved points.
        for (TPolyPoint* normals : {&part.NormalsA, &part.NormalsB})
            for (TPoint3D& n : *normals)
                n = TransformDirection(GeoTransform, n);
    }
}

}  // namespace tavorin
