// Start and stop of the kit's modules.
#include "controls/kitmodules.h"
#include "controls/dropshadow.h"
#include "controls/fonts.h"
#include "controls/hints.h"
#include "controls/menuitem.h"

namespace tavorin::win {

// Starts and stops shared parts of the kit in a fixed order. Stopping the menus, themes and hints
// reverses their start, while stopping the editor theme only restores the drop shadows.
void StartKitFonts() {
    InitProgramFonts();
}

void StartMenusThemesHints() {
    // The menus' check mark is loaded when a menu first draws one.
    InitDropShadows();
    TApplicationHints::Instance().Install();
}

void StopMenusThemesHints() {
    TApplicationHints::Instance().Uninstall();
    RestoreDropShadows();
    FreeMenuCheckMark();
}

void StartEditorTheme() {
    InitProgramFonts();
    InitDropShadows();
}

void StopEditorTheme() {
    RestoreDropShadows();
}

}  // namespace tavorin::win
