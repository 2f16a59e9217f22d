#pragma once
// A scripted stand-in for the main window: records what the rules ask of it and can run code
// while a "dialog" is open, as the real window's timer does.

#include "game.h"

#include <QStringList>

#include <functional>

class FakeWindow : public GameWindow {
public:
    QStringList dialogs;          // "eaten" or the game-over text, in order
    QStringList messagesAtDialog; // the message line while each dialog was open
    int repaints = 0;
    int wakes = 0;
    std::function<void()> whileDialogOpen;
    std::function<void()> onRepaint;
    std::function<void()> onWake; // runs before each wake-up's own work
    const GameState* state = nullptr;

    void repaintNow() override {
        ++repaints;
        if (onRepaint)
            onRepaint();
    }
    void showEatenDialog() override { opened(QStringLiteral("eaten")); }
    void showGameOverDialog(const QString& text) override { opened(text); }
    // The time passes at once: the wake-up runs straight away.
    void wakeAfter(double, std::function<void()> then) override {
        ++wakes;
        if (onWake)
            onWake();
        then();
    }

private:
    void opened(const QString& what) {
        dialogs << what;
        messagesAtDialog << (state ? state->message : QString());
        if (whileDialogOpen)
            whileDialogOpen();
    }
};

// A clock that moves on a quarter of a second at every reading, so pauses pass at once.
struct FakeClock {
    double now = 100.0;
    double operator()() {
        now += 0.25;
        return now;
    }
};
