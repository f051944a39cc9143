// The picture holder of clock styles and picture buttons: owns one picture, its transparency and its block format.
#include "pictures/pictureman.h"

#include "base/memorystream.h"
#include "base/streamio.h"
#include "pictures/bitmapgraphic.h"
#include "pictures/graphicfactory.h"
#include "pictures/graphicrender.h"

namespace tavorin {

// Keeps one picture and funnels its changes through PictureChanged, which passes the transparency
// flag to a bitmap graphic and then calls OnPictureChange. The constructor hooks that method to
// the picture's OnChange, so loading, assigning and clearing reach it without calling it
// themselves. WriteToStream and ReadGraphic are the two halves of one block format and must change
// together.
TPictureMan::TPictureMan() {
    FPicture.OnChange = [this](TPicture&) { PictureChanged(); };
}

bool TPictureMan::IsEmpty() const {
    const TGraphic* graphic = FPicture.Graphic();
    return !graphic || graphic->IsEmpty();
}

void TPictureMan::Draw(TPictureCanvas& canvas, std::int32_t x, std::int32_t y) const {
    if (!IsEmpty())
        canvas.DrawGraphic(*FPicture.Graphic(), x, y);
}

void TPictureMan::SetTransparent(bool value) {
    if (value == FTransparent)
        return;
    FTransparent = value;
    PictureChanged();
}

void TPictureMan::PictureChanged() {
    if (!IsEmpty() && FPicture.Graphic()->Kind() == TGraphicKind::Bitmap)
        static_cast<TBitmapGraphic*>(FPicture.Graphic())->SetTransparent(FTransparent);
    if (OnPictureChange)
        OnPictureChange(*this);
}

void TPictureMan::WriteToStream(TStream& stream) const {
    std::uint8_t kind = IsEmpty() ? 0 : PictureKindOf(FPicture.Graphic()->Kind());
    TMemoryStream data;
    if (kind != 0) {
        FPicture.Graphic()->SaveToStream(data);
    } else if (!IsEmpty()) {
        // A kind of 0 with a graphic present means its class has no number of its own. It is
        // stored under 1, because a 0 in the stream would read back as an empty picture.
        kind = 1;
        TBitmapGraphic::FromImage(RenderGraphic(*FPicture.Graphic()), 32)->SaveToStream(data);
    }
    // The graphic is already saved in memory here, so a save that throws leaves the stream
    // untouched.
    WriteUInt8(stream, kind);
    if (kind != 0)
        WriteSizedBlock(stream, data);
}

void TPictureMan::ReadFromStream(TStream& stream) {
    // Reading over a held picture fires OnPictureChange twice, for the clearing and for the new
    // graphic.
    if (!IsEmpty())
        FPicture.Clear();
    if (std::unique_ptr<TGraphic> graphic = ReadGraphic(stream))
        FPicture.SetGraphic(std::move(graphic));
}

std::unique_ptr<TGraphic> TPictureMan::ReadGraphic(TStream& stream) {
    const std::uint8_t kind = ReadUInt8(stream);
    if (kind == 0)
        return nullptr;
    TMemoryStream data;
    ReadSizedBlock(data, stream);
    std::unique_ptr<TGraphic> graphic = CreateGraphicForKind(kind);
    graphic->LoadFromStream(data);
    return graphic;
}

void TPictureMan::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    if (graphic)
        FPicture.SetGraphic(std::move(graphic));
    else if (!IsEmpty())
        FPicture.Clear();
}

}  // namespace tavorin
