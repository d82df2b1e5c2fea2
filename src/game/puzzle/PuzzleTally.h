#pragma once

namespace game {

// What the game has won so far: coins, score, the fever gauge and fever, and the jewels of
// the current shot. Each cleared jewel pays 1 coin, 5 points and 1 gauge point; while the
// fever is on it pays 2 coins and 10 points and the gauge stays full.
class PuzzleTally {
public:
    static constexpr float kFeverGaugeMax = 60.0f;
    static constexpr float kFeverSeconds = 10.0f;
    static constexpr int kPointsPerPower = 5;

    // What one cleared jewel paid, for the coin and paw pictures.
    struct JewelReward {
        int combo = 0;             // jewels of this shot so far, this one included
        int coins = 0;             // 1, or 2 in fever
        int power = 0;             // 1, or 2 in fever; the score rose by power x 5
        bool feverStarted = false; // this jewel filled the gauge
    };

    explicit PuzzleTally(int coinCount = 0) : coinCount_(coinCount) {}

    int coinCount() const { return coinCount_; }
    int score() const { return score_; }
    int combo() const { return combo_; }
    float feverGauge() const { return feverGauge_; }
    bool feverOn() const { return feverOn_; }
    float feverTimeLeft() const { return feverTimeLeft_; }

    // A shot begins: its jewel count starts again from 0.
    void startShot() { combo_ = 0; }
    // Pays one cleared jewel, in the order the clear reaches them.
    JewelReward rewardJewel();
    void calcScore(int points) { score_ += points; }
    void startFever();
    // One frame of play: the fever runs out, or the gauge drains by one point a second.
    // Returns true on the frame the fever ends.
    bool updateFever(float dt);

private:
    int coinCount_ = 0;
    int score_ = 0;
    int combo_ = 0;
    float feverGauge_ = 0.0f;
    bool feverOn_ = false;
    float feverTimeLeft_ = 0.0f;
};

} // namespace game
