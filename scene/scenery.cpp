#include "scenery.h"

void Scenery::restart() {
    waveTicks = 0;
    wavePhase = true;
    crocTicks = 0;
    crocPhase = true;
    snakeTicks = 0;
    snakePhase = true;
    lilyTicks = 0;
    lilyPhase = true;
    crocodileShown = false;
    snakeShown = false;
    lilyShown = false;
}

void Scenery::advance() {
    if (++waveTicks == waveWrap) {
        waveTicks = 0;
        wavePhase = !wavePhase;
        updateWaves();
    }
    if (++crocTicks == crocWrap) {
        crocTicks = 0;
        crocPhase = !crocPhase;
        updateCrocodile();
    }
    // The 360- and 400-tick cycles are crossed over: each updates the other animal from the
    // phase flag the other cycle inverts. That is what gives the lily and the snake their
    // irregular rhythm, so it stays.
    if (++snakeTicks == snakeWrap) {
        snakeTicks = 0;
        snakePhase = !snakePhase;
        updateLily();
    }
    if (++lilyTicks == lilyWrap) {
        lilyTicks = 0;
        lilyPhase = !lilyPhase;
        updateSnake();
    }
}
