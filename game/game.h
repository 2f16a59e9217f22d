#pragma once
// The rules of Vorraks and the whole state of the game in play. The window draws itself from
// the state and hands every click and tick to an operation here.

#include "events.h"
#include "gamewindow.h"
#include "layout.h"
#include "pause.h"
#include "scenery.h"
#include "vocabulary.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>

struct GameState {
    bool boatMoving = false;
    std::optional<Bank> boatSide; // no bank until the first new game
    bool gameActive = false;
    int boatStep = 0;
    int boatLoad = 0;
    int rowersInBoat = 0;
    int crossingCount = 0;
    // The figure that last boarded each seat, and the figure at each bank place. (The game's
    // own tables have a spare entry each, 3 and 7 in all, which nothing ever uses.)
    std::array<int, seatCount> seatFigure{};
    std::array<int, figureCount> leftFigure{};
    std::array<int, figureCount> rightFigure{};
    int crossingSteps = 0;
    Scenery scenery;

    // Which figures stand on each bank (the window shows their places there); a figure on
    // neither is in the boat. As the window is built, all six stand on both.
    std::array<bool, figureCount> standsLeft{true, true, true, true, true, true};
    std::array<bool, figureCount> standsRight{true, true, true, true, true, true};
    // The figure each seat holds; none: the seat is empty and shows the oar. Kept apart from
    // seatFigure and boatLoad, which the automatic solution leaves alone.
    std::array<std::optional<int>, seatCount> seatHolds{};
    // Left edges in twips of Barca(0) to Barca(3), R(0) and R(1).
    std::array<int, layout::boatPieces> pieceLeft = layout::leftDock;
    bool oarOnWater = true; // Remo, the empty seat's oar, lies in sight on the river
    QString message;
    bool commandsAvailable = true; // Info, Aiuto, Soluzione, btnNaviga, btnFine and Gioco
    bool solutionPlaying = false;

    bool seatEmpty(int seat) const { return !seatHolds[seat]; }
    std::array<bool, figureCount>& standsOn(Bank bank) {
        return bank == Bank::Left ? standsLeft : standsRight;
    }
    const std::array<bool, figureCount>& standsOn(Bank bank) const {
        return bank == Bank::Left ? standsLeft : standsRight;
    }
    const std::array<int, figureCount>& figuresOn(Bank bank) const {
        return bank == Bank::Left ? leftFigure : rightFigure;
    }

    bool operator==(const GameState&) const = default;
};

// Who stands on a bank: a Vorrak more than the explorers there eats them, if there are any.
struct Headcount {
    int vorraks = 0;
    int explorers = 0;
    bool eaten() const { return vorraks > explorers && explorers > 0; }
};
Headcount headcountOn(const GameState& state, Bank bank);

class Game {
public:
    explicit Game(GameWindow& window, Clock clock = steadySeconds);
    // A game that goes on from `start`, as tests set up a position.
    Game(GameWindow& window, GameState start, Clock clock = steadySeconds);

    const GameState& state() const { return state_; }
    // What has happened since the last call, in order; the window tells it as it draws.
    Events takeEvents() { return std::exchange(events_, {}); }

    // What the window calls: the load, the player's commands and the timer.
    void newGame();
    void rowCommand();
    void clickLeftPlace(int place);
    void clickRightPlace(int place);
    void clickSeat(int seat);
    void timerTick();
    // Starts the automatic solution and returns; the window's wake-up calls play it out.
    void playSolution();

private:
    void safetyCheck();
    void completionCheck();
    void showMessage(const QString& text);
    void boardFigure(Bank bank, int place);
    void landSeat(int seat);
    void stepBoat();
    void advanceCrossing();

    void playSolutionCrossing();
    void waitOutPause(double seconds);

    void clickPlace(Bank bank, int place, const QString& refused);
    void dockAt(Bank bank);
    bool bankEaten(Bank bank) const;
    std::vector<int> aboard() const; // seat 1 first

    GameWindow* window_; // never null; a pointer so that a game can be replaced by another
    Clock clock_;
    GameState state_;
    Events events_;
    int solutionNext_ = 0; // the solution's next crossing, counted from 0
    std::optional<Pause> pause_;
};
