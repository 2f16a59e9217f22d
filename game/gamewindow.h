#pragma once
// What the rules ask of the window: its dialogs, which block until closed, and drawing.

#include <QString>

class GameWindow {
public:
    // Draw the window from the game state at once.
    virtual void repaintNow() = 0;
    // Show the eaten dialog and return once it has been closed.
    virtual void showEatenDialog() = 0;
    // Show the game-over dialog with this text and return once it has been closed.
    virtual void showGameOverDialog(const QString& text) = 0;
    // Called over and over while the automatic solution pauses: keep the screen drawn and the
    // desktop answered, take no input and run no tick.
    virtual void keepAlive() = 0;

protected:
    ~GameWindow() = default;
};
