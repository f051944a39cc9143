// The picture container: holds at most one graphic of any class and tells its owner when it changes.
#include "pictures/picture.h"

#include "pictures/graphicfactory.h"

namespace tavorin {

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    if (OnChange)
        OnChange(*this);
}

void TPicture::Assign(const TPicture& source) {
    if (&source == this)
        return;
    SetGraphic(source.FGraphic ? source.FGraphic->Clone() : nullptr);
}

void TPicture::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    SetGraphic(LoadGraphicFromBytes(bytes));
}

}  // namespace tavorin
