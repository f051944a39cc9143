// View set-up, lighting and butterfly placement of the flower garden on top of the OpenGL binding.
#include "screensaver/gardenview.h"

#include "geo/geomatrix.h"
#include "gl/gldraw.h"
#include "gl/glmatrices.h"
#include "gl/opengl.h"
#include "screensaver/garden.h"

namespace tavorin::win {

void SetupGardenView() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const TGardenView view = ComputeGardenView(viewport[2], viewport[3]);
    ApplyGardenView(view);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-view.Width / 2, view.Width / 2, -view.Height / 2, view.Height / 2, view.Near, view.Far);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0, 0, -view.EyeDistance);

    // The light is placed in eye coordinates, so that it stays behind the viewer whatever the camera does.
    const TGLMatrices saved = GetMatrices();
    ResetMatrices();
    SetupGardenLights();
    SetMatrices(saved);

    glClearColor(0, 0, 0, 0);
    glDrawBuffer(GL_FRONT);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawBuffer(GL_BACK);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
}

void SetupGardenLights() {
    const GLfloat ambient[] = {0.1f, 0.1f, 0.1f, 1};
    const GLfloat diffuse[] = {0.9f, 0.9f, 0.9f, 1};
    const GLfloat specular[] = {1, 1, 1, 1};
    const GLfloat position[] = {0, 0, 1000, 1};
    SetSingleLight(ambient, diffuse, specular, position);
    glEnable(GL_NORMALIZE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glShadeModel(GL_SMOOTH);
}

void DrawButterfly(TButterfly& butterfly, int pose, const TPoint3D& position, const TPoint3D& heading) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(position.x, position.y, position.z);
    // Handed over as stored: OpenGL reads the rows as columns, so local x, y, z go to side, up and heading.
    const TGeoMatrix basis = BasisMatrix({heading.z, 0, -heading.x}, {0, 1, 0}, heading);
    glMultMatrixd(basis.data());
    Draw(butterfly.Pose(pose), false, false, 0, 0.0001);
    glPopMatrix();
}

}  // namespace tavorin::win
