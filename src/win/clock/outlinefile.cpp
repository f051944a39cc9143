// The outline text file of the style editor: saving it safely and reading it through its short path.
#include "clock/outlinefile.h"
#include "clock/filereplace.h"
#include "clock/outlinetext.h"
#include "filestream.h"

namespace tavorin::win {

void SaveOutlineText(const tavorin::TPolyPolygonRgn& outline, const std::wstring& path) {
    const std::string text = tavorin::FormatOutlineText(outline);
    WriteFileReplacing(path, [&](tavorin::TStream& stream) { stream.WriteBuffer(text.data(), text.size()); });
}

tavorin::TPolyPolygonRgn ReadOutlineText(const std::wstring& path) {
    return tavorin::ParseOutlineText(ReadWholeFile(ShortPathOf(path)));
}

void LoadOutlineText(tavorin::TClockStyle& style, const std::wstring& path) {
    tavorin::TPolyPolygonRgn outline = ReadOutlineText(path);
    tavorin::CheckOutlineCounts(outline);
    style.SetOutline(std::move(outline));
    style.NotifySkinChanged();
}

}  // namespace tavorin::win
