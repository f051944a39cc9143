// Loading the program's pictures from its resources.
#include "app/buttonpictures.h"
#include <windows.h>
#include <cstdint>
#include <span>

namespace tavorin {

bool LoadPictureResource(TPictureMan& holder, const std::wstring& name) {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC res = ::FindResourceW(module, name.c_str(), L"PNG");
    HGLOBAL data = res ? ::LoadResource(module, res) : nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(data ? ::LockResource(data) : nullptr);
    if (!bytes)
        return false;
    holder.Picture().LoadFromBytes(std::span<const std::uint8_t>(bytes, ::SizeofResource(module, res)));
    return true;
}

void SetButtonPictures(win::IPictureGlyphOwner& button, const std::wstring& up, const std::wstring& exclusive) {
    win::TPictureGlyph& glyph = button.PictureGlyph();
    LoadPictureResource(glyph.Holder(bsUp), up);
    if (!exclusive.empty())
        LoadPictureResource(glyph.Holder(bsExclusive), exclusive);
}

}  // namespace tavorin
