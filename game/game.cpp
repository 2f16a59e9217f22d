#include "game.h"

#include "solution.h"
#include "texts.h"

#include <algorithm>
#include <utility>

Game::Game(GameWindow& window, Clock clock) : window_(&window), clock_(std::move(clock)) {}

Game::Game(GameWindow& window, GameState start, Clock clock)
    : window_(&window), clock_(std::move(clock)), state_(std::move(start)) {}

void Game::newGame() {
    auto& s = state_;
    s.commandsAvailable = true;
    s.gameActive = true;
    s.boatLoad = 0;
    s.rowersInBoat = 0;
    s.crossingCount = 0;
    s.boatStep = layout::boatStep;
    s.crossingSteps = layout::crossingSteps;
    s.scenery.restart();
    showMessage(QString());
    s.standsLeft.fill(true);
    s.standsRight.fill(false);
    s.seatHolds.fill(std::nullopt);
    for (int i = 0; i < figureCount; ++i) {
        s.leftFigure[i] = i;
        s.rightFigure[i] = i;
    }
    s.oarOnWater = false;
    // Always the left dock: the same as moving back one crossing from the right dock, and a
    // boat caught in mid-river by a new game lands there too instead of drifting off.
    dockAt(Bank::Left);
    s.boatMoving = false;
    s.boatSide = Bank::Left;
    events_.push_back(event::NewGame{});
}

void Game::showMessage(const QString& text) {
    state_.message = text;
    if (!text.isEmpty())
        events_.push_back(event::MessageShown{text});
}

Headcount headcountOn(const GameState& state, Bank bank) {
    Headcount count;
    const auto& shown = state.standsOn(bank);
    for (int i = 0; i < figureCount; ++i) {
        if (shown[i])
            ++(isVorrak(i) ? count.vorraks : count.explorers);
    }
    return count;
}

bool Game::bankEaten(Bank bank) const {
    return headcountOn(state_, bank).eaten();
}

void Game::safetyCheck() {
    for (Bank bank : banks) {
        if (!bankEaten(bank))
            continue;
        state_.gameActive = false;
        // A boat that was still under way stops here, so that no tick under the dialog carries
        // it to a second arrival in a game that is already lost.
        state_.boatMoving = false;
        showMessage(texts::beCareful);
        const Headcount count = headcountOn(state_, bank);
        events_.push_back(event::Eaten{bank, count.vorraks, count.explorers});
        window_->repaintNow();
        window_->showEatenDialog();
    }
}

void Game::completionCheck() {
    for (bool shown : state_.standsRight) {
        if (!shown)
            return;
    }
    events_.push_back(event::Won{state_.crossingCount});
    showMessage(texts::bravo);
    window_->showGameOverDialog(texts::gameCompleted(state_.crossingCount));
    newGame();
}

void Game::rowCommand() {
    safetyCheck();
    if (!state_.gameActive) {
        newGame();
        return;
    }
    showMessage(QString());
    if (state_.rowersInBoat > 0) {
        ++state_.crossingCount;
        const Bank from = *state_.boatSide;
        if (state_.boatMoving)
            events_.push_back(event::TurnedBack{otherBank(from)});
        else
            events_.push_back(event::Departed{from, aboard()});
        state_.boatMoving = true;
        state_.boatSide = otherBank(from);
    } else {
        showMessage(texts::noRower);
    }
}

void Game::clickLeftPlace(int place) {
    clickPlace(Bank::Left, place, texts::leftBankRefused);
}

void Game::clickRightPlace(int place) {
    clickPlace(Bank::Right, place, texts::rightBankRefused);
}

void Game::clickPlace(Bank bank, int place, const QString& refused) {
    // A hidden place takes no clicks.
    if (!state_.standsOn(bank)[place])
        return;
    showMessage(QString());
    if (state_.boatSide != bank) {
        showMessage(refused);
        return;
    }
    if (state_.boatLoad >= seatCount) {
        events_.push_back(event::Ignored{event::Ignored::Why::BoatFull});
        return;
    }
    boardFigure(bank, place);
}

void Game::boardFigure(Bank bank, int place) {
    auto& s = state_;
    // The first empty seat takes the figure.
    for (int seat = 0; seat < seatCount; ++seat) {
        if (!s.seatEmpty(seat))
            continue;
        s.seatHolds[seat] = place;
        s.seatFigure[seat] = place;
        s.standsOn(bank)[place] = false;
        events_.push_back(event::Boarded{place, seat, bank});
        if (isRower(s.figuresOn(bank)[place]))
            ++s.rowersInBoat;
        ++s.boatLoad;
        return;
    }
}

void Game::clickSeat(int seat) {
    showMessage(QString());
    if (state_.seatEmpty(seat))
        events_.push_back(event::Ignored{event::Ignored::Why::SeatEmpty});
    else if (state_.boatLoad > 0)
        landSeat(seat);
}

void Game::landSeat(int seat) {
    auto& s = state_;
    if (s.seatEmpty(seat))
        return;
    // Only a new game's boat ever holds anyone, so it lies at a bank.
    const Bank bank = *s.boatSide;
    const int figure = s.seatFigure[seat];
    s.seatHolds[seat].reset();
    s.standsOn(bank)[figure] = true;
    events_.push_back(event::Landed{figure, seat, bank});
    if (isRower(s.figuresOn(bank)[figure]))
        --s.rowersInBoat;
    --s.boatLoad;
}

std::vector<int> Game::aboard() const {
    std::vector<int> figures;
    for (const auto& held : state_.seatHolds) {
        if (held)
            figures.push_back(*held);
    }
    return figures;
}

void Game::stepBoat() {
    // Its callers have a bank: a crossing under way, or the solution's, which set one.
    const int delta = *state_.boatSide == Bank::Left ? -state_.boatStep : state_.boatStep;
    for (int& left : state_.pieceLeft)
        left += delta;
}

void Game::dockAt(Bank bank) {
    state_.pieceLeft = bank == Bank::Left ? layout::leftDock : layout::rightDock;
}

void Game::advanceCrossing() {
    auto& s = state_;
    if (!s.boatSide)
        return;
    const Bank side = *s.boatSide;
    stepBoat();
    if (side == Bank::Left && s.pieceLeft[hullLeftEnd] > layout::leftArrivalMark)
        return;
    if (side == Bank::Right && s.pieceLeft[hullRightEnd] < layout::rightArrivalMark)
        return;
    // Arrived. Two Row clicks within one tick can leave the boat a step past the mark; it
    // comes to rest on the dock all the same.
    dockAt(side);
    s.boatMoving = false;
    events_.push_back(event::Arrived{side, s.crossingCount});
    landSeat(0);
    landSeat(1);
    if (side == Bank::Right)
        completionCheck();
    safetyCheck();
    if (!s.gameActive)
        newGame();
}

void Game::timerTick() {
    // The automatic solution holds the game still; its ticks are not handled.
    if (state_.solutionPlaying)
        return;
    if (state_.boatMoving)
        advanceCrossing();
    state_.scenery.advance();
}

void Game::playSolution() {
    auto& s = state_;
    newGame();
    s.boatMoving = true;
    s.commandsAvailable = false;
    s.solutionPlaying = true;
    showMessage(texts::automaticSolution);
    solutionNext_ = 0;
    playSolutionCrossing();
}

void Game::playSolutionCrossing() {
    auto& s = state_;
    const auto& crossing = solution::crossings[solutionNext_++];
    ++s.crossingCount;
    window_->repaintNow();
    s.boatSide = crossing.toBank;
    const auto aboard = crossing.passengers();
    for (int figure : aboard)
        s.standsOn(otherBank(crossing.toBank))[figure] = false;
    for (std::size_t seat = 0; seat < aboard.size(); ++seat)
        s.seatHolds[seat] = aboard[seat];
    for (int step = 0; step < s.crossingSteps; ++step)
        stepBoat();
    s.boatMoving = false;
    for (std::size_t seat = 0; seat < aboard.size(); ++seat)
        s.seatHolds[seat].reset();
    for (int figure : aboard)
        s.standsOn(crossing.toBank)[figure] = true;
    std::vector<int> across(aboard.begin(), aboard.end());
    std::ranges::sort(across);
    events_.push_back(event::Crossed{std::move(across), crossing.toBank});
    events_.push_back(event::Arrived{crossing.toBank, s.crossingCount});
    if (solutionNext_ < static_cast<int>(solution::crossings.size())) {
        pause_.emplace(clock_);
        waitOutPause(Pause::length);
        return;
    }
    s.solutionPlaying = false;
    completionCheck();
}

void Game::waitOutPause(double seconds) {
    window_->wakeAfter(seconds, [this] {
        // A wake-up may come a little early; the pause's own clock decides.
        const double left = pause_->remaining();
        if (left > 0.0) {
            waitOutPause(left);
            return;
        }
        pause_.reset();
        playSolutionCrossing();
    });
}
