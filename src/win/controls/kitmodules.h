// The kit's parts of the programs' start-up order, as module start and stop calls.
#pragma once

namespace tavorin::win {

// "Fonts and message dialogs": the shared fonts. Nothing to stop.
void StartKitFonts();

// "Menus, themes and hints": the menu check mark, the drop-shadow setting and the application's hints; stopping
// restores the drop-shadow setting and frees the rest.
void StartMenusThemesHints();
void StopMenusThemesHints();

// The style editor carries the fonts and the theme only: fonts and drop shadows.
void StartEditorTheme();
void StopEditorTheme();

}  // namespace tavorin::win
