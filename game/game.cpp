#include "game.h"

#include "solution.h"
#include "texts.h"

#include <utility>

Game::Game(GameWindow& window, Clock clock) : window_(window), clock_(std::move(clock)) {}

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
    s.leftShown.fill(true);
    s.rightShown.fill(false);
    s.seatPicture.fill(std::nullopt);
    for (int i = 0; i < figureCount; ++i) {
        s.leftFigure[i] = i;
        s.rightFigure[i] = i;
    }
    s.remoShown = false;
    // Always the left dock: the same as moving back one crossing from the right dock, and a
    // boat caught in mid-river by a new game lands there too instead of drifting off.
    dockAt(leftBank);
    s.boatMoving = false;
    s.boatSide = leftBank;
}

void Game::showMessage(const QString& text) {
    state_.message = text;
}

bool Game::bankEaten(int bank) const {
    int vorraks = 0;
    int explorers = 0;
    const auto& shown = state_.bank(bank);
    for (int i = 0; i < figureCount; ++i) {
        if (shown[i])
            ++(isVorrak(i) ? vorraks : explorers);
    }
    return vorraks > explorers && explorers > 0;
}

void Game::safetyCheck() {
    for (int bank : {leftBank, rightBank}) {
        if (!bankEaten(bank))
            continue;
        state_.gameActive = false;
        // A boat that was still under way stops here, so that no tick under the dialog carries
        // it to a second arrival in a game that is already lost.
        state_.boatMoving = false;
        showMessage(texts::beCareful);
        window_.repaintNow();
        window_.showEatenDialog();
    }
}

void Game::completionCheck() {
    for (bool shown : state_.rightShown) {
        if (!shown)
            return;
    }
    showMessage(texts::bravo);
    window_.showGameOverDialog(texts::gameCompleted(state_.crossingCount));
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
        state_.boatMoving = true;
        state_.boatSide = state_.boatSide == leftBank ? rightBank : leftBank;
    } else {
        showMessage(texts::noRower);
    }
}

void Game::clickLeftPlace(int place) {
    clickPlace(leftBank, place, texts::leftBankRefused);
}

void Game::clickRightPlace(int place) {
    clickPlace(rightBank, place, texts::rightBankRefused);
}

void Game::clickPlace(int bank, int place, const QString& refused) {
    // A hidden place takes no clicks.
    if (!state_.bank(bank)[place])
        return;
    showMessage(QString());
    if (state_.boatSide != bank) {
        showMessage(refused);
        return;
    }
    if (state_.boatLoad >= seatCount)
        return;
    boardFigure(bank, place);
}

void Game::boardFigure(int bank, int place) {
    auto& s = state_;
    const int seat = s.seatEmpty(0) ? 0 : s.seatEmpty(1) ? 1 : -1;
    if (seat < 0)
        return;
    s.seatPicture[seat] = place;
    s.seatFigure[seat] = place;
    s.bank(bank)[place] = false;
    const auto& figureAt = bank == leftBank ? s.leftFigure : s.rightFigure;
    if (isRower(figureAt[place]))
        ++s.rowersInBoat;
    ++s.boatLoad;
}

void Game::clickSeat(int seat) {
    showMessage(QString());
    if (state_.boatLoad > 0)
        landSeat(seat);
}

void Game::landSeat(int seat) {
    auto& s = state_;
    if (s.seatEmpty(seat))
        return;
    const int bank = s.boatSide == leftBank ? leftBank : rightBank;
    const auto& figureAt = bank == leftBank ? s.leftFigure : s.rightFigure;
    const int figure = s.seatFigure[seat];
    s.seatPicture[seat].reset();
    s.bank(bank)[figure] = true;
    if (isRower(figureAt[figure]))
        --s.rowersInBoat;
    --s.boatLoad;
}

void Game::stepBoat() {
    int delta = 0;
    if (state_.boatSide == leftBank)
        delta = -state_.boatStep;
    else if (state_.boatSide == rightBank)
        delta = state_.boatStep;
    for (int& left : state_.pieceLeft)
        left += delta;
}

void Game::dockAt(int bank) {
    state_.pieceLeft = bank == leftBank ? layout::leftDock : layout::rightDock;
}

void Game::advanceCrossing() {
    auto& s = state_;
    const int side = s.boatSide;
    if (side != leftBank && side != rightBank)
        return;
    stepBoat();
    if (side == leftBank && s.pieceLeft[0] > layout::leftArrivalMark)
        return;
    if (side == rightBank && s.pieceLeft[3] < layout::rightArrivalMark)
        return;
    // Arrived. Two Row clicks within one tick can leave the boat a step past the mark; it
    // comes to rest on the dock all the same.
    dockAt(side);
    s.boatMoving = false;
    landSeat(0);
    landSeat(1);
    if (side == rightBank)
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
    window_.repaintNow();
    s.boatSide = crossing.toBank;
    const int from = crossing.toBank == leftBank ? rightBank : leftBank;
    const bool two = crossing.seat1 != solution::noFigure;
    s.bank(from)[crossing.seat0] = false;
    if (two)
        s.bank(from)[crossing.seat1] = false;
    s.seatPicture[0] = crossing.seat0;
    if (two)
        s.seatPicture[1] = crossing.seat1;
    for (int step = 0; step < s.crossingSteps; ++step)
        stepBoat();
    s.boatMoving = false;
    s.seatPicture[0].reset();
    if (two)
        s.seatPicture[1].reset();
    s.bank(crossing.toBank)[crossing.seat0] = true;
    if (two)
        s.bank(crossing.toBank)[crossing.seat1] = true;
    if (solutionNext_ < static_cast<int>(solution::crossings.size())) {
        pause_.emplace(clock_);
        waitOutPause(Pause::length);
        return;
    }
    s.solutionPlaying = false;
    completionCheck();
}

void Game::waitOutPause(double seconds) {
    window_.wakeAfter(seconds, [this] {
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
