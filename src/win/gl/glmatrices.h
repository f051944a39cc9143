// Projection helpers: window <-> object coordinates, the pixel projection and saving the two matrices.
#pragma once

#include <array>

#include "geo/point3d.h"

namespace tavorin::win {

// Both matrices and the matrix mode that was active when they were read.
struct TGLMatrices {
    std::array<double, 16> Projection{};
    std::array<double, 16> ModelView{};
    int MatrixMode = 0;
};

// Object to window coordinates and back with the current matrices and viewport (gluProject / gluUnProject).
TPoint3D ProjectPoint(const TPoint3D& object);
TPoint3D UnprojectPoint(const TPoint3D& window);
// Identity in both matrices, then an orthographic box over the viewport so that object units are window pixels.
void SetPixelProjection();
void ResetMatrices();
TGLMatrices GetMatrices();
// Loads both matrices back and restores the mode that was active when they were read.
void SetMatrices(const TGLMatrices& matrices);
// Copies a rectangle of window pixels (left and top its lower-left corner, right and bottom its upper-right one)
// from the back buffer to the front buffer; the back buffer is selected for drawing again on every path.
void CopyBackToFront(int left, int top, int right, int bottom);

}  // namespace tavorin::win
