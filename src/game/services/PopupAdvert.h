#pragma once

namespace engine {
class Preferences;
}

namespace game {

// The popup advert comes every tenth visit of the settings screen and of the character album's
// first page; both count down "gfPopupCount".
struct PopupCountdown {
    static constexpr int kVisits = 10;

    bool showPopup = false;
    int next = kVisits; // the value stored back

    // One visit with `stored` visits left: one fewer, or the popup and a fresh count when none
    // are left (a count of 1, 0 or below).
    static PopupCountdown after(int stored);
};

// One visit: asks the host for "gfPopup" when it is due and stores the new count.
void countDownPopupAdvert(engine::Preferences& prefs);

} // namespace game
