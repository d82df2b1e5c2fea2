/*
 * Moves the stamina gauge by batches of ticks and switches the runner between walking, rolling and
 * tired. Touches only start or stop the rolling; step drains or refills the gauge accordingly, and
 * it alone makes the runner tired.
 */
#include "game/stroll/StrollStamina.h"

namespace game {

StrollStamina::StrollStamina(const StrollGoodsEffect& goods) : goods_(goods) {}

bool StrollStamina::startRolling() {
    // A touch refused while tired is not remembered: rolling after the rest takes another call.
    if (rolling_ || tired_) {
        return false;
    }
    rolling_ = true;
    return true;
}

bool StrollStamina::stopRolling() {
    if (!rolling_ || tired_) {
        return false;
    }
    rolling_ = false;
    return true;
}

StrollStamina::Change StrollStamina::step(int ticks) {
    if (ticks <= 0) {
        return Change::none;
    }
    const float n = static_cast<float>(ticks);
    Change change = Change::none;
    if (rolling_) {
        value_ -= n / goods_.drainDivisor;
        // A gauge at exactly 0 still rolls. What a batch drains beyond that is dropped, not turned
        // into recovery.
        if (value_ < 0) {
            value_ = 0;
            rolling_ = false;
            tired_ = true;
            change = Change::tired;
        }
    } else {
        value_ += n * (tired_ ? goods_.tiredRecovery : goods_.walkRecovery);
        // Exactly full is not enough to end the tiredness; the gauge has to pass the maximum.
        if (value_ > numbers::kStrollStaminaMax) {
            if (tired_) {
                tired_ = false;
                change = Change::rested;
            }
            value_ = numbers::kStrollStaminaMax;
        }
    }
    return change;
}

} // namespace game
