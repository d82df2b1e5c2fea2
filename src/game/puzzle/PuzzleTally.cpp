#include "game/puzzle/PuzzleTally.h"

namespace game {

PuzzleTally::JewelReward PuzzleTally::rewardJewel() {
    JewelReward reward;
    ++combo_;
    reward.combo = combo_;
    reward.coins = feverOn_ ? 2 : 1;
    coinCount_ += reward.coins;
    if (!feverOn_) {
        feverGauge_ += 1.0f;
        if (feverGauge_ >= kFeverGaugeMax) {
            startFever();
            reward.feverStarted = true;
        }
    }
    // The power is taken after the gauge: the jewel that fills it was paid one coin but
    // already scores at the fever's rate.
    reward.power = feverOn_ ? 2 : 1;
    score_ += reward.power * kPointsPerPower;
    return reward;
}

void PuzzleTally::startFever() {
    feverGauge_ = kFeverGaugeMax;
    feverTimeLeft_ = kFeverSeconds;
    feverOn_ = true;
}

bool PuzzleTally::updateFever(float dt) {
    if (feverOn_) {
        feverTimeLeft_ -= dt;
        if (feverTimeLeft_ <= 0.0f) {
            feverOn_ = false;
            feverTimeLeft_ = 0.0f;
            feverGauge_ = 0.0f;
            return true;
        }
        return false;
    }
    feverGauge_ -= dt;
    if (feverGauge_ < 0.0f) {
        feverGauge_ = 0.0f;
    }
    return false;
}

} // namespace game
