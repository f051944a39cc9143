// Mesh drawing: two passes with animation pacing, and the unlit flat variant.
#include "gl/gldraw.h"

#include <cstdint>
#include <cstring>

#include "base/ticks.h"
#include "gl/opengl.h"

namespace tavorin::win {

namespace {

// Draws compiled meshes with immediate-mode OpenGL. Draw walks the parts twice, filled strips
// first and outlines second, with one material tracker shared by both passes and DrawPart emitting
// the vertices. When animated, it reports progress and polls for a stop after each part it draws.
// DrawFlat sends the parts through the same DrawPart in one unlit colour, and SetSingleLight
// prepares the lighting that the lit drawing relies on.
void EmitRow(const TPolyPoint& row, const TPolyPoint& normals) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i < normals.size())
            glNormal3d(normals[i].x, normals[i].y, normals[i].z);
        glVertex3d(row[i].x, row[i].y, row[i].z);
    }
}

// Restores what Draw changes, however it ends.
struct TDrawStateRestore {
    bool toFront;
    ~TDrawStateRestore() {
        // These are fixed values, not the state found on entry: a caller that had blending or line
        // smoothing on finds them off afterwards.
        glDisable(GL_BLEND);
        glDisable(GL_LINE_SMOOTH);
        glDepthRange(0, 1);
        if (toFront)
            glDrawBuffer(GL_BACK);
        glFinish();
    }
};

// Sets a part's material unless the part before had the same: a material change ends the driver's run of
// primitives, so the parts of one surface would each become a draw of their own.
class TMaterialRun {
  public:
    void Apply(const TGLMaterial& m) {
        // The first part is applied in any case, since there is nothing to compare with. A
        // bytewise difference at worst costs one redundant ApplyMaterial.
        if (last_ && std::memcmp(last_, &m, sizeof(TGLMaterial)) == 0)
            return;
        ApplyMaterial(m);
        // Only the address is kept, so the material has to stay alive and in place until the next
        // call.
        last_ = &m;
    }

  private:
    const TGLMaterial* last_ = nullptr;
};

}  // namespace

void ApplyMaterial(const TGLMaterial& m) {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.Ambient.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.Diffuse.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.Specular.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.Emission.data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.Shininess);
}

void DrawPart(const TCompiledObj& obj, int index) {
    const TCompiledPart& p = obj.Part(index);
    switch (p.Kind) {
        case kPartStrip:
            if (p.RowA.empty())
                return;
            glBegin(GL_TRIANGLE_STRIP);
            // The rows are interleaved as A0, B0, A1, B1 and so on, and the surplus of a longer
            // row is dropped. A strip needs a normal for each vertex used here, whereas EmitRow
            // lets normals run short.
            for (std::size_t i = 0; i < p.RowA.size() && i < p.RowB.size(); ++i) {
                glNormal3d(p.NormalsA[i].x, p.NormalsA[i].y, p.NormalsA[i].z);
                glVertex3d(p.RowA[i].x, p.RowA[i].y, p.RowA[i].z);
                glNormal3d(p.NormalsB[i].x, p.NormalsB[i].y, p.NormalsB[i].z);
                glVertex3d(p.RowB[i].x, p.RowB[i].y, p.RowB[i].z);
            }
            glEnd();
            break;
        case kPartEdgePair:
            if (p.RowA.empty())
                return;
            // Each row gets its own strip, so that no line joins the end of one to the start of
            // the other.
            glBegin(GL_LINE_STRIP);
            EmitRow(p.RowA, p.NormalsA);
            glEnd();
            glBegin(GL_LINE_STRIP);
            EmitRow(p.RowB, p.NormalsB);
            glEnd();
            break;
        case kPartLoop:
            if (p.RowA.empty())
                return;
            glBegin(GL_LINE_LOOP);
            EmitRow(p.RowA, p.NormalsA);
            glEnd();
            break;
        default:
            break;
    }
}

void Draw(TCompiledObj& obj, bool animate, bool toFront, int delay, double depthOffset) {
    glDrawBuffer(toFront ? GL_FRONT : GL_BACK);
    const std::int64_t start = ::GetTickCount();
    TDrawStateRestore restore{toFront};
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
    // Strips are squeezed into depthOffset..1 and outlines later into 0..1 - depthOffset. With an
    // offset of 0.001, a point at depth 0.5 lands at 0.5005 as a strip and at 0.4995 as an
    // outline, so edges win over the surface they lie on.
    glDepthRange(depthOffset, 1);

    TMaterialRun materials;
    for (int i = 0; i < obj.PartCount(); ++i) {
        if (IsOutlineKind(obj.Part(i).Kind))
            continue;
        materials.Apply(obj.Part(i).Material);
        DrawPart(obj, i);
        if (!animate)
            continue;
        glFlush();
        if (obj.OnProgress)
            obj.OnProgress();
        // Every part visited so far, outlines included, has its slot of delay milliseconds.
        const std::int64_t due = static_cast<std::int64_t>(delay) * (i + 1);
        // The body runs before the time is checked, so a stop is noticed even when drawing is
        // behind schedule. Due times count from the common start: with a delay of 20, the part at
        // index 4 waits until 100 ms, and a slow part shortens the waits after it.
        do {
            obj.PollStop();
            if (obj.Aborted)
                return;
        } while (IdleMilliseconds(start, ::GetTickCount()) < due);
    }

    // Smoothed lines blend with the colours already in the buffer, so the strips have to be drawn
    // before this pass.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glDepthRange(0, 1 - depthOffset);
    for (int i = 0; i < obj.PartCount(); ++i) {
        if (!IsOutlineKind(obj.Part(i).Kind))
            continue;
        materials.Apply(obj.Part(i).Material);
        DrawPart(obj, i);
        if (!animate)
            continue;
        glFlush();
        if (obj.OnProgress)
            obj.OnProgress();
        obj.PollStop();
        if (obj.Aborted)
            return;
    }
    // One last report after both passes; an aborted drawing returns before reaching it.
    if (animate && obj.OnProgress)
        obj.OnProgress();
}

void DrawFlat(const TCompiledObj& obj, const TGLColor4& color) {
    // Pushed rather than queried, so that a display list compiled from this restores the state at replay.
    glPushAttrib(GL_LIGHTING_BIT);
    // With lighting off the normals have no effect and the colour below is used as it is. That
    // colour is not in the lighting group, so it stays current after the pop.
    glDisable(GL_LIGHTING);
    glColor4f(color[0], color[1], color[2], color[3]);
    for (int i = 0; i < obj.PartCount(); ++i)
        DrawPart(obj, i);
    glPopAttrib();
    glFlush();
}

void SetSingleLight(const float ambient[4], const float diffuse[4], const float specular[4], const float position[4]) {
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    // OpenGL transforms the position by the modelview matrix current at this call, so the caller
    // has to load that matrix first.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Eight is the least number of lights OpenGL guarantees, so it serves if the query leaves the
    // variable untouched.
    GLint lights = 8;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    for (GLint i = 1; i < lights; ++i)
        glDisable(GL_LIGHT0 + i);
}

}  // namespace tavorin::win
