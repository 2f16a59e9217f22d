#pragma once
// The main window `Vorraki`: the river scene with its figures, boat and scenery, the message
// line, the crossings counter, the two buttons and the menu. It holds the game and draws itself
// from the game's state after every click, tick and operation.

#include "game.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class PictureBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace menu {
enum class Command;
}
namespace ui {
class Announcer;
class ControlBuilder;
struct PictureRow;
} // namespace ui

class MainWindow : public QMainWindow, private GameWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    // A window whose game goes on from `start` instead of the new game its load would run, as
    // tests set up a position.
    explicit MainWindow(const GameState& start, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The client area's size at scale 1, menu bar and frame left out.
    static QSize clientSize();

    const Game& game() const { return game_; }
    // The pictures on the river that the scenery shows and hides, each with the cycle whose
    // flag it follows: one for each creature row of the window's table.
    std::vector<std::pair<const QWidget*, scenery::Cycle>> creatures() const;
    // The picture rows of the window's table in the order their boxes are made, for a test to
    // lay the pictures out where they belong: the scene `Immagine` first, in the client area,
    // then every box inside it, in the scene's coordinates past its border.
    static std::vector<ui::PictureRow> pictureRows();

    // Sets every control from the game state, touching only those whose part of it changed, and
    // tells a screen reader what happened since the last time.
    void refresh();

    // The handler of Timer1's tick.
    void timerTick();

    // Ends the program at once; does not return.
    [[noreturn]] void endProgram();
    void openHelp();
    void openAbout();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    MainWindow(std::optional<GameState> start, QWidget* parent);

    void repaintNow() override;
    void showEatenDialog() override;
    void showGameOverDialog(const QString& text) override;
    void wakeAfter(double seconds, std::function<void()> then) override;
    // The scenery's pictures shown or hidden as its cycles say.
    void showCreatures();
    // The focus held off the controls while the solution plays, and given back after it.
    void holdFocusDuringSolution();
    void giveFocusBack();

    void buildScene(ui::ControlBuilder& build);
    void buildMenu();
    void perform(menu::Command command);
    // Runs an operation and draws the window from what it left.
    template <typename Operation> void run(Operation operation);
    // Every player command comes through here: refused while a dialog is open, until the
    // operation that opened it has finished, and while the automatic solution plays.
    template <typename Command> void command(Command act);
    bool takesCommands() const;
    // Moves the focus in the scene by an arrow key, as a screen reader's player walks it;
    // false for a key it does not take or a focus outside the scene.
    bool walkScene(int key);
    // Row's description: the position, and the scene's keys until they have been heard.
    void describeRow();
    void execDialog(class QDialog& dialog);

    Game game_;
    QWidget* client_ = nullptr;
    PictureBox* scene_ = nullptr;
    std::array<PictureBox*, figureCount> leftPlaces_{};
    std::array<PictureBox*, figureCount> rightPlaces_{};
    std::array<PictureBox*, layout::boatPieces> boatPieces_{}; // the hull, then the seats
    PictureBox* oar_ = nullptr;                                // holds the empty seat's picture
    std::vector<PictureBox*> creatures_; // the scenery, one for each row of its table
    QLabel* message_ = nullptr;
    QLabel* crossingsLabel_ = nullptr;
    QPushButton* rowButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QMenu* gameMenu_ = nullptr;
    std::vector<QAction*> menuEntries_; // one for each row of menu::entries
    QTimer* timer_ = nullptr;
    int ticksUnderWay_ = 0;      // Timer1 handlers running, nested ones included
    int operationsUnderWay_ = 0; // operations running, nested ones under a dialog included

    std::optional<GameState> drawn_; // what the controls show, as of the last refresh
    std::unique_ptr<ui::Announcer> announcer_;
    QPointer<QWidget> heldFocus_; // where the player left the focus as the solution began
    QString lossTold_;            // why the last game was lost, as a screen reader heard it
    bool keysSaid_ = false; // whether the focus has left Row since a screen reader listened
    QMetaObject::Connection rowFocusLeft_;
};
