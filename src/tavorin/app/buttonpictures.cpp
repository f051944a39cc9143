// Loading the program's pictures from its resources.
#include "app/buttonpictures.h"
#include <windows.h>
#include <cstdint>
#include <span>
#include "controls/control.h"
#include "controls/dpi.h"

namespace tavorin {

// At 150 percent "ABOUT_PICTURE" becomes "ABOUT_PICTURE_150", but only if the program has such a
// resource. At 100 percent no search is made.
std::wstring PictureResourceForDpi(const std::wstring& name, int dpi) {
    const int percent = PictureScalePercent(dpi);
    if (percent != 100) {
        std::wstring scaled = name + L"_" + std::to_wstring(percent);
        if (::FindResourceW(::GetModuleHandleW(nullptr), scaled.c_str(), L"PNG"))
            return scaled;
    }
    return name;
}

bool LoadPictureResource(TPictureMan& holder, const std::wstring& name, int dpi) {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC res = ::FindResourceW(module, PictureResourceForDpi(name, dpi).c_str(), L"PNG");
    // Each step passes a null on, so a missing resource ends in the one check below. The bytes
    // belong to the module and need no release.
    HGLOBAL data = res ? ::LoadResource(module, res) : nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(data ? ::LockResource(data) : nullptr);
    if (!bytes)
        return false;
    holder.Picture().LoadFromBytes(std::span<const std::uint8_t>(bytes, ::SizeofResource(module, res)));
    return true;
}

void SetButtonPictures(win::IPictureGlyphOwner& button, const std::wstring& up, const std::wstring& exclusive) {
    win::TPictureGlyph& glyph = button.PictureGlyph();
    const auto* control = dynamic_cast<const win::TControl*>(&button);
    const int dpi = control ? control->Dpi().Value() : kDesignDpi;
    glyph.Reload = [&glyph, up, exclusive](int at) {
        LoadPictureResource(glyph.Holder(bsUp), up, at);
        if (!exclusive.empty())
            LoadPictureResource(glyph.Holder(bsExclusive), exclusive, at);
    };
    glyph.Reload(dpi);
}

}  // namespace tavorin
