// The settings store: every user setting with its default, and the reminder list.
#include "settings/settingsstore.h"

#include <utility>

namespace tavorin {

TSettingsStore& Settings() {
    static TSettingsStore store;
    return store;
}

void ResetSettings(TSettingsStore& store, std::u16string_view programDirSlash, std::u16string settingsFile) {
    const std::uint8_t clockState = store.ClockState;
    store = TSettingsStore{};
    store.ClockState = clockState;
    store.MediaList = std::u16string(programDirSlash) + u"Media";
    store.SettingsFile = std::move(settingsFile);
}

}  // namespace tavorin
