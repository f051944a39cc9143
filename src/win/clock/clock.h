// TClock: the clock face on an OpenGL window: the style's picture, four lit hands with translucent shadows, the
// optional rainbow tint and ring, the window cut to the style's outline. It shows a time; it keeps none.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/datetime.h"
#include "base/stream.h"
#include "clock/clockface.h"
#include "clock/clockstyle.h"
#include "geo/rgbbuffer.h"
#include "gl/openglwnd.h"

namespace tavorin::win {

class TClock : public TOpenGLWnd {
  public:
    // The built-in default style (the program's "PNGIMAGE" resource "DEFAULT"; without one the face has no
    // picture), the time now, 301 x 301. The window comes with CreateWnd.
    TClock();
    ~TClock() override;

    // Creates the window at the style's size (at DrawDpi), a child of parent (a popup when null), and cuts it to
    // the outline.
    void CreateWnd(HWND parent, int left = 0, int top = 0);

    // Off (the default), the style's pixels are the window's. On, the clock is drawn at the style's size x the
    // display's DPI / 96: the picture resampled once per style or DPI change, the hands at the window's full
    // resolution, the outline scaled with the window.
    bool ScaleWithDisplay() const { return FScaleWithDisplay; }
    void SetScaleWithDisplay(bool value);
    // The DPI of the display the window is on: read when the window is created and when scaling is turned on,
    // and taken from WM_DPICHANGED (or asked again on WM_DPICHANGED_AFTERPARENT). Values <= 0 are ignored.
    int DisplayDpi() const { return FDisplayDpi; }
    void SetDisplayDpi(int dpi);
    // The DPI the face is drawn at: 96 when scaling is off, else the display's (bounded by ClockDrawDpi).
    int DrawDpi() const { return FDrawDpi; }
    // A style figure in window pixels.
    int Scaled(int value) const;
    // After DrawDpi changed and the window took its new size, so the owner can lay itself out again.
    std::function<void(TClock& sender)> OnScaleChanged;

    // The style the face follows; every change made through it shows at once (size, pivot, colours, picture,
    // outline). Stream and file operations of the style apply here.
    TClockStyle& Style() { return FStyle; }
    const TClockStyle& Style() const { return FStyle; }
    TPictureMan& Picture() { return FStyle.Picture(); }
    void SaveStyleToStream(TStream& stream) const { FStyle.SaveStyleToStream(stream); }
    void LoadStyleFromStream(TStream& stream) { FStyle.LoadStyleFromStream(stream); }
    void LoadStyleFromFile(const std::wstring& path);
    void SaveStyleToFile(const std::wstring& path) const;
    // The built-in default style as a whole.
    void LoadDefaultStyle();
    const TPolyPolygonRgn& Outline() const { return FStyle.Outline(); }
    void SetOutline(TPolyPolygonRgn outline) { FStyle.SetOutline(std::move(outline)); }

    int CenterX() const { return FStyle.CenterX(); }
    int CenterY() const { return FStyle.CenterY(); }
    // Ignored when a coordinate is negative or the point is the pivot already.
    void SetCenter(TPoint pivot) { FStyle.SetCenter(pivot); }
    void SetCenterX(int x) { FStyle.SetCenterX(x); }
    void SetCenterY(int y) { FStyle.SetCenterY(y); }
    int NeedleSize() const { return FStyle.NeedleSize(); }
    // Values <= 0 are ignored.
    void SetNeedleSize(int value) { FStyle.SetNeedleSize(value); }
    const TGLColor4& HourMinColor() const { return FStyle.HourMinColor(); }
    const TGLColor4& SecondColor() const { return FStyle.SecondColor(); }
    const TGLColor4& CenterColor() const { return FStyle.CenterColor(); }
    void SetHourMinColor(const TGLColor4& color) { FStyle.SetHourMinColor(color); }
    void SetSecondColor(const TGLColor4& color) { FStyle.SetSecondColor(color); }
    void SetCenterColor(const TGLColor4& color) { FStyle.SetCenterColor(color); }

    TDateTime DateTime() const { return FDateTime; }
    // Stores the time; repaints unless LockWndUpdate is set.
    void SetDateTime(TDateTime value);
    // False when value is the time shown already; otherwise shows it and answers true.
    bool UpdateDateTime(TDateTime value);

    bool ShowRainBow() const { return FShowRainBow; }
    void SetShowRainBow(bool value);
    bool Circle() const { return FCircle; }
    void SetCircle(bool value);
    bool ShowSecNeedle() const { return FShowSecNeedle; }
    void SetShowSecNeedle(bool value);
    // Phase 0..255, level 0..511.
    void GetRainbowState(int& phase, int& level) const;
    // Recomputes the tinted picture when either value differs.
    void SetRainbowState(int phase, int level);

    TProjectionBox Projection() const { return FBox; }
    // The eight display lists exist in the current context.
    bool DisplayListsValid() const;
    // Without erasing, when visible and the window exists.
    void Invalidate();

    // Buffers of the background, rows bottom-up; empty for an empty picture.
    const TRGBByteArray& PlainBuffer() const { return FPlainBuffer; }
    // Made when first asked for (the rainbow is off by default) and kept until the picture or geometry changes.
    const TRGBByteArray& RainbowBuffer() const;
    const std::vector<std::int32_t>& RainbowIndex() const;
    int BufferWidth() const { return FBufferWidth; }
    int BufferHeight() const { return FBufferHeight; }

    std::function<void(TClock& sender)> OnSkinChanged;
    std::function<void(TClock& sender)> OnShowRainBowChanged;

  protected:
    const wchar_t* WindowClassName() const override { return L"TClock"; }
    void RenderScene() override;
    // A rainbow step changes only the background's tint, while the hands and shadows over it move once a second:
    // where frames are copied onto the window anyway (Wine), a step lays the layer over the background that the
    // last frame kept over the newly tinted background, instead of drawing all the hands' triangles again.
    bool PresentWithoutRendering(TGLRenderWindow& context) override;
    // The step's picture (the context's size, BGRA, rows bottom-up); false when no layer is kept for what the
    // face shows now (the rainbow off, frames not copied, or the time, size, meshes or context changed).
    bool ComposeTintStep(std::vector<std::uint32_t>& frame);
    void HandleCreated() override;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void FollowStyle();
    void ContextSetUp(TGLRenderWindow& context);
    void UpdateProjectionBox();
    // The colours changed: the lists are compiled again, from meshes made for them, before the next frame.
    void MarkMeshesStale();
    void BuildDisplayLists();
    void DeleteDisplayLists();
    void RebuildBuffers();
    void RebuildRainbowIndex();
    void RebuildRainbowBuffer();
    void DrawBackground(const TRGBByteArray& buffer);
    void DrawShadowsAndHands(const THandAngles& angles);
    // What the kept layer was drawn for: it serves while all of these stay.
    struct TLayerKey {
        double Hour, Minute, Second;
        double Left, Bottom, Right, Top;
        bool SecondHand, Circle;
        int Width, Height, BufferWidth, BufferHeight;
        bool operator==(const TLayerKey&) const = default;
    };
    TLayerKey CurrentLayerKey() const;
    // Draws the layer over black and over white and keeps both: the frame over any background B is then
    // over-black + B x (over-white - over-black) / 255, channel by channel.
    void KeepLayer(const THandAngles& angles);
    void DropLayer();
    bool DrawBackgroundTexture(const TRGBByteArray& buffer);
    void StyleResized();
    // The outline at DrawDpi on the window.
    void ApplyScaledOutline();
    // DrawDpi from the choice, the display and the style's size; a change re-lays out the whole face.
    void UpdateDrawDpi();
    // The picture's buffer at DrawDpi: the part inside the window, resampled.
    void ScalePlainBuffer();

    TClockStyle FStyle;
    TRGBByteArray FPlainBuffer;
    // The rainbow's buffers are a cache of the plain one, made on first use.
    mutable TRGBByteArray FRainbowBuffer;
    mutable std::vector<std::int32_t> FRainbowIndex;
    mutable bool FRainbowBufferStale = true;
    mutable bool FRainbowIndexStale = true;
    // The background as a texture of the current context, uploaded when its pixels change rather than sent
    // with every frame; 0 until the first frame of a context (or when the context cannot hold it).
    unsigned FBackgroundTexture = 0;
    int FTextureWidth = 0;
    int FTextureHeight = 0;
    const TRGBByteArray* FTextureSource = nullptr;
    mutable bool FTextureStale = true;
    int FBufferWidth = 0;
    int FBufferHeight = 0;
    TProjectionBox FBox;
    TDateTime FDateTime = 0;
    bool FShowSecNeedle = true;
    bool FShowRainBow = false;
    int FRainbowPhase = 0;
    int FRainbowLevel = 0;
    bool FCircle = false;
    int FFirstList = -1;
    // Set for contexts whose frames are copied onto the window: only there is the kept layer used.
    bool FKeepsLayer = false;
    std::optional<TLayerKey> FLayerKey;
    // BGRA rows bottom-up, the context's size: the layer over black, and over white minus over black.
    std::vector<std::uint32_t> FLayerBase;
    std::vector<std::uint32_t> FLayerScale;
    std::vector<std::uint32_t> FStepFrame;
    // The colours changed since the lists were compiled (or none were).
    bool FListsStale = true;
    bool FScaleWithDisplay = false;
    int FDisplayDpi = 96;
    int FDrawDpi = 96;
};

}  // namespace tavorin::win
