// The clock face: follows its style, keeps the background buffers and the display lists, renders a frame.
#include "clock/clock.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/errors.h"
#include "clock/clockscale.h"
#include "clock/region.h"
#include "clock/stylefile.h"
#include "gl/gldraw.h"
#include "gl/glmatrices.h"
#include "gl/opengl.h"
#include "controls/screen.h"
#include "controls/windowdpi.h"
#include "handles.h"
#include "pictures/gdicanvas.h"
#include "pictures/pictureman.h"

namespace tavorin::win {

namespace {

constexpr TGLColor4 kShadowColor{0, 0, 0, 0.5f};
constexpr double kShadowOffset = 0.03;
// Sent to the children of a per-monitor window after their parent took WM_DPICHANGED (Windows 10 1703 and later).
constexpr UINT kWmDpiChangedAfterParent = 0x02E3;

// Texture sides other than powers of two need OpenGL 2.0 or the extension; the 1.1 of Windows has neither.
bool AnyTextureSide() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && version[0] >= '2' && version[0] <= '9' && version[1] == '.')
        return true;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_texture_non_power_of_two") != nullptr;
}

int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p;
}

}  // namespace

TClock::TClock() {
    SetBounds(0, 0, FStyle.Width(), FStyle.Height());
    FollowStyle();
    OnCreateContext = [this](TGLRenderWindow& context) { ContextSetUp(context); };
    FDateTime = Now();
    UpdateProjectionBox();
    MarkMeshesStale();
    try {
        LoadDefaultStyle();
    } catch (const EError&) {
        // A program without the built-in picture still gets the default geometry and outline.
        FStyle.SetDefaultOutline();
    }
}

TClock::~TClock() {
    // The lists belong to the context, which the viewer releases with the window.
    FStyle.Picture().OnPictureChange = nullptr;
}

void TClock::CreateWnd(HWND parent, int left, int top) {
    TOpenGLWnd::CreateWnd(parent, left, top, Scaled(FStyle.Width()), Scaled(FStyle.Height()));
}

int TClock::Scaled(int value) const {
    return ScaleForDpi(value, FDrawDpi);
}

void TClock::SetScaleWithDisplay(bool value) {
    if (value == FScaleWithDisplay)
        return;
    FScaleWithDisplay = value;
    // The window may have moved to another display while scaling was off.
    if (value && HandleAllocated())
        FDisplayDpi = DpiForWindow(Handle());
    UpdateDrawDpi();
}

void TClock::SetDisplayDpi(int dpi) {
    if (dpi <= 0 || dpi == FDisplayDpi)
        return;
    FDisplayDpi = dpi;
    UpdateDrawDpi();
}

void TClock::UpdateDrawDpi() {
    const int dpi = FScaleWithDisplay ? ClockDrawDpi(FStyle.Width(), FStyle.Height(), FDisplayDpi) : kDesignDpi;
    if (dpi == FDrawDpi)
        return;
    FDrawDpi = dpi;
    StyleResized();  // rebuilds a scaled buffer itself
    if (dpi == kDesignDpi)
        RebuildBuffers();
    ApplyScaledOutline();
    Invalidate();
    if (OnScaleChanged)
        OnScaleChanged(*this);
}

void TClock::ApplyScaledOutline() {
    if (HandleAllocated())
        ApplyOutline(Handle(), ScaleOutline(FStyle.Outline(), FDrawDpi));
}

void TClock::FollowStyle() {
    FStyle.OnResize = [this](TClockStyle&) { StyleResized(); };
    FStyle.OnGeometryChanged = [this](TClockStyle&) {
        UpdateProjectionBox();
        // The tint spirals around the pivot: a moved pivot moves it (the picture may have come before the pivot).
        RebuildRainbowIndex();
        Invalidate();
    };
    FStyle.OnColorsChanged = [this](TClockStyle&) {
        MarkMeshesStale();
        Invalidate();
    };
    FStyle.OnOutlineChanged = [this](TClockStyle&) { ApplyScaledOutline(); };
    FStyle.OnSkinChanged = [this](TClockStyle&) {
        if (OnSkinChanged)
            OnSkinChanged(*this);
    };
    FStyle.Picture().OnPictureChange = [this](TPictureMan&) {
        RebuildBuffers();
        Invalidate();
    };
}

void TClock::LoadStyleFromFile(const std::wstring& path) {
    win::LoadStyleFromFile(FStyle, path);
}

void TClock::SaveStyleToFile(const std::wstring& path) const {
    win::SaveStyleToFile(FStyle, path);
}

void TClock::LoadDefaultStyle() {
    win::LoadDefaultStyle(FStyle);
}

void TClock::StyleResized() {
    // A bigger style may lower the DPI it can be drawn at; that change lays out everything itself.
    if (FScaleWithDisplay && ClockDrawDpi(FStyle.Width(), FStyle.Height(), FDisplayDpi) != FDrawDpi) {
        UpdateDrawDpi();
        return;
    }
    const int width = Scaled(FStyle.Width());
    const int height = Scaled(FStyle.Height());
    if (HandleAllocated()) {
        RECT r{};
        ::GetWindowRect(Handle(), &r);
        const HWND parent = ::GetParent(Handle());
        if (parent && (::GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_CHILD))
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        SetBounds(r.left, r.top, width, height);
    } else {
        SetBounds(0, 0, width, height);
    }
    UpdateProjectionBox();
    // A scaled buffer holds only the part of the picture inside the window, which the size decides.
    if (FDrawDpi != kDesignDpi)
        RebuildBuffers();
    else
        RebuildRainbowIndex();
}

void TClock::UpdateProjectionBox() {
    FBox = ProjectionBox(Scaled(CenterX()), Scaled(CenterY()), Scaled(NeedleSize()), Width(), Height());
}

void TClock::SetDateTime(TDateTime value) {
    FDateTime = value;
    if (!LockWndUpdate())
        Invalidate();
}

bool TClock::UpdateDateTime(TDateTime value) {
    if (value == FDateTime)
        return false;
    SetDateTime(value);
    Invalidate();
    return true;
}

void TClock::SetShowRainBow(bool value) {
    if (value == FShowRainBow)
        return;
    FShowRainBow = value;
    if (!value) {
        // Made again from the plain picture when the rainbow comes back.
        TRGBByteArray().swap(FRainbowBuffer);
        std::vector<std::int32_t>().swap(FRainbowIndex);
        FRainbowBufferStale = true;
        FRainbowIndexStale = true;
        DropLayer();
    }
    Invalidate();
    if (OnShowRainBowChanged)
        OnShowRainBowChanged(*this);
}

void TClock::SetCircle(bool value) {
    FCircle = value;
    Invalidate();
}

void TClock::SetShowSecNeedle(bool value) {
    if (value == FShowSecNeedle)
        return;
    FShowSecNeedle = value;
    Invalidate();
}

void TClock::GetRainbowState(int& phase, int& level) const {
    phase = FRainbowPhase;
    level = FRainbowLevel;
}

void TClock::SetRainbowState(int phase, int level) {
    if (phase == FRainbowPhase && level == FRainbowLevel)
        return;
    FRainbowPhase = phase;
    FRainbowLevel = level;
    RebuildRainbowBuffer();
    Invalidate();
}

void TClock::Invalidate() {
    if (HandleAllocated() && Visible())
        ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TClock::MarkMeshesStale() {
    FListsStale = true;
    FLayerKey.reset();
}

bool TClock::DisplayListsValid() const {
    if (FFirstList <= 0 || !wglGetCurrentContext())
        return false;
    for (int i = 0; i < kFaceMeshCount; ++i)
        if (!glIsList(static_cast<GLuint>(FFirstList + i)))
            return false;
    return true;
}

void TClock::DeleteDisplayLists() {
    if (DisplayListsValid())
        glDeleteLists(static_cast<GLuint>(FFirstList), kFaceMeshCount);
    FFirstList = -1;
}

void TClock::BuildDisplayLists() {
    DeleteDisplayLists();
    const GLuint first = glGenLists(kFaceMeshCount);
    if (first == 0)
        return;
    FFirstList = static_cast<int>(first);
    // The meshes live only while they are compiled: the lists hold the picture, and the colours make them again
    // (two thirds of a megabyte the idle clock would otherwise keep).
    TFaceMeshes meshes;
    BuildFaceMeshes(meshes, HourMinColor(), SecondColor(), CenterColor());
    for (int i = 0; i < kFaceMeshCount; ++i) {
        glNewList(first + i, GL_COMPILE);
        if (i < 4)
            Draw(meshes[i], false, false, 0, 0);
        else
            DrawFlat(meshes[i], kShadowColor);
        glEndList();
    }
    FListsStale = false;
}

void TClock::ContextSetUp(TGLRenderWindow& context) {
    // A new context has none of the old lists or textures; their numbers mean nothing here.
    FFirstList = -1;
    FLayerKey.reset();
    FKeepsLayer = context.PresentWindow() != context.Window();
    FBackgroundTexture = 0;
    FTextureSource = nullptr;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    UpdateProjectionBox();
    glOrtho(FBox.Left, FBox.Right, FBox.Bottom, FBox.Top, 0, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat diffuse[] = {0.9f, 0.9f, 0.9f, 1};
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1};
    const GLfloat specular[] = {1, 1, 1, 1};
    // Far to the upper left in front of the face.
    const GLfloat position[] = {-100, 100, 100, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void TClock::RebuildBuffers() {
    FPlainBuffer.clear();
    FRainbowBuffer.clear();
    FRainbowIndex.clear();
    FTextureStale = true;
    FBufferWidth = 0;
    FBufferHeight = 0;
    const TPictureMan& picture = FStyle.Picture();
    if (picture.IsEmpty() || picture.Width() <= 0 || picture.Height() <= 0)
        return;
    const int width = picture.Width();
    const int height = picture.Height();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up: the first row in memory is the bottom scanline
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        return;
    {
        UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
        SelectGuard select(dc.get(), bitmap.get());
        THdcCanvas canvas(dc.get());
        picture.Draw(canvas, 0, 0);
        ::GdiFlush();
    }
    // The buffer is what the face draws; the picture's own pixels come again from its file's bytes when next
    // drawn (another resolution, the editor), rather than being held all day beside it.
    if (const TGraphic* graphic = picture.Picture().Graphic())
        graphic->ReleasePixels();
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
    const auto* base = static_cast<const std::uint8_t*>(bits);
    FPlainBuffer.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = base + stride * y;
        TRGBByte* out = FPlainBuffer.data() + static_cast<std::size_t>(width) * y;
        for (int x = 0; x < width; ++x)
            out[x] = {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]};
    }
    FBufferWidth = width;
    FBufferHeight = height;
    ScalePlainBuffer();
    RebuildRainbowIndex();
}

void TClock::ScalePlainBuffer() {
    if (FDrawDpi == kDesignDpi || FPlainBuffer.empty())
        return;
    // Only what the window shows is scaled (the picture sits at the window's bottom left), so a picture larger
    // than its style costs no more than the window.
    const int width = std::min(FBufferWidth, FStyle.Width());
    const int height = std::min(FBufferHeight, FStyle.Height());
    TRGBByteArray shown;
    shown.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto row = FPlainBuffer.begin() + static_cast<std::ptrdiff_t>(y) * FBufferWidth;
        shown.insert(shown.end(), row, row + width);
    }
    const int scaledWidth = std::max(1, Scaled(width));
    const int scaledHeight = std::max(1, Scaled(height));
    FPlainBuffer = ResamplePicture(shown, width, height, scaledWidth, scaledHeight);
    FBufferWidth = FPlainBuffer.empty() ? 0 : scaledWidth;
    FBufferHeight = FPlainBuffer.empty() ? 0 : scaledHeight;
}

void TClock::RebuildRainbowIndex() {
    FRainbowIndexStale = true;
    FRainbowBufferStale = true;
}

void TClock::RebuildRainbowBuffer() {
    FRainbowBufferStale = true;
}

const std::vector<std::int32_t>& TClock::RainbowIndex() const {
    if (FRainbowIndexStale && !FPlainBuffer.empty()) {
        FRainbowIndex = RainbowIndexMap(FBufferWidth, FBufferHeight, Scaled(CenterX()), Scaled(CenterY()),
                                        Scaled(NeedleSize()), Height());
        FRainbowIndexStale = false;
    }
    return FRainbowIndex;
}

const TRGBByteArray& TClock::RainbowBuffer() const {
    if (FRainbowBufferStale && !FPlainBuffer.empty()) {
        ApplyRainbow(FPlainBuffer, RainbowIndex(), FRainbowPhase, FRainbowLevel, FRainbowBuffer);
        FRainbowBufferStale = false;
        FTextureStale = true;
    }
    return FRainbowBuffer;
}

bool TClock::DrawBackgroundTexture(const TRGBByteArray& buffer) {
    // A texture made for a picture of another size is made again.
    if (FBackgroundTexture != 0 &&
        (!glIsTexture(FBackgroundTexture) || FTextureWidth < FBufferWidth || FTextureHeight < FBufferHeight ||
         FTextureWidth > PowerOfTwoAtLeast(FBufferWidth) || FTextureHeight > PowerOfTwoAtLeast(FBufferHeight))) {
        glDeleteTextures(1, &FBackgroundTexture);
        FBackgroundTexture = 0;
    }
    if (FBackgroundTexture == 0) {
        const bool any = AnyTextureSide();
        const int width = any ? FBufferWidth : PowerOfTwoAtLeast(FBufferWidth);
        const int height = any ? FBufferHeight : PowerOfTwoAtLeast(FBufferHeight);
        GLint most = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
        if (width > most || height > most)
            return false;
        while (glGetError() != GL_NO_ERROR) {
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        if (texture == 0)
            return false;
        glBindTexture(GL_TEXTURE_2D, texture);
        // One texel a pixel: the frame shows the picture's own pixels, as drawing them directly would.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        if (glGetError() != GL_NO_ERROR) {
            glDeleteTextures(1, &texture);
            return false;
        }
        FBackgroundTexture = texture;
        FTextureWidth = width;
        FTextureHeight = height;
        FTextureStale = true;
    }
    glBindTexture(GL_TEXTURE_2D, FBackgroundTexture);
    if (FTextureStale || FTextureSource != &buffer) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FBufferWidth, FBufferHeight, GL_RGB, GL_UNSIGNED_BYTE, buffer.data());
        FTextureSource = &buffer;
        FTextureStale = false;
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Bottom-left anchored like the rows of the buffer; the quad's edges lie on pixel edges.
    const double s = static_cast<double>(FBufferWidth) / FTextureWidth;
    const double t = static_cast<double>(FBufferHeight) / FTextureHeight;
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0);
    glVertex2i(0, 0);
    glTexCoord2d(s, 0);
    glVertex2i(FBufferWidth, 0);
    glTexCoord2d(s, t);
    glVertex2i(FBufferWidth, FBufferHeight);
    glTexCoord2d(0, t);
    glVertex2i(0, FBufferHeight);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void TClock::DrawBackground(const TRGBByteArray& buffer) {
    if (buffer.empty())
        return;
    if (DrawBackgroundTexture(buffer))
        return;
    // A raster position exactly on the window's edge may be clipped away; start one pixel in and step back.
    const TPoint3D inside = UnprojectPoint(TPoint3D{1, 1, 0.1});
    glRasterPos3d(inside.x, inside.y, inside.z);
    glBitmap(0, 0, 0, 0, -1, -1, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DEPTH_TEST);
    glDrawPixels(FBufferWidth, FBufferHeight, GL_RGB, GL_UNSIGNED_BYTE, buffer.data());
}

void TClock::RenderScene() {
    if (FListsStale || !DisplayListsValid())
        BuildDisplayLists();
    const THandAngles angles = HandAngles(FDateTime);
    if (FShowRainBow && FKeepsLayer && !FPlainBuffer.empty() && FLayerKey != CurrentLayerKey())
        KeepLayer(angles);
    DrawBackground(FShowRainBow ? RainbowBuffer() : FPlainBuffer);
    DrawShadowsAndHands(angles);
}

void TClock::DrawShadowsAndHands(const THandAngles& angles) {
    // One flush for the frame (the swap's): the driver's heap holds a frame's binned triangles since the
    // context was made (see SettleDriverHeap).
    const auto callList = [this](int mesh) { glCallList(static_cast<GLuint>(FFirstList + mesh)); };
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(FBox.Left, FBox.Right, FBox.Bottom, FBox.Top, -5, 5);
    glMatrixMode(GL_MODELVIEW);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
    const auto shadow = [&](int mesh, double angle, bool offset) {
        glLoadIdentity();
        if (offset)
            glTranslated(kShadowOffset, -kShadowOffset, 0);
        glRotated(angle, 0, 0, 1);
        callList(mesh);
    };
    shadow(hmHourShadow, angles.Hour, true);
    shadow(hmMinuteShadow, angles.Minute, true);
    if (FShowSecNeedle)
        shadow(hmSecondShadow, angles.Second, true);
    if (FCircle)
        shadow(hmRing, 0, false);

    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    const auto hand = [&](int mesh, double angle) {
        glLoadIdentity();
        glRotatef(static_cast<float>(angle), 0, 0, 1);
        callList(mesh);
    };
    hand(hmHour, angles.Hour);
    hand(hmMinute, angles.Minute);
    if (FShowSecNeedle)
        hand(hmSecond, angles.Second);
    hand(hmKnob, 0);
}

TClock::TLayerKey TClock::CurrentLayerKey() const {
    const THandAngles a = HandAngles(FDateTime);
    const TGLRenderWindow* rc = RenderContext();
    return {a.Hour,        a.Minute, a.Second, FBox.Left, FBox.Bottom, FBox.Right, FBox.Top, FShowSecNeedle, FCircle,
            rc ? rc->Width() : 0, rc ? rc->Height() : 0, FBufferWidth, FBufferHeight};
}

namespace {

void ReadFrame(int width, int height, std::vector<std::uint32_t>& pixels) {
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();
}

}  // namespace

void TClock::KeepLayer(const THandAngles& angles) {
    const TLayerKey key = CurrentLayerKey();
    if (key.Width <= 0 || key.Height <= 0)
        return;
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // As the background leaves the state for the hands: no depth test, no texture.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawShadowsAndHands(angles);
    ReadFrame(key.Width, key.Height, FLayerBase);
    // White where the picture lies; outside it the frame shows no background, as over black.
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, FBufferWidth, FBufferHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    DrawShadowsAndHands(angles);
    ReadFrame(key.Width, key.Height, FLayerScale);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    for (std::size_t i = 0; i < FLayerScale.size(); ++i) {
        // Per channel; the layer only ever darkens or covers what lies under it, so white >= black.
        std::uint32_t scale = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int white = static_cast<int>((FLayerScale[i] >> shift) & 255);
            const int black = static_cast<int>((FLayerBase[i] >> shift) & 255);
            scale |= static_cast<std::uint32_t>(std::max(0, white - black)) << shift;
        }
        FLayerScale[i] = scale;
    }
    FLayerKey = key;
}

void TClock::DropLayer() {
    FLayerKey.reset();
    std::vector<std::uint32_t>().swap(FLayerBase);
    std::vector<std::uint32_t>().swap(FLayerScale);
    std::vector<std::uint32_t>().swap(FStepFrame);
}

bool TClock::ComposeTintStep(std::vector<std::uint32_t>& frame) {
    if (!FShowRainBow || !FLayerKey || FListsStale || *FLayerKey != CurrentLayerKey())
        return false;
    const TRGBByteArray& tinted = RainbowBuffer();
    const int width = FLayerKey->Width;
    const int height = FLayerKey->Height;
    const int pictureWidth = std::min(FBufferWidth, width);
    const int pictureHeight = std::min(FBufferHeight, height);
    frame = FLayerBase;
    const auto over = [](std::uint32_t base, std::uint32_t scale, int value, int shift) {
        const int b = static_cast<int>((base >> shift) & 255);
        const int k = static_cast<int>((scale >> shift) & 255);
        return static_cast<std::uint32_t>(std::min(255, b + (value * k + 127) / 255)) << shift;
    };
    for (int y = 0; y < pictureHeight; ++y) {
        const TRGBByte* row = tinted.data() + static_cast<std::size_t>(y) * FBufferWidth;
        const std::size_t at = static_cast<std::size_t>(y) * width;
        for (int x = 0; x < pictureWidth; ++x) {
            const std::uint32_t base = FLayerBase[at + x];
            const std::uint32_t scale = FLayerScale[at + x];
            const TRGBByte p = row[x];
            frame[at + x] = over(base, scale, p.b, 0) | over(base, scale, p.g, 8) | over(base, scale, p.r, 16) |
                            (base & 0xFF000000u);
        }
    }
    return true;
}

bool TClock::PresentWithoutRendering(TGLRenderWindow& context) {
    if (!FKeepsLayer || !ComposeTintStep(FStepFrame))
        return false;
    context.PresentPixels(reinterpret_cast<const DWORD*>(FStepFrame.data()));
    return true;
}

void TClock::HandleCreated() {
    FDisplayDpi = DpiForWindow(Handle());
    ApplyScaledOutline();
    UpdateDrawDpi();
}

LRESULT TClock::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DPICHANGED) {
        // A top-level clock moved to a display of another DPI: it keeps its size rule, at the suggested place.
        const auto* suggested = reinterpret_cast<const RECT*>(lp);
        if (suggested && !(::GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_CHILD))
            SetBounds(suggested->left, suggested->top, Width(), Height());
        SetDisplayDpi(LOWORD(wp));
        return 0;
    }
    if (msg == kWmDpiChangedAfterParent) {
        SetDisplayDpi(DpiForWindow(Handle()));
        return 0;
    }
    // The face shows the program's own arrow, as its forms do.
    if (msg == WM_SETCURSOR && reinterpret_cast<HWND>(wp) == Handle() && LOWORD(lp) == HTCLIENT) {
        ::SetCursor(Screen().Cursor(crArrow));
        return TRUE;
    }
    if (msg != WM_SIZE)
        return TOpenGLWnd::HandleMessage(msg, wp, lp);
    // The viewer takes the new size and recreates the context, whose set-up computes the box again.
    const LRESULT result = TOpenGLWnd::HandleMessage(msg, wp, lp);
    UpdateProjectionBox();
    if (RenderContext() && Visible() && !LockWndUpdate())
        ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return result;
}

}  // namespace tavorin::win
