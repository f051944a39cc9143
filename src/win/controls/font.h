// A font description with its GDI font made on demand, and a change notice for the control that owns it.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>
#include "controls/colors.h"
#include "handles.h"

namespace tavorin::win {

enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

class TFont {
  public:
    TFont() = default;
    // Copies the description only; the copy has no change handler.
    TFont(const TFont& other);
    TFont& operator=(const TFont&) = delete;

    // Takes every property of the source (colour included); one change notice when anything differed.
    void Assign(const TFont& source);
    void AssignLogFont(const LOGFONTW& lf);

    const std::wstring& Name() const { return name_; }
    void SetName(const std::wstring& name);
    // Points; the pixel height follows from the resolution of the window showing the font (the screen's when 0).
    int Size() const { return size_; }
    void SetSize(int points);
    int Height() const;  // negative: character height in pixels
    // Not part of the description: each control sets its own window's resolution; copies keep their own.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int ppi);
    BYTE Charset() const { return charset_; }
    void SetCharset(BYTE charset);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    LOGFONTW LogFont() const;
    // Valid until the next change of the description.
    HFONT Handle() const;

    bool SameAs(const TFont& other) const;
    std::function<void(TFont& sender)> OnChange;

  private:
    void Changed();

    std::wstring name_ = L"Tahoma";
    int size_ = 8;
    BYTE charset_ = DEFAULT_CHARSET;
    TFontPitch pitch_ = fpDefault;
    TFontStyles style_ = 0;
    TColor color_ = clWindowText;
    int pixelsPerInch_ = 0;
    mutable UniqueFont handle_;
};

// Logical pixels per inch of the screen.
int ScreenPixelsPerInch();

}  // namespace tavorin::win
