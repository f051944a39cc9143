// The automatic shut-down's page values.
#include "app/shutdownpage.h"
#include <functional>
#include <utility>
#include "power/autoshutdown.h"
#include "settings/settingsstore.h"

namespace tavorin {

namespace {

// Takes an edit's value-changed handler away and gives it back when it goes out of scope.
class THandlerDetached {
  public:
    explicit THandlerDetached(win::TZorvoIntEdit& edit) : edit_(edit), handler_(std::move(edit.OnValueCurrentChanged)) {
        // A moved-from std::function may still hold its target, so the edit's handler is cleared
        // explicitly.
        edit_.OnValueCurrentChanged = nullptr;
    }
    ~THandlerDetached() { edit_.OnValueCurrentChanged = std::move(handler_); }
    // A copy that ended early would give the edit its handler back while the first guard still
    // counts on its absence.
    THandlerDetached(const THandlerDetached&) = delete;
    THandlerDetached& operator=(const THandlerDetached&) = delete;

  private:
    // Held by reference and used in the destructor, so the edit must outlive the guard.
    win::TZorvoIntEdit& edit_;
    std::function<void(win::TControl&)> handler_;
};

}  // namespace

void LoadShutdownPage(const TShutdownPageControls& page, const TSettingsStore& settings) {
    const TShutdownPageValues v = LoadShutdownPageValues(settings);
    page.ShutDownModeList.SetItemIndex(v.action);
    ::SendMessageW(page.RequestCheck, BM_SETCHECK, v.requestPermissions ? BST_CHECKED : BST_UNCHECKED, 0);
    page.eHour.SetValueCurrent(v.hours);
    page.eMin.SetValueCurrent(v.minutes);
}

void StoreShutdownPage(const TShutdownPageControls& page, TSettingsStore& settings) {
    TShutdownPageValues v;
    v.action = page.ShutDownModeList.ItemIndex();
    v.requestPermissions = ::SendMessageW(page.RequestCheck, BM_GETCHECK, 0, 0) == BST_CHECKED;
    v.hours = page.eHour.ValueCurrent();
    v.minutes = page.eMin.ValueCurrent();
    StoreShutdownPageValues(v, settings);
}

void NormalizeInactivity(win::TZorvoIntEdit& eHour, win::TZorvoIntEdit& eMin) {
    // Both guards stand before the first write. If setting the hours ran the handler, this
    // function would start again with the new hours and the old minutes. The guards end on leaving
    // the function, after both writes.
    THandlerDetached hourHandler(eHour);
    THandlerDetached minuteHandler(eMin);
    const THoursMinutes m = NormalizeInactivityValues(eHour.ValueCurrent(), eMin.ValueCurrent());
    // Both fields are written even if just one differs, since together they show one total; a pair
    // that is already valid is left untouched while the user types.
    if (m.hours != eHour.ValueCurrent() || m.minutes != eMin.ValueCurrent()) {
        eHour.SetValueCurrent(m.hours);
        eMin.SetValueCurrent(m.minutes);
    }
}

}  // namespace tavorin
