// Matrix and viewport helpers on top of the bound OpenGL and GLU entry points.
#include "gl/glmatrices.h"

#include "gl/glbuffer.h"
#include "gl/opengl.h"

namespace tavorin::win {

namespace {

// Converts points between object and window coordinates, and saves, replaces and reloads the
// projection and modelview matrices. Everything works on the current context; each conversion
// takes a fresh snapshot of it, so the result depends on the matrices loaded at that moment.
struct TViewState {
    GLdouble modelView[16];
    GLdouble projection[16];
    GLint viewport[4];
    TViewState() {
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
};

}  // namespace

TPoint3D ProjectPoint(const TPoint3D& object) {
    const TViewState v;
    TPoint3D w;
    gluProject(object.x, object.y, object.z, v.modelView, v.projection, v.viewport, &w.x, &w.y, &w.z);
    return w;
}

TPoint3D UnprojectPoint(const TPoint3D& window) {
    const TViewState v;
    TPoint3D o;
    gluUnProject(window.x, window.y, window.z, v.modelView, v.projection, v.viewport, &o.x, &o.y, &o.z);
    return o;
}

void ResetMatrices() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void SetPixelProjection() {
    ResetMatrices();
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix, hence the reset above. A viewport 640 pixels wide
    // spans 639 units here, so callers needing an exact pixel go through UnprojectPoint.
    glOrtho(vp[0], vp[0] + vp[2] - 1, vp[1], vp[1] + vp[3] - 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
}

TGLMatrices GetMatrices() {
    TGLMatrices m;
    glGetDoublev(GL_PROJECTION_MATRIX, m.Projection.data());
    glGetDoublev(GL_MODELVIEW_MATRIX, m.ModelView.data());
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    m.MatrixMode = mode;
    return m;
}

void SetMatrices(const TGLMatrices& m) {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(m.Projection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(m.ModelView.data());
    // Zero is the default of a TGLMatrices that GetMatrices did not fill, and falls back to
    // modelview.
    glMatrixMode(m.MatrixMode ? static_cast<GLenum>(m.MatrixMode) : GL_MODELVIEW);
}

void CopyBackToFront(int left, int top, int right, int bottom) {
    // Capture reads whichever buffer is selected for reading; the back buffer stays selected after
    // the copy.
    glReadBuffer(GL_BACK);
    TGLBuffer buffer;
    buffer.Capture(left, top, right, bottom, false);
    glDrawBuffer(GL_FRONT);
    struct BackAgain {
        ~BackAgain() { glDrawBuffer(GL_BACK); }
    } back;
    buffer.Draw();
}

}  // namespace tavorin::win
