#pragma once
// The scenery on the river: ripples, a crocodile, a water lily and a snake that come and go on
// four tick-driven cycles. Pure state; the window shows what it says.

class Scenery {
public:
    // Ticks after which each cycle wraps.
    static constexpr int waveWrap = 20;
    static constexpr int crocWrap = 240;
    static constexpr int snakeWrap = 360;
    static constexpr int lilyWrap = 400;

    int waveTicks = 0;
    bool wavePhase = true;
    int crocTicks = 0;
    bool crocPhase = true;
    int snakeTicks = 0;
    bool snakePhase = true;
    int lilyTicks = 0;
    bool lilyPhase = true;

    // What is shown: all of it as the window is built; the first new game hides the animals.
    bool ripplesShown = true; // F(0) to F(3), always together
    bool crocodileShown = true;
    bool lilyShown = true;
    bool snakeShown = true;

    // A new game: the cycles start over and the crocodile, snake and lily go under.
    void restart();

    // One tick of all four cycles.
    void advance();

private:
    void updateWaves() { ripplesShown = !wavePhase; }
    void updateCrocodile() { crocodileShown = !crocPhase; }
    void updateLily() { lilyShown = !lilyPhase; }
    void updateSnake() { snakeShown = !snakePhase; }
};
