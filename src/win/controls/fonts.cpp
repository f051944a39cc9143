// Shared fonts with their fallback chains.
#include "controls/fonts.h"
#include "controls/screen.h"
#include "handles.h"

namespace tavorin::win {
namespace {

// Holds the shared fonts in one static object and chooses their faces by asking GDI what is
// installed. FirstInstalledFace tries its candidates in order through FontInstalled and ends at
// the icon font's face. InitProgramFonts changes the fonts in place, so references from the
// accessors stay valid when the faces are chosen again.
struct ProgramFonts {
    TFont normal, large, small, fixed;
};

ProgramFonts& Fonts() {
    static ProgramFonts fonts;
    return fonts;
}

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration, as one match is enough.
    return 0;
}

}  // namespace

bool FontInstalled(const std::wstring& face) {
    // An empty name would enumerate all faces, and one of 32 characters or more would be cut below
    // and could match another font.
    if (face.empty() || face.size() >= LF_FACESIZE)
        return false;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    WindowDc dc(nullptr);
    ::EnumFontFamiliesExW(dc.get(), &lf, &FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

std::wstring FirstInstalledFace(std::initializer_list<const wchar_t*> candidates) {
    for (const wchar_t* face : candidates)
        if (FontInstalled(face))
            return face;
    return Screen().IconFont().Name();
}

void InitProgramFonts() {
    ProgramFonts& f = Fonts();
    auto set = [](TFont& font, const std::wstring& face, int size) {
        // Built aside and assigned whole, so an owner gets at most one notice; only the colour is
        // carried over.
        TFont d;
        d.SetName(face);
        d.SetSize(size);
        d.SetCharset(ANSI_CHARSET);
        d.SetColor(font.Color());
        font.Assign(d);
    };
    std::wstring face = FirstInstalledFace({L"Arial Unicode MS", L"Arial", L"Microsoft Sans Serif", L"Tahoma"});
    set(f.normal, face, 10);
    set(f.large, face, 12);
    set(f.small, face, 8);
    set(f.fixed, FirstInstalledFace({L"Courier New", L"Lucida Console", L"Andale Mono"}), 10);
}

TFont& ProgramFont() {
    return Fonts().normal;
}
TFont& ProgramFontLarge() {
    return Fonts().large;
}
TFont& ProgramFontSmall() {
    return Fonts().small;
}
TFont& ProgramFixedFont() {
    return Fonts().fixed;
}

}  // namespace tavorin::win
