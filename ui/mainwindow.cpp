#include "mainwindow.h"

#include "aboutwindow.h"
#include "commandinput.h"
#include "controlbuilder.h"
#include "dialogplacement.h"
#include "dialogtexts.h"
#include "eatendialog.h"
#include "gameoverdialog.h"
#include "helpwindow.h"
#include "picturebox.h"
#include "screenreader.h"
#include "style.h"
#include "timing.h"
#include "twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The client area: teal, with the palette dot as its background picture at (0, 0).
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), style::teal);
        painter.drawPixmap(0, 0, pictures::pixmap(Pic::PaletteDot));
    }
};

// The window's own row: its object name, its caption and its client area in twips.
struct WindowRow {
    const char* name;
    const char* caption;
    QSize clientTwips;
};

// A menu or a menu entry: its object name and caption; a separator has no caption. A menu's
// entry on the menu bar has an object name of its own.
struct MenuRow {
    const char* name;
    const char* caption = nullptr;
    const char* barEntry = nullptr;
};

// The scene box `Immagine`: its top in the client area and its size. The scenery inside its
// one-pixel border starts a pixel lower, at 37 px. The box is 30 twips wider than the client
// area, so its right border lies outside the window.
constexpr int sceneTop = 540;
constexpr int sceneHeight = 4035;

// A picture box in the scene, in the scene's twips: every one is the size of its picture.
constexpr ui::TwipsRect piece(int left, int top) {
    return {left, top, layout::pieceSize, layout::pieceSize};
}
constexpr ui::TwipsRect hullPiece(int hull) {
    return piece(layout::leftDock[hull], layout::hullTop);
}
constexpr ui::TwipsRect seatPiece(int seat) {
    return piece(layout::leftDock[layout::seatPiece(seat)], layout::seatTop);
}

// A figure's picture follows its kind.
constexpr Pic figurePicture(int figure) {
    switch (kindOf(figure)) {
    case FigureKind::RowingVorrak:
        return Pic::RowingVorrak;
    case FigureKind::Vorrak:
        return Pic::Vorrak;
    case FigureKind::Explorer:
        break;
    }
    return Pic::Explorer;
}

// A picture on the river that a scenery cycle shows and hides: its box, and the cycle whose
// phase flag it follows.
struct CreatureRow {
    ui::PictureRow box;
    scenery::Cycle cycle;
};

// Spoken names that follow the game: %1 is a figure's name, where the boat lies or the count;
// a seat's %2 is its figure.
constexpr char onLeftBank[] = "%1 on the left bank";
constexpr char onRightBank[] = "%1 on the right bank";
constexpr char hull[] = "Boat hull, %1: %2";

// The main window's table, in the order the controls are made. Object names: Messaggio is the
// message line, lblNumTra the crossings counter, btnNaviga the Row button, btnFine the End
// button and Immagine the scene. In the scene: F(0) to F(3) are ripples, Ninfea the water lily,
// Serpe the snake, Cocco the crocodile, Remo the oar that holds the empty seat's picture,
// Barca(0) to Barca(3) the hull, R(0) and R(1) the seats, S(i) and D(i) the places of figure i
// on the left and the right bank. The menu Gioco is Game, with Soluzione (Solution), Aiuto
// (Help), Info (About) and Fine (End), and the separators rigaa to rigac between them.
constexpr struct {
    WindowRow window{"Vorraki", "Vorraks", {6645, 5505}};

    // object name, twips (left, top, width, height), caption or picture, tab position, spoken
    ui::LabelRow message{"Messaggio", {1380, 180, 3795, 255}};
    ui::LabelRow crossings{"lblNumTra", {5520, 180, 795, 255}, "", "Crossings: %1"};
    ui::PictureRow scene{
        "Immagine", {0, sceneTop, layout::sceneWidth, sceneHeight}, Pic::Scenery, 2, "The river"};
    ui::ButtonRow row{"btnNaviga", {1380, 4740, 3795, 615}, "&Row", 1};
    ui::ButtonRow end{"btnFine", {5580, 4740, 675, 315}, "&End", 3};

    // Inside `Immagine`. Water-level pictures first, so that the boat and the figures pass over
    // them; Barca(3) after Barca(2), so that it lies on top where the two overlap.
    std::array<CreatureRow, 7> creatures{{
        {{"F(0)", piece(4020, 2340), Pic::Ripples, 23, "Ripples"}, scenery::wave},
        {{"F(1)", piece(2700, 2700), Pic::Ripples, 24, "Ripples"}, scenery::wave},
        {{"F(2)", piece(1860, 900), Pic::Ripples, 25, "Ripples"}, scenery::wave},
        {{"F(3)", piece(4080, 360), Pic::Ripples, 26, "Ripples"}, scenery::wave},
        {{"Ninfea", piece(2040, 3000), Pic::Lily, 29, "Water lily"}, scenery::lily},
        {{"Serpe", piece(3300, 2400), Pic::Snake, 28, "Snake"}, scenery::snake},
        {{"Cocco", piece(4500, 840), Pic::Crocodile, 27, "Crocodile"}, scenery::croc},
    }};
    ui::PictureRow oar{"Remo", piece(1440, 2700), Pic::Oar, 22, "Oar"};
    std::array<ui::PictureRow, layout::boatPieces> boat{{
        {"Barca(0)", hullPiece(0), Pic::HullLeft, 4, hull},
        {"Barca(1)", hullPiece(1), Pic::HullMiddle, 5, hull},
        {"Barca(2)", hullPiece(2), Pic::HullMiddle, 13, hull},
        {"Barca(3)", hullPiece(3), Pic::HullRight, 6, hull},
        {"R(0)", seatPiece(0), Pic::Oar, 20, "Boat seat 1, %1: %2"},
        {"R(1)", seatPiece(1), Pic::Oar, 21, "Boat seat 2, %1: %2"},
    }};
    // Vorraks in the outer column on the left bank, nearer the river on the right.
    std::array<ui::PictureRow, figureCount> leftPlaces{{
        {"S(0)", piece(300, 960), figurePicture(0), 10, onLeftBank},
        {"S(1)", piece(300, 1440), figurePicture(1), 11, onLeftBank},
        {"S(2)", piece(300, 1920), figurePicture(2), 12, onLeftBank},
        {"S(3)", piece(780, 960), figurePicture(3), 7, onLeftBank},
        {"S(4)", piece(780, 1440), figurePicture(4), 8, onLeftBank},
        {"S(5)", piece(780, 1920), figurePicture(5), 9, onLeftBank},
    }};
    std::array<ui::PictureRow, figureCount> rightPlaces{{
        {"D(0)", piece(5280, 960), figurePicture(0), 16, onRightBank},
        {"D(1)", piece(5280, 1440), figurePicture(1), 15, onRightBank},
        {"D(2)", piece(5280, 1920), figurePicture(2), 14, onRightBank},
        {"D(3)", piece(5760, 960), figurePicture(3), 19, onRightBank},
        {"D(4)", piece(5760, 1440), figurePicture(4), 18, onRightBank},
        {"D(5)", piece(5760, 1920), figurePicture(5), 17, onRightBank},
    }};

    MenuRow gameMenu{"Gioco", "&Game", "GiocoMenu"};
    MenuRow solution{"Soluzione", "&Solution"};
    MenuRow lineA{"rigaa"};
    MenuRow help{"Aiuto", "&Help"};
    MenuRow lineB{"rigab"};
    MenuRow about{"Info", "&About"};
    MenuRow lineC{"rigac"};
    MenuRow endEntry{"Fine", "&End"};
} table;

// Whatever a cycle drives is on the river, or its flag would flip with nothing to show for it.
constexpr bool everyCycleShows() {
    for (const scenery::CycleRow& cycle : scenery::cycles) {
        bool shown = false;
        for (const CreatureRow& creature : table.creatures)
            shown = shown || creature.cycle == cycle.cycle;
        if (!shown)
            return false;
    }
    return true;
}
static_assert(everyCycleShows(), "each scenery cycle drives a creature in the table");

// What a screen reader calls a figure: each its own name, so that no two places sound alike.
QString figureName(int figure) {
    switch (kindOf(figure)) {
    case FigureKind::RowingVorrak:
        return QStringLiteral("Rowing Vorrak");
    case FigureKind::Vorrak:
        return QStringLiteral("Vorrak %1").arg(numberWithinKind(figure));
    case FigureKind::Explorer:
        return QStringLiteral("Explorer %1").arg(numberWithinKind(figure));
    }
    return {};
}

// What a screen reader hears of what happens, besides the message line's own texts.
constexpr char boarded[] = "%1 boards seat %2 at the %3";
constexpr char landed[] = "%1 lands from seat %2 on the %3";
constexpr char arrived[] = "The boat reached the %1. Crossings: %2";
constexpr char gameBegun[] = "New game";
constexpr char departed[] = "The boat leaves the %1 with %2";
constexpr char turnedBack[] = "The boat turns back to the %1";
constexpr char crossed[] = "%1 cross to the %2";
constexpr char crossedAlone[] = "%1 crosses to the %2";
constexpr char outnumbered[] = "On the %1, %2 against %3";
// What an empty boat or seat, and an empty bank, are called.
constexpr char emptyBoat[] = "empty";
constexpr char nobody[] = "nobody";
// The whole position, as a glance at the window gives it.
constexpr char position[] = "Left bank: %1. Boat %2: %3. Right bank: %4. Crossings: %5";

QString bankName(Bank bank) {
    return bank == Bank::Left ? QStringLiteral("left bank") : QStringLiteral("right bank");
}

// The bank the boat lies at; none while it crosses.
std::optional<Bank> boatLiesAt(const GameState& s) {
    if (s.boatMoving)
        return std::nullopt;
    if (s.pieceLeft == layout::leftDock)
        return Bank::Left;
    if (s.pieceLeft == layout::rightDock)
        return Bank::Right;
    return std::nullopt;
}

QString whereBoatLies(const GameState& s) {
    const std::optional<Bank> bank = boatLiesAt(s);
    return bank ? QStringLiteral("at the ") + bankName(*bank) : QStringLiteral("crossing");
}

// Names in a list, "Vorrak 1, Vorrak 2 and Explorer 1"; `none` for an empty one.
QString spokenList(const std::vector<int>& figures, const QString& none) {
    QStringList names;
    for (int figure : figures)
        names.append(figureName(figure));
    if (names.size() < 2)
        return names.isEmpty() ? none : names.front();
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

std::vector<int> aboard(const GameState& s) {
    std::vector<int> figures;
    for (const auto& seated : s.seatPicture) {
        if (seated)
            figures.push_back(*seated);
    }
    return figures;
}

std::vector<int> standingOn(const GameState& s, Bank bank) {
    std::vector<int> figures;
    for (int i = 0; i < figureCount; ++i) {
        if (s.shownOn(bank)[i])
            figures.push_back(i);
    }
    return figures;
}

QString countOf(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

QString positionText(const GameState& s) {
    const QString none = QString::fromLatin1(nobody);
    return QString::fromLatin1(position)
        .arg(spokenList(standingOn(s, Bank::Left), none), whereBoatLies(s),
             spokenList(aboard(s), QString::fromLatin1(emptyBoat)),
             spokenList(standingOn(s, Bank::Right), none))
        .arg(s.crossingCount);
}

// A seated figure shows the picture of its bank places; an empty seat shows Remo's.
Pic seatShows(const std::optional<int>& seated) {
    return seated ? table.leftPlaces[*seated].picture : table.oar.picture;
}

// Scene twips to a position inside `Immagine`, past its border.
QPoint scenePoint(int left, int top) {
    return ui::insideBorder + ui::pxPoint(QPoint(left, top));
}

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(std::nullopt, parent) {}

MainWindow::MainWindow(const GameState& start, QWidget* parent)
    : MainWindow(std::optional<GameState>(start), parent) {}

MainWindow::MainWindow(std::optional<GameState> start, QWidget* parent)
    : QMainWindow(parent), game_(start ? Game(*this, std::move(*start)) : Game(*this)) {
    // Before the first control: a screen reader's view of each is made as it is named.
    ui::installCommandInput();
    setObjectName(QString::fromLatin1(table.window.name));
    setWindowTitle(QString::fromUtf8(table.window.caption));
    setWindowIcon(pictures::windowIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    client_ = new ClientArea(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(clientSize());
    client_->setFont(style::windowFont());
    setCentralWidget(client_);

    ui::ControlBuilder build(client_);
    message_ = build.make(table.message);
    message_->setAlignment(Qt::AlignCenter);
    message_->setStyleSheet(style::borderedLabelSheet(style::yellow, style::messageTeal));

    crossingsLabel_ = build.make(table.crossings);
    crossingsLabel_->setAlignment(Qt::AlignCenter);
    crossingsLabel_->setStyleSheet(style::borderedLabelSheet(style::white, style::grey));

    buildScene(build);

    rowButton_ = build.make(table.row);
    endButton_ = build.make(table.end);
    connect(rowButton_, &QPushButton::clicked, this,
            [this] { command([this] { game_.rowCommand(); }); });
    connect(endButton_, &QPushButton::clicked, this, [this] { command([this] { endProgram(); }); });

    announcer_ = std::make_unique<ui::Announcer>(client_);

    buildMenu();
    build.chainTabs();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(timing::tickMilliseconds);
    connect(timer_, &QTimer::timeout, this, &MainWindow::timerTick);
    timer_->start();

    qApp->installEventFilter(this);

    // The window's load: the opening position before it is first shown.
    if (!start)
        game_.newGame();
    refresh();

    ui::placeMainWindow(this, client_);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildScene(ui::ControlBuilder& build) {
    scene_ = build.make(table.scene);
    scene_->setBordered(true);
    scene_->setBackground(Qt::white);

    const auto inScene = [&](const ui::PictureRow& row) { return build.makeInside(scene_, row); };
    for (const CreatureRow& creature : table.creatures)
        creatures_.push_back(inScene(creature.box));
    oar_ = inScene(table.oar);
    // Pictures that come and go by themselves would send a screen reader's focus on with no
    // key pressed: while one listens, they are no Tab stops.
    ui::followScreenReader(this, [this](bool listening) {
        const Qt::FocusPolicy policy = listening ? Qt::NoFocus : Qt::TabFocus;
        for (PictureBox* picture : creatures_)
            picture->setFocusPolicy(policy);
        oar_->setFocusPolicy(policy);
    });

    for (int p = 0; p < layout::boatPieces; ++p)
        boatPieces_[p] = inScene(table.boat[p]);
    for (int j = 0; j < seatCount; ++j) {
        PictureBox* seat = boatPieces_[layout::seatPiece(j)];
        seat->setPressable(true);
        connect(seat, &PictureBox::clicked, this,
                [this, j] { command([this, j] { game_.clickSeat(j); }); });
    }

    for (int i = 0; i < figureCount; ++i) {
        leftPlaces_[i] = inScene(table.leftPlaces[i]);
        rightPlaces_[i] = inScene(table.rightPlaces[i]);
        leftPlaces_[i]->setAccessibleName(
            ui::spokenText(table.leftPlaces[i].spoken).arg(figureName(i)));
        rightPlaces_[i]->setAccessibleName(
            ui::spokenText(table.rightPlaces[i].spoken).arg(figureName(i)));
        for (PictureBox* place : {leftPlaces_[i], rightPlaces_[i]})
            place->setPressable(true);
        connect(leftPlaces_[i], &PictureBox::clicked, this,
                [this, i] { command([this, i] { game_.clickLeftPlace(i); }); });
        connect(rightPlaces_[i], &PictureBox::clicked, this,
                [this, i] { command([this, i] { game_.clickRightPlace(i); }); });
    }
}

void MainWindow::buildMenu() {
    gameMenu_ = menuBar()->addMenu(QString::fromUtf8(table.gameMenu.caption));
    gameMenu_->setObjectName(QString::fromLatin1(table.gameMenu.name));
    gameMenu_->menuAction()->setObjectName(QString::fromLatin1(table.gameMenu.barEntry));
    const auto entry = [this](const MenuRow& row) {
        QAction* action = row.caption ? gameMenu_->addAction(QString::fromUtf8(row.caption))
                                      : gameMenu_->addSeparator();
        action->setObjectName(QString::fromLatin1(row.name));
        return action;
    };
    solutionAction_ = entry(table.solution);
    entry(table.lineA);
    helpAction_ = entry(table.help);
    entry(table.lineB);
    aboutAction_ = entry(table.about);
    entry(table.lineC);
    QAction* endAction = entry(table.endEntry);

    connect(solutionAction_, &QAction::triggered, this,
            [this] { command([this] { game_.playSolution(); }); });
    connect(helpAction_, &QAction::triggered, this, [this] { command([this] { openHelp(); }); });
    connect(aboutAction_, &QAction::triggered, this, [this] { command([this] { openAbout(); }); });
    connect(endAction, &QAction::triggered, this, [this] { command([this] { endProgram(); }); });
}

namespace {

// Counts itself in for as long as it lives, however the scope is left.
class Depth {
public:
    explicit Depth(int& depth) : depth_(depth) { ++depth_; }
    ~Depth() { --depth_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

private:
    int& depth_;
};

} // namespace

template <typename Operation> void MainWindow::run(Operation operation) {
    // Input reaches the window during an operation only through a dialog it opened, and the
    // gate stays shut until the operation has finished, not only while the dialog shows: a
    // click handled after a dialog closes would act on the lost game.
    const Depth inside(operationsUnderWay_);
    operation();
    refresh();
}

bool MainWindow::takesCommands() const {
    return ui::onTop(this) && operationsUnderWay_ == 0 && !game_.state().solutionPlaying;
}

template <typename Command> void MainWindow::command(Command act) {
    // The one gate: judged when the command acts, whatever brought it.
    if (takesCommands())
        run(act);
}

void MainWindow::timerTick() {
    const Depth inside(ticksUnderWay_);
    run([this] { game_.timerTick(); });
}

void MainWindow::execDialog(QDialog& dialog) {
    // Qt never fires a timer again while its own handler still runs, and a dialog opened on
    // arrival waits inside Timer1's handler. Started anew, Timer1 gets a fresh timer that
    // ticks under the dialog like any other.
    if (ticksUnderWay_ > 0)
        timer_->start();
    dialog.exec();
}

QSize MainWindow::clientSize() {
    return ui::pxSize(table.window.clientTwips);
}

std::vector<std::pair<const QWidget*, scenery::Cycle>> MainWindow::creatures() const {
    std::vector<std::pair<const QWidget*, scenery::Cycle>> all;
    for (std::size_t c = 0; c < creatures_.size(); ++c)
        all.emplace_back(creatures_[c], table.creatures[c].cycle);
    return all;
}

std::vector<ui::PictureRow> MainWindow::pictureRows() {
    std::vector<ui::PictureRow> rows{table.scene};
    for (const CreatureRow& creature : table.creatures)
        rows.push_back(creature.box);
    rows.push_back(table.oar);
    rows.insert(rows.end(), table.boat.begin(), table.boat.end());
    for (int i = 0; i < figureCount; ++i) {
        rows.push_back(table.leftPlaces[i]);
        rows.push_back(table.rightPlaces[i]);
    }
    return rows;
}

void MainWindow::refresh() {
    const GameState& s = game_.state();
    // Before the first refresh nothing is drawn yet: every control is set.
    const bool all = !drawn_;
    const GameState& was = all ? s : *drawn_;

    const QString where = whereBoatLies(s);
    const bool aboardChanged = all || s.seatPicture != was.seatPicture;
    if (aboardChanged || where != whereBoatLies(was)) {
        const QString hullName =
            ui::spokenText(table.boat[0].spoken)
                .arg(where, spokenList(aboard(s), QString::fromLatin1(emptyBoat)));
        for (int p = 0; p < hullPieces; ++p)
            ui::setSpokenName(boatPieces_[p], hullName);
    }
    for (int j = 0; j < seatCount; ++j) {
        PictureBox* seat = boatPieces_[layout::seatPiece(j)];
        const auto& seated = s.seatPicture[j];
        seat->setPicture(seatShows(seated));
        if (all || seated != was.seatPicture[j] || where != whereBoatLies(was))
            ui::setSpokenName(seat, ui::spokenText(table.boat[layout::seatPiece(j)].spoken)
                                        .arg(where, seated ? figureName(*seated)
                                                           : QString::fromLatin1(emptyBoat)));
    }
    for (int i = 0; i < figureCount; ++i) {
        // A figure that leaves its place with the focus takes it along: to its seat when it
        // boards, to its place across when the solution carries it over or a new game brings
        // it back. Hidden with the focus, a place would send it on to the next control.
        PictureBox* follow = nullptr;
        for (PictureBox* place : {leftPlaces_[i], rightPlaces_[i]}) {
            const bool shown = place == leftPlaces_[i] ? s.leftShown[i] : s.rightShown[i];
            if (shown || !place->hasFocus())
                continue;
            // (Across only for a screen reader: nobody else sees where the focus is.)
            if (ui::screenReaderListening())
                follow = place == leftPlaces_[i] ? rightPlaces_[i] : leftPlaces_[i];
            for (int j = 0; j < seatCount; ++j) {
                if (s.seatPicture[j] == i)
                    follow = boatPieces_[layout::seatPiece(j)];
            }
        }
        // Shown first and hidden last, so that the focus is never on a hidden place.
        const std::array<std::pair<PictureBox*, bool>, 2> places{
            {{leftPlaces_[i], s.leftShown[i]}, {rightPlaces_[i], s.rightShown[i]}}};
        for (const auto& [place, shown] : places) {
            if (shown)
                ui::setShown(place, true);
        }
        if (follow && !follow->isHidden())
            follow->setFocus(Qt::OtherFocusReason);
        for (const auto& [place, shown] : places) {
            if (!shown)
                ui::setShown(place, false);
        }
    }
    // The boat moves only sideways; each piece keeps the top its row gives it.
    if (all || s.pieceLeft != was.pieceLeft) {
        for (int p = 0; p < layout::boatPieces; ++p)
            boatPieces_[p]->move(scenePoint(s.pieceLeft[p], table.boat[p].twips.top));
    }
    ui::setShown(oar_, s.remoShown);
    for (std::size_t c = 0; c < creatures_.size(); ++c)
        ui::setShown(creatures_[c], s.scenery.shown[table.creatures[c].cycle]);

    if (all || s.message != was.message)
        message_->setText(s.message);
    if (all || s.crossingCount != was.crossingCount) {
        crossingsLabel_->setText(QString::number(s.crossingCount));
        ui::setSpokenName(crossingsLabel_,
                          ui::spokenText(table.crossings.spoken).arg(s.crossingCount));
    }

    const QString glance = positionText(s);
    ui::setSpokenDescription(scene_, glance);
    ui::setSpokenDescription(rowButton_, glance);

    if (all || s.commandsAvailable != was.commandsAvailable) {
        const bool available = s.commandsAvailable;
        for (QAction* action : {aboutAction_, helpAction_, solutionAction_})
            action->setEnabled(available);
        rowButton_->setEnabled(available);
        endButton_->setEnabled(available);
        gameMenu_->menuAction()->setEnabled(available);
    }

    if (!all)
        announceChanges(s);
    newGameBegun_ = false;
    messageShown_ = false;
    drawn_ = s;
}

void MainWindow::announceChanges(const GameState& s) {
    const GameState& was = *drawn_;
    if (newGameBegun_) {
        // A new game's position is no one's move: no boarding, landing or arrival to tell.
        announcer_->say(QString::fromLatin1(gameBegun));
    } else {
        const std::optional<Bank> at = boatLiesAt(s);
        // The automatic solution carries its figures over between two refreshes.
        if (at && (s.solutionPlaying || was.solutionPlaying)) {
            std::vector<int> across;
            for (int i = 0; i < figureCount; ++i) {
                if (s.shownOn(*at)[i] && !was.shownOn(*at)[i])
                    across.push_back(i);
            }
            if (!across.empty())
                announcer_->say(QString::fromLatin1(across.size() == 1 ? crossedAlone : crossed)
                                    .arg(spokenList(across, {}), bankName(*at)));
        }
        if (s.boatMoving && !s.solutionPlaying && s.boatSide) {
            if (!was.boatMoving)
                announcer_->say(QString::fromLatin1(departed).arg(bankName(otherBank(*s.boatSide)),
                                                                  spokenList(aboard(s), {})));
            else if (s.boatSide != was.boatSide)
                announcer_->say(QString::fromLatin1(turnedBack).arg(bankName(*s.boatSide)));
        }
        if (at && at != boatLiesAt(was))
            announcer_->say(QString::fromLatin1(arrived).arg(bankName(*at)).arg(s.crossingCount));
        // The automatic solution moves its figures a whole crossing at a time.
        for (int j = 0; j < seatCount && !s.solutionPlaying; ++j) {
            const auto& before = was.seatPicture[j];
            const auto& now = s.seatPicture[j];
            if (before == now)
                continue;
            if (before) {
                const Bank bank = s.leftShown[*before] ? Bank::Left : Bank::Right;
                announcer_->say(QString::fromLatin1(landed)
                                    .arg(figureName(*before))
                                    .arg(j + 1)
                                    .arg(bankName(bank)));
            }
            if (now) {
                const Bank bank = at.value_or(was.leftShown[*now] ? Bank::Left : Bank::Right);
                announcer_->say(QString::fromLatin1(boarded)
                                    .arg(figureName(*now))
                                    .arg(j + 1)
                                    .arg(bankName(bank)));
            }
        }
    }
    // Exactly as shown, and again when the rules show the same text again.
    if (!s.message.isEmpty() && (messageShown_ || s.message != was.message))
        announcer_->say(s.message);
    // A loss: where, and by how many.
    if (was.gameActive && !s.gameActive) {
        for (Bank bank : banks) {
            const Headcount count = headcountOn(s, bank);
            if (count.eaten())
                announcer_->say(QString::fromLatin1(outnumbered)
                                    .arg(bankName(bank),
                                         countOf(count.vorraks, "Vorrak", "Vorraks"),
                                         countOf(count.explorers, "explorer", "explorers")));
        }
    }
}

void MainWindow::repaintNow() {
    refresh();
    repaint();
}

void MainWindow::showEatenDialog() {
    refresh();
    EatenDialog dialog(this);
    execDialog(dialog);
}

void MainWindow::showGameOverDialog(const QString& text) {
    refresh();
    GameOverDialog dialog(this);
    dialog.setText(text);
    execDialog(dialog);
}

void MainWindow::wakeAfter(double seconds, std::function<void()> then) {
    refresh();
    // Meanwhile the event filter drops the player's input and the game holds its ticks off.
    // A precise timer, rounded up: Qt's coarse ones may fire 5 % early.
    const int milliseconds = static_cast<int>(std::ceil(seconds * 1000.0));
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, this,
                       [this, then = std::move(then)] { run(then); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // While the automatic solution plays, nothing the player does may act on the game, not
    // even later: the input is dropped, not queued. Closing the window still ends the program.
    if (game_.state().solutionPlaying && isUserInput(event->type()))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::openHelp() {
    HelpWindow help(this);
    execDialog(help);
}

void MainWindow::openAbout() {
    AboutWindow about(this);
    about.setTitles(texts::aboutTitle, texts::aboutVersion);
    execDialog(about);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Enter rows wherever the focus is, as the key reaches the window past the control that
    // has it. An ordinary key press, not a shortcut: Qt matches shortcuts before a screen
    // reader is asked about the key, and its own keys (keypad Enter among them) must reach it.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // A screen reader calls a figure, a seat or End a push button, and a push button is pressed
    // with Space or Enter: while one listens, those keys press what it names, so that the key
    // its words invite never rows instead. Without one, a picture takes no key.
    if (plain && (enter || event->key() == Qt::Key_Space) && ui::screenReaderListening()) {
        QWidget* focused = focusWidget();
        if (auto* box = qobject_cast<PictureBox*>(focused); box && box->pressable()) {
            if (!event->isAutoRepeat() && box->isVisible())
                box->press();
            event->accept();
            return;
        }
        if (auto* button = qobject_cast<QPushButton*>(focused); enter && button) {
            if (!event->isAutoRepeat() && button->isEnabled())
                button->click();
            event->accept();
            return;
        }
    }
    if (enter && plain) {
        if (rowButton_->isEnabled())
            rowButton_->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    endProgram();
}

void MainWindow::endProgram() {
    // At once and for good: no dialog, no tick and no caller further up the stack runs on.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}
