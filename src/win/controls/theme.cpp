// Theme rules applied to a form's controls.
#include "controls/theme.h"
#include "controls/fonts.h"
#include "controls/screen.h"

namespace tavorin::win {

void TZorvoTheme::Loaded() {
    ApplyTheme(owner_);
}

void ApplyThemeToControl(TControl& c) {
    if (c.HasFont()) {
        const TFont& source = c.Font().Pitch() == fpFixed ? ProgramFixedFont() : ProgramFont();
        c.Font().SetName(source.Name());
        c.Font().SetCharset(source.Charset());
        if (c.HasColor())
            c.Font().SetColor(ThemedFontColor(c.Color(), c.Font().Color()));
    }
}

void ApplyTheme(TControl& owner) {
    ApplyThemeToControl(owner);
    if (owner.HandleAllocated())
        for (TControl* c : TControl::ControlsInside(owner.Handle()))
            ApplyThemeToControl(*c);
    Screen().MenuFont().Assign(ProgramFont());
    // The hints keep the colour they were given at start-up (navy): only the face follows the program font.
    const TColor hintColor = Screen().HintFont().Color();
    Screen().HintFont().Assign(ProgramFont());
    Screen().HintFont().SetColor(hintColor);
    Screen().IconFont().Assign(ProgramFont());
}

}  // namespace tavorin::win
