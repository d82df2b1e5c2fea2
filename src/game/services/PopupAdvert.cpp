/*
 * Takes one off a stored visit count and, when it runs out, asks the host for the popup and starts
 * the count again.
 */
#include "game/services/PopupAdvert.h"

#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "platform/ActivityAccessor.h"

namespace game {

PopupCountdown PopupCountdown::after(int stored) {
    PopupCountdown visit;
    // Widened before the subtraction so that the smallest int cannot overflow; a stored 1 leaves 0
    // and brings the popup.
    const long long left = static_cast<long long>(stored) - 1;
    if (left > 0) {
        visit.next = static_cast<int>(left);
    } else {
        visit.showPopup = true;
        visit.next = kVisits;
    }
    return visit;
}

void countDownPopupAdvert(engine::Preferences& prefs) {
    const PopupCountdown visit = PopupCountdown::after(
        prefs.getIntegerForKey(keys::kGfPopupCount, keys::kGfPopupCountDefault));
    if (visit.showPopup) {
        platform::ActivityAccessor::doFunction("gfPopup", "");
    }
    prefs.setIntegerForKey(keys::kGfPopupCount, visit.next);
    prefs.flush();
}

} // namespace game
