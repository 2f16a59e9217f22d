#pragma once
// The main window `Vorraki`: the river scene with its figures, boat and scenery, the message
// line, the crossings counter, the two buttons and the menu. It holds the game and draws itself
// from the game's state after every click, tick and operation.

#include "game.h"

#include <QMainWindow>

#include <array>
#include <functional>

class PictureBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

class MainWindow : public QMainWindow, private GameWindow {
    Q_OBJECT
public:
    // The tick the game's speeds are counted in.
    static constexpr int tickMilliseconds = 55;

    explicit MainWindow(Clock clock = steadySeconds, QWidget* parent = nullptr);

    const Game& game() const { return game_; }
    Game& game() { return game_; }

    // Sets every control from the game state.
    void refresh();

    // The handler of Timer1's tick.
    void timerTick();

    // Ends the program at once; does not return.
    [[noreturn]] void endProgram();
    void openHelp();
    void openAbout();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void repaintNow() override;
    void showEatenDialog() override;
    void showGameOverDialog(const QString& text) override;
    void wakeAfter(double seconds, std::function<void()> then) override;

    void buildScene(QWidget* client);
    void buildMenu();
    void setTabOrder();
    // Runs an operation and draws the window from what it left.
    template <typename Operation> void run(Operation operation);
    // Every player command comes through here: refused while a dialog is open or the
    // automatic solution plays.
    template <typename Command> void command(Command act);
    bool takesCommands() const;
    void execDialog(class QDialog& dialog);

    Game game_;
    QWidget* client_ = nullptr;
    PictureBox* immagine_ = nullptr;
    std::array<PictureBox*, figureCount> leftPlaces_{};
    std::array<PictureBox*, figureCount> rightPlaces_{};
    std::array<PictureBox*, layout::boatPieces> boatPieces_{}; // Barca(0..3), R(0), R(1)
    PictureBox* remo_ = nullptr;
    std::array<PictureBox*, 4> ripples_{};
    PictureBox* cocco_ = nullptr;
    PictureBox* ninfea_ = nullptr;
    PictureBox* serpe_ = nullptr;
    QLabel* messaggio_ = nullptr;
    QLabel* lblNumTra_ = nullptr;
    QPushButton* btnNaviga_ = nullptr;
    QPushButton* btnFine_ = nullptr;
    QMenu* gioco_ = nullptr;
    QAction* soluzione_ = nullptr;
    QAction* aiuto_ = nullptr;
    QAction* info_ = nullptr;
    QTimer* timer1_ = nullptr;
    int ticksUnderWay_ = 0; // Timer1 handlers running, nested ones included
};
