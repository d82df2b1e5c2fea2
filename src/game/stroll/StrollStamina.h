#pragma once

#include "game/data/GameNumbers.h"

namespace game {

// The rates the owned goods give the stroll.
struct StrollGoodsEffect {
    float drainDivisor = numbers::kStrollDrain;
    float walkRecovery = numbers::kStrollWalkRecovery;
    float tiredRecovery = numbers::kStrollTiredRecovery;
    int shieldCount = numbers::kStrollShields;
};

// The runner's stamina and its state: walking, rolling (holding a finger down) or tired (the
// gauge ran out; only walking until it is full again). Rolling and tired never hold together.
class StrollStamina {
public:
    // What a batch of ticks changed, for the screen to show.
    enum class Change {
        none,
        tired,  // the gauge ran out while rolling: red gauge, no ball, the tired walk
        rested, // the gauge passed full while tired: yellow gauge, the walk again
    };

    explicit StrollStamina(const StrollGoodsEffect& goods = {});

    // A touch came down: true when the runner starts rolling (it is walking and not tired).
    bool startRolling();
    // The touch lifted: true when the runner was rolling and now walks.
    bool stopRolling();
    // The run is over: neither rolling nor tired any more.
    void stop() {
        rolling_ = false;
        tired_ = false;
    }
    // One batch of ticks, the whole batch at once.
    Change step(int ticks);

    float value() const { return value_; }
    float fraction() const { return value_ / numbers::kStrollStaminaMax; }
    bool isRolling() const { return rolling_; }
    bool isTired() const { return tired_; }
    // The clock runs fast while rolling and not tired.
    bool isFast() const { return rolling_ && !tired_; }

private:
    StrollGoodsEffect goods_;
    float value_ = numbers::kStrollStaminaMax;
    bool rolling_ = false;
    bool tired_ = false;
};

} // namespace game
