#include "mainwindow.h"

#include "aboutwindow.h"
#include "commandinput.h"
#include "controlbuilder.h"
#include "dialogplacement.h"
#include "eatendialog.h"
#include "gamemenu.h"
#include "gameoverdialog.h"
#include "helpwindow.h"
#include "keys.h"
#include "narration.h"
#include "picturebox.h"
#include "screenreader.h"
#include "style.h"
#include "texts.h"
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
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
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

// The main window's table, in the order the controls are made. Object names: Messaggio is the
// message line, lblNumTra the crossings counter, btnNaviga the Row button, btnFine the End
// button and Immagine the scene. In the scene: F(0) to F(3) are ripples, Ninfea the water lily,
// Serpe the snake, Cocco the crocodile, Remo the oar that holds the empty seat's picture,
// Barca(0) to Barca(3) the hull, R(0) and R(1) the seats, S(i) and D(i) the places of figure i
// on the left and the right bank. The menu is in gamemenu.h.
constexpr struct {
    WindowRow window{"Vorraki", texts::mainCaption, {6645, 5505}};

    // object name, twips (left, top, width, height), caption or picture, tab position, spoken
    ui::LabelRow message{"Messaggio", {1380, 180, 3795, 255}};
    ui::LabelRow crossings{"lblNumTra", {5520, 180, 795, 255}, "", texts::crossings};
    ui::PictureRow scene{"Immagine",
                         {0, sceneTop, layout::sceneWidth, sceneHeight},
                         Pic::Scenery,
                         2,
                         texts::riverSpoken};
    ui::ButtonRow row{"btnNaviga", {1380, 4740, 3795, 615}, texts::rowCaption, 1};
    ui::ButtonRow end{"btnFine", {5580, 4740, 675, 315}, texts::endCaption, 3};

    // Inside `Immagine`. Water-level pictures first, so that the boat and the figures pass over
    // them; Barca(3) after Barca(2), so that it lies on top where the two overlap.
    std::array<CreatureRow, 7> creatures{{
        {{"F(0)", piece(4020, 2340), Pic::Ripples, 23, texts::ripplesSpoken}, scenery::wave},
        {{"F(1)", piece(2700, 2700), Pic::Ripples, 24, texts::ripplesSpoken}, scenery::wave},
        {{"F(2)", piece(1860, 900), Pic::Ripples, 25, texts::ripplesSpoken}, scenery::wave},
        {{"F(3)", piece(4080, 360), Pic::Ripples, 26, texts::ripplesSpoken}, scenery::wave},
        {{"Ninfea", piece(2040, 3000), Pic::Lily, 29, texts::lilySpoken}, scenery::lily},
        {{"Serpe", piece(3300, 2400), Pic::Snake, 28, texts::snakeSpoken}, scenery::snake},
        {{"Cocco", piece(4500, 840), Pic::Crocodile, 27, texts::crocodileSpoken}, scenery::croc},
    }};
    ui::PictureRow oar{"Remo", piece(1440, 2700), Pic::Oar, 22, texts::oarSpoken};
    std::array<ui::PictureRow, layout::boatPieces> boat{{
        {"Barca(0)", hullPiece(0), Pic::HullLeft, 4, texts::hull},
        {"Barca(1)", hullPiece(1), Pic::HullMiddle, 5, texts::hull},
        {"Barca(2)", hullPiece(2), Pic::HullMiddle, 13, texts::hull},
        {"Barca(3)", hullPiece(3), Pic::HullRight, 6, texts::hull},
        {"R(0)", seatPiece(0), Pic::Oar, 20, texts::seatOne},
        {"R(1)", seatPiece(1), Pic::Oar, 21, texts::seatTwo},
    }};
    // Vorraks in the outer column on the left bank, nearer the river on the right.
    std::array<ui::PictureRow, figureCount> leftPlaces{{
        {"S(0)", piece(300, 960), figurePicture(0), 10, texts::onLeftBank},
        {"S(1)", piece(300, 1440), figurePicture(1), 11, texts::onLeftBank},
        {"S(2)", piece(300, 1920), figurePicture(2), 12, texts::onLeftBank},
        {"S(3)", piece(780, 960), figurePicture(3), 7, texts::onLeftBank},
        {"S(4)", piece(780, 1440), figurePicture(4), 8, texts::onLeftBank},
        {"S(5)", piece(780, 1920), figurePicture(5), 9, texts::onLeftBank},
    }};
    std::array<ui::PictureRow, figureCount> rightPlaces{{
        {"D(0)", piece(5280, 960), figurePicture(0), 16, texts::onRightBank},
        {"D(1)", piece(5280, 1440), figurePicture(1), 15, texts::onRightBank},
        {"D(2)", piece(5280, 1920), figurePicture(2), 14, texts::onRightBank},
        {"D(3)", piece(5760, 960), figurePicture(3), 19, texts::onRightBank},
        {"D(4)", piece(5760, 1440), figurePicture(4), 18, texts::onRightBank},
        {"D(5)", piece(5760, 1920), figurePicture(5), 17, texts::onRightBank},
    }};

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

// A seated figure shows the picture of its bank places; an empty seat shows Remo's.
Pic seatShows(const std::optional<int>& seated) {
    return seated ? table.leftPlaces[*seated].picture : table.oar.picture;
}

// Scene twips to a position inside `Immagine`, past its border.
QPoint scenePoint(int left, int top) {
    return ui::insideBorder + ui::pxPoint(QPoint(left, top));
}

// Whether the state differs from what was drawn in its scenery alone.
bool onlySceneryMoved(const GameState& was, const GameState& now) {
    GameState moved = was;
    moved.scenery = now.scenery;
    return moved == now;
}

// What the player does: Qt's input events (mouse, wheel, keys, touch, tablet, the context menu)
// and the shortcuts keys make; the pointer merely passing over a window does nothing.
bool isUserInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::Shortcut:
        return true;
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        return false;
    default:
        return event->isInputEvent();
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

    // The window's load: the opening position before it is first shown.
    if (!start)
        game_.newGame();
    refresh();

    // Row, which has the focus first, says the scene's keys after the position until the focus
    // first leaves it while a screen reader listens; afterwards, and wherever the focus is, the
    // position alone, which a screen reader may speak again at every move of the game.
    ui::followScreenReader(this, [this](bool listening) {
        if (listening)
            keysSaid_ = false;
        describeRow();
    });
    rowFocusLeft_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (old == rowButton_ && now && !keysSaid_ && ui::screenReaderListening()) {
                keysSaid_ = true;
                describeRow();
            }
        });

    ui::placeMainWindow(this, client_);
}

void MainWindow::describeRow() {
    const GameState& s = game_.state();
    // The solution tells its crossings one by one and carries no glance (refresh says why).
    if (s.solutionPlaying) {
        ui::setSpokenDescription(rowButton_, QString());
        return;
    }
    ui::setSpokenDescription(rowButton_,
                             keysSaid_ ? narration::position(s) : narration::positionAndKeys(s));
}

MainWindow::~MainWindow() {
    // The controls' own ends move the focus once this window is half gone.
    disconnect(rowFocusLeft_);
}

void MainWindow::buildScene(ui::ControlBuilder& build) {
    scene_ = build.make(table.scene);
    scene_->setBordered(true);
    scene_->setBackground(Qt::white);

    const auto inScene = [&](const ui::PictureRow& row) { return build.makeInside(scene_, row); };
    for (const CreatureRow& creature : table.creatures)
        creatures_.push_back(inScene(creature.box));
    oar_ = inScene(table.oar);
    for (int p = 0; p < layout::boatPieces; ++p)
        boatPieces_[p] = inScene(table.boat[p]);
    // Pictures that come and go by themselves would send a screen reader's focus on with no
    // key pressed: while one listens, they are no Tab stops. Nor are three of the hull's four
    // pieces, which a screen reader names alike: its first piece is the hull's one stop.
    ui::followScreenReader(this, [this](bool listening) {
        const Qt::FocusPolicy policy = listening ? Qt::NoFocus : Qt::TabFocus;
        for (PictureBox* picture : creatures_)
            picture->setFocusPolicy(policy);
        oar_->setFocusPolicy(policy);
        for (int p = hullLeftEnd + 1; p < hullPieces; ++p)
            boatPieces_[p]->setFocusPolicy(policy);
    });

    for (int j = 0; j < seatCount; ++j) {
        PictureBox* seat = boatPieces_[layout::seatPiece(j)];
        seat->setPressable(true);
        connect(seat, &PictureBox::clicked, this,
                [this, j] { command([this, j] { game_.clickSeat(j); }); });
    }

    for (int i = 0; i < figureCount; ++i) {
        leftPlaces_[i] = inScene(table.leftPlaces[i]);
        rightPlaces_[i] = inScene(table.rightPlaces[i]);
        leftPlaces_[i]->setAccessibleName(narration::placeName(i, Bank::Left));
        rightPlaces_[i]->setAccessibleName(narration::placeName(i, Bank::Right));
        for (PictureBox* place : {leftPlaces_[i], rightPlaces_[i]})
            place->setPressable(true);
        connect(leftPlaces_[i], &PictureBox::clicked, this,
                [this, i] { command([this, i] { game_.clickLeftPlace(i); }); });
        connect(rightPlaces_[i], &PictureBox::clicked, this,
                [this, i] { command([this, i] { game_.clickRightPlace(i); }); });
    }

    // Qt works out anew the region that a widget's opaque children cover whenever one of them
    // shows, hides or moves: a ripple every 20 ticks, the boat at every step. With the boat and
    // the places in it, that costs more than painting the scene beneath them when they repaint,
    // at rest and while the boat crosses (bench/atrest, bench/run). The creatures, which repaint
    // whenever they show, stay opaque.
    const auto paintedBeneath = [](const auto& boxes) {
        for (PictureBox* box : boxes)
            box->setAttribute(Qt::WA_OpaquePaintEvent, false);
    };
    paintedBeneath(boatPieces_);
    paintedBeneath(leftPlaces_);
    paintedBeneath(rightPlaces_);
}

void MainWindow::buildMenu() {
    gameMenu_ = menuBar()->addMenu(QString::fromUtf8(menu::game.caption));
    gameMenu_->setObjectName(QString::fromLatin1(menu::game.name));
    gameMenu_->menuAction()->setObjectName(QString::fromLatin1(menu::game.barEntry));
    for (const menu::Entry& row : menu::entries) {
        QAction* action = menu::isSeparator(row)
                              ? gameMenu_->addSeparator()
                              : gameMenu_->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(QString::fromLatin1(row.name));
        if (row.command != menu::Command::None)
            connect(action, &QAction::triggered, this,
                    [this, c = row.command] { command([this, c] { perform(c); }); });
        menuEntries_.push_back(action);
    }
}

void MainWindow::perform(menu::Command c) {
    switch (c) {
    case menu::Command::None:
        return;
    case menu::Command::Solution:
        game_.playSolution();
        return;
    case menu::Command::Help:
        openHelp();
        return;
    case menu::Command::About:
        openAbout();
        return;
    case menu::Command::End:
        endProgram();
    }
}

template <typename Operation> void MainWindow::run(Operation operation) {
    // Input reaches the window during an operation only through a dialog it opened, and the
    // gate stays shut until the operation has finished, not only while the dialog shows: a
    // click handled after a dialog closes would act on the lost game.
    const QScopedValueRollback inside(operationsUnderWay_, operationsUnderWay_ + 1);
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
    const QScopedValueRollback inside(ticksUnderWay_, ticksUnderWay_ + 1);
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
    const Events happened = game_.takeEvents();
    // At rest only the scenery moves, on every tick: nothing else to set and nothing to tell.
    if (drawn_ && happened.empty() && onlySceneryMoved(*drawn_, s)) {
        showCreatures();
        drawn_->scenery = s.scenery;
        return;
    }
    // Before the first refresh nothing is drawn yet: every control is set.
    const bool all = !drawn_;
    const GameState& was = all ? s : *drawn_;

    holdFocusDuringSolution();

    const QString where = narration::whereBoatLies(s);
    const bool whereChanged = all || where != narration::whereBoatLies(was);
    if (all || s.seatHolds != was.seatHolds || whereChanged) {
        const QString hullName = narration::hullName(s);
        for (int p = 0; p < hullPieces; ++p)
            ui::setSpokenName(boatPieces_[p], hullName);
    }
    for (int j = 0; j < seatCount; ++j) {
        PictureBox* seat = boatPieces_[layout::seatPiece(j)];
        const auto& seated = s.seatHolds[j];
        seat->setPicture(seatShows(seated));
        if (all || seated != was.seatHolds[j] || whereChanged)
            ui::setSpokenName(seat, narration::seatName(s, j));
    }
    // Each place carries its bank's head count, each seat both banks', where Where Am I reads
    // them (and a screen reader says them with the name as the focus comes).
    if (all || s.standsLeft != was.standsLeft || s.standsRight != was.standsRight) {
        const QString left = narration::headcount(s, Bank::Left);
        const QString right = narration::headcount(s, Bank::Right);
        for (int i = 0; i < figureCount; ++i) {
            ui::setSpokenDescription(leftPlaces_[i], left);
            ui::setSpokenDescription(rightPlaces_[i], right);
        }
        const QString both = narration::headcounts(s);
        for (int j = 0; j < seatCount; ++j)
            ui::setSpokenDescription(boatPieces_[layout::seatPiece(j)], both);
    }
    for (int i = 0; i < figureCount; ++i) {
        // A figure that leaves its place with the focus takes it along: to its seat when it
        // boards, to its place across when a new game brings it back (the solution, which
        // carries it over, holds the focus instead). Hidden with the focus, a place would send
        // it on to the next control.
        PictureBox* follow = nullptr;
        for (PictureBox* place : {leftPlaces_[i], rightPlaces_[i]}) {
            const bool shown = place == leftPlaces_[i] ? s.standsLeft[i] : s.standsRight[i];
            if (shown || !place->hasFocus())
                continue;
            // (Across only for a screen reader: nobody else sees where the focus is.)
            if (ui::screenReaderListening())
                follow = place == leftPlaces_[i] ? rightPlaces_[i] : leftPlaces_[i];
            for (int j = 0; j < seatCount; ++j) {
                if (s.seatHolds[j] == i)
                    follow = boatPieces_[layout::seatPiece(j)];
            }
        }
        // Shown first and hidden last, so that the focus is never on a hidden place.
        const std::array<std::pair<PictureBox*, bool>, 2> places{
            {{leftPlaces_[i], s.standsLeft[i]}, {rightPlaces_[i], s.standsRight[i]}}};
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
    ui::setShown(oar_, s.oarOnWater);
    showCreatures();

    if (all || s.message != was.message)
        message_->setText(s.message);
    if (all || s.crossingCount != was.crossingCount) {
        crossingsLabel_->setText(QString::number(s.crossingCount));
        ui::setSpokenName(crossingsLabel_, narration::crossingsName(s.crossingCount));
    }

    if (all || s.commandsAvailable != was.commandsAvailable) {
        const auto available = [&](menu::Available when) {
            return when == menu::Available::Always || s.commandsAvailable;
        };
        for (std::size_t e = 0; e < menu::entries.size(); ++e)
            menuEntries_[e]->setEnabled(available(menu::entries[e].available));
        gameMenu_->menuAction()->setEnabled(available(menu::game.available));
        rowButton_->setEnabled(s.commandsAvailable);
        endButton_->setEnabled(s.commandsAvailable);
    }

    // Only while the solution plays does a filter see every event of the application.
    if (all || s.solutionPlaying != was.solutionPlaying) {
        if (s.solutionPlaying)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

    // Before the first refresh nothing has been drawn, so nothing has happened on screen.
    if (!all) {
        for (const Event& e : happened) {
            const QStringList told = narration::tell(e);
            for (const QString& words : told)
                announcer_->say(words);
            // The eaten dialog carries the reason while it is up.
            if (std::holds_alternative<event::Eaten>(e))
                lossTold_ = told.join(QLatin1Char(' '));
        }
    }

    // Spelled out only when what it says changed, not at every step of the boat; after what
    // happened, so that a screen reader reading the new position reads it after the news. The
    // solution tells its crossings one by one and carries none: a screen reader reads the
    // focused control's description once the menu has closed, which is after the first one.
    if (all || s.seatHolds != was.seatHolds || whereChanged || s.standsLeft != was.standsLeft ||
        s.standsRight != was.standsRight || s.crossingCount != was.crossingCount ||
        s.solutionPlaying != was.solutionPlaying) {
        ui::setSpokenDescription(scene_, s.solutionPlaying ? QString() : narration::position(s));
        describeRow();
    }

    giveFocusBack();
    drawn_ = s;
}

void MainWindow::holdFocusDuringSolution() {
    // While the solution plays, a screen reader's focus stays where the player put it: Qt would
    // move it on from Row as Row turns unavailable, and from a place as its figure crosses, each
    // move spoken over the solution's own words. The control only loses the focus, which a
    // screen reader does not announce; it gets it back with the commands.
    if (!game_.state().solutionPlaying || !ui::screenReaderListening())
        return;
    QWidget* focused = focusWidget();
    if (!focused || !client_->isAncestorOf(focused))
        return;
    if (!heldFocus_)
        heldFocus_ = focused;
    focused->clearFocus();
}

void MainWindow::giveFocusBack() {
    const GameState& s = game_.state();
    if (!heldFocus_ || s.solutionPlaying || !s.commandsAvailable)
        return;
    QWidget* back = heldFocus_;
    heldFocus_ = nullptr;
    // A figure's place: the one where the figure stands now.
    for (int i = 0; i < figureCount; ++i) {
        if (back == leftPlaces_[i] || back == rightPlaces_[i])
            back = s.standsRight[i] ? rightPlaces_[i] : leftPlaces_[i];
    }
    if (back->isVisible() && back->isEnabled())
        back->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showCreatures() {
    const GameState& s = game_.state();
    for (std::size_t c = 0; c < creatures_.size(); ++c)
        ui::setShown(creatures_[c], s.scenery.shown[table.creatures[c].cycle]);
}

void MainWindow::repaintNow() {
    refresh();
    repaint();
}

void MainWindow::showEatenDialog() {
    refresh();
    EatenDialog dialog(this);
    dialog.setReason(lossTold_);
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
    if (game_.state().solutionPlaying && isUserInput(event)) {
        // A key that a screen reader's user pressed is not lost without a word.
        if (event->type() == QEvent::KeyPress && ui::screenReaderListening()) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (!key->isAutoRepeat() && !keys::modifierAlone(key))
                announcer_->say(QString::fromUtf8(texts::solutionPlaying));
        }
        return true;
    }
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
    if (plain && ui::screenReaderListening() && walkScene(event->key())) {
        event->accept();
        return;
    }
    if (enter && plain) {
        if (rowButton_->isEnabled())
            rowButton_->click();
        event->accept();
        return;
    }
    // Any other key on a figure or a seat does nothing; a screen reader hears which keys do.
    if (ui::screenReaderListening() && !event->isAutoRepeat() && !keys::modifierAlone(event)) {
        if (auto* box = qobject_cast<PictureBox*>(focusWidget()); box && box->pressable()) {
            announcer_->say(QString::fromUtf8(texts::pressKeys));
            event->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
    // Active again while the focus is held (a dialog closed before the commands are back), the
    // window would hand it to its first control that takes it, Row being unavailable: the
    // river. It keeps it itself until the commands give it back to the player's control.
    if (event->type() == QEvent::ActivationChange && heldFocus_ && isActiveWindow() &&
        !focusWidget())
        setFocus(Qt::ActiveWindowFocusReason);
    QMainWindow::changeEvent(event);
}

bool MainWindow::walkScene(int key) {
    // Three columns from left to right, each walked top to bottom in one order: a bank's
    // figures by their number, the same on both banks and wherever the boat is; the boat's two
    // seats, then its hull. A bank's stops are its figures standing there.
    const std::array<std::vector<PictureBox*>, 3> columns{{
        {leftPlaces_.begin(), leftPlaces_.end()},
        {boatPieces_[layout::seatPiece(0)], boatPieces_[layout::seatPiece(1)],
         boatPieces_[hullLeftEnd]},
        {rightPlaces_.begin(), rightPlaces_.end()},
    }};
    constexpr int boat = 1;
    const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
    if (!across && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    QWidget* focused = focusWidget();
    int column = -1;
    int row = -1;
    for (int c = 0; c < int(columns.size()); ++c) {
        for (int r = 0; r < int(columns[c].size()); ++r) {
            if (columns[c][r] == focused) {
                column = c;
                row = r;
            }
        }
    }
    // The hull's other pieces count as its one stop; the river opens onto all three columns.
    for (int p = 0; p < hullPieces; ++p) {
        if (boatPieces_[p] == focused) {
            column = boat;
            row = 2;
        }
    }
    const bool onRiver = focused == scene_;
    if (column < 0 && !onRiver)
        return false;

    const std::vector<PictureBox*>* along = nullptr;
    int from = -1;
    int step = 1;
    if (across) {
        const int toward = key == Qt::Key_Left ? -1 : 1;
        const int to = onRiver ? boat + toward : column + toward;
        if (to < 0 || to >= int(columns.size())) {
            announcer_->say(QString::fromUtf8(key == Qt::Key_Left ? texts::nothingFurtherLeft
                                                                  : texts::nothingFurtherRight));
            return true;
        }
        along = &columns[to];
        if (to != boat) {
            // An empty bank takes no focus: it says so.
            const Bank bank = to == 0 ? Bank::Left : Bank::Right;
            if (!std::any_of(along->begin(), along->end(),
                             [](const PictureBox* stop) { return !stop->isHidden(); })) {
                announcer_->say(QString::fromUtf8(texts::nobodyOn).arg(narration::bankName(bank)));
                return true;
            }
        }
    } else {
        // Up and Down go round a column; from the river, into the boat.
        along = onRiver ? &columns[boat] : &columns[column];
        from = onRiver ? -1 : row;
        step = key == Qt::Key_Up ? -1 : 1;
        if (onRiver && step < 0)
            from = int(along->size());
    }
    const int size = int(along->size());
    for (int n = 1; n <= size; ++n) {
        PictureBox* stop = (*along)[((from + step * n) % size + size) % size];
        if (stop->isHidden())
            continue;
        // Alone in its column, the stop says its name again rather than nothing.
        if (stop == focused)
            announcer_->say(stop->accessibleName());
        else
            stop->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return true;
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
