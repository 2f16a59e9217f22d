#pragma once
// What the rules ask of the window: its dialogs, which block until closed, drawing, and a
// wake-up call for the automatic solution's pauses. What happened in play the window takes
// from Game::takeEvents as it draws.

#include <QString>

#include <functional>

class GameWindow {
public:
    // Draw the window from the game state at once.
    virtual void repaintNow() = 0;
    // Show the eaten dialog and return once it has been closed.
    virtual void showEatenDialog() = 0;
    // Show the game-over dialog with this text and return once it has been closed.
    virtual void showGameOverDialog(const QString& text) = 0;
    // Run `then` once `seconds` have passed, from the event loop, and return at once. The
    // automatic solution waits this way: meanwhile the window stays drawn and answers the
    // desktop, while it takes no input and the game runs no tick.
    virtual void wakeAfter(double seconds, std::function<void()> then) = 0;

protected:
    ~GameWindow() = default;
};
