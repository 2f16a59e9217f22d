#include "mainwindow.h"

#include "aboutwindow.h"
#include "commandinput.h"
#include "dialogplacement.h"
#include "eatendialog.h"
#include "gameoverdialog.h"
#include "helpwindow.h"
#include "picturebox.h"
#include "style.h"
#include "twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The client area: teal, with the palette dot as its background picture at (0, 0).
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), style::teal);
        painter.drawImage(0, 0, pictures::image(Pic::PaletteDot));
    }
};

constexpr int clientWidth = 6645;
constexpr int clientHeight = 5505;

// Scene positions (twips) of the bank places: Vorraks in one column, explorers in the other.
constexpr std::array<int, 3> placeTops = {960, 1440, 1920};
constexpr int leftVorrakColumn = 300;
constexpr int leftExplorerColumn = 780;
constexpr int rightVorrakColumn = 5280;
constexpr int rightExplorerColumn = 5760;

struct ScenePicture {
    const char* name;
    Pic pic;
    int left;
    int top;
    const char* spoken;
};
constexpr ScenePicture remoBox = {"Remo", Pic::Oar, 1440, 2700, "Oar"};
constexpr ScenePicture ninfeaBox = {"Ninfea", Pic::Lily, 2040, 3000, "Water lily"};
constexpr ScenePicture serpeBox = {"Serpe", Pic::Snake, 3300, 2400, "Snake"};
constexpr ScenePicture coccoBox = {"Cocco", Pic::Crocodile, 4500, 840, "Crocodile"};
constexpr std::array<ScenePicture, 4> rippleBoxes = {{
    {"F(0)", Pic::Ripples, 4020, 2340, "Ripples"},
    {"F(1)", Pic::Ripples, 2700, 2700, "Ripples"},
    {"F(2)", Pic::Ripples, 1860, 900, "Ripples"},
    {"F(3)", Pic::Ripples, 4080, 360, "Ripples"},
}};
constexpr std::array<const char*, hullPieces> hullNames = {"Boat: left end", "Boat: middle",
                                                           "Boat: middle", "Boat: right end"};
constexpr std::array<Pic, hullPieces> hullPictures = {Pic::HullLeft, Pic::HullMiddle,
                                                      Pic::HullMiddle, Pic::HullRight};

Pic figurePicture(int figure) {
    switch (kindOf(figure)) {
    case FigureKind::RowingVorrak:
        return Pic::RowingVorrak;
    case FigureKind::Vorrak:
        return Pic::Vorrak;
    case FigureKind::Explorer:
        return Pic::Explorer;
    }
    return Pic::Explorer;
}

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

int placeLeft(Bank bank, int place) {
    if (bank == Bank::Left)
        return isVorrak(place) ? leftVorrakColumn : leftExplorerColumn;
    return isVorrak(place) ? rightVorrakColumn : rightExplorerColumn;
}

int pieceTop(int piece) {
    return piece < hullPieces ? layout::hullTop : layout::seatTop;
}

// Scene twips to a position inside `Immagine`, whose one-pixel border comes first.
QPoint scenePoint(int left, int top) {
    return QPoint(1 + ui::px(left), 1 + ui::px(top));
}

QString indexed(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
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

MainWindow::MainWindow(Clock clock, QWidget* parent)
    : QMainWindow(parent), game_(*this, std::move(clock)) {
    setObjectName(QStringLiteral("Vorraki"));
    setWindowTitle(QStringLiteral("Vorraks"));
    setWindowIcon(QIcon(QPixmap::fromImage(pictures::image(Pic::WindowIcon))));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    client_ = new ClientArea(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(ui::px(clientWidth), ui::px(clientHeight));
    client_->setFont(style::windowFont());
    setCentralWidget(client_);

    messaggio_ = new QLabel(client_);
    messaggio_->setObjectName(QStringLiteral("Messaggio"));
    messaggio_->setGeometry(ui::pxRect(1380, 180, 3795, 255));
    messaggio_->setAlignment(Qt::AlignCenter);
    messaggio_->setStyleSheet(style::borderedLabelSheet(style::yellow, style::messageTeal));

    lblNumTra_ = new QLabel(client_);
    lblNumTra_->setObjectName(QStringLiteral("lblNumTra"));
    lblNumTra_->setGeometry(ui::pxRect(5520, 180, 795, 255));
    lblNumTra_->setAlignment(Qt::AlignCenter);
    lblNumTra_->setStyleSheet(style::borderedLabelSheet(style::white, style::grey));

    buildScene(client_);

    btnNaviga_ = new QPushButton(QStringLiteral("&Row"), client_);
    btnNaviga_->setObjectName(QStringLiteral("btnNaviga"));
    btnNaviga_->setGeometry(ui::pxRect(1380, 4740, 3795, 615));
    btnFine_ = new QPushButton(QStringLiteral("&End"), client_);
    btnFine_->setObjectName(QStringLiteral("btnFine"));
    btnFine_->setGeometry(ui::pxRect(5580, 4740, 675, 315));
    for (QPushButton* button : {btnNaviga_, btnFine_})
        button->setStyleSheet(style::flatButtonSheet());
    connect(btnNaviga_, &QPushButton::clicked, this,
            [this] { command([this] { game_.rowCommand(); }); });
    connect(btnFine_, &QPushButton::clicked, this, [this] { command([this] { endProgram(); }); });

    // Enter rows wherever the focus is in the window.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            if (btnNaviga_->isEnabled())
                btnNaviga_->click();
        });
    }

    buildMenu();
    setTabOrder();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setTimerType(Qt::PreciseTimer);
    timer1_->setInterval(tickMilliseconds);
    connect(timer1_, &QTimer::timeout, this, &MainWindow::timerTick);
    timer1_->start();

    qApp->installEventFilter(this);
    ui::installCommandInput();

    // The window's load: the opening position before it is first shown.
    game_.newGame();
    refresh();
    btnNaviga_->setFocus();

    ui::placeMainWindow(this, client_);
}

void MainWindow::buildScene(QWidget* client) {
    immagine_ = new PictureBox(client);
    immagine_->setObjectName(QStringLiteral("Immagine"));
    immagine_->setGeometry(ui::pxRect(0, 540, 6675, 4035));
    immagine_->setBordered(true);
    immagine_->setBackground(Qt::white);
    immagine_->setPicture(Pic::Scenery);
    immagine_->setAccessibleName(QStringLiteral("The river"));

    const auto box = [this](const QString& name, Pic pic, int left, int top) {
        auto* b = new PictureBox(immagine_);
        b->setObjectName(name);
        b->setGeometry(QRect(scenePoint(left, top),
                             QSize(ui::px(layout::pieceSize), ui::px(layout::pieceSize))));
        b->setPicture(pic);
        return b;
    };
    const auto scenic = [&](const ScenePicture& p) {
        PictureBox* b = box(QString::fromLatin1(p.name), p.pic, p.left, p.top);
        b->setAccessibleName(QString::fromLatin1(p.spoken));
        return b;
    };

    // Water-level pictures first, so that the boat and the figures pass over them.
    for (int i = 0; i < 4; ++i)
        ripples_[i] = scenic(rippleBoxes[i]);
    ninfea_ = scenic(ninfeaBox);
    serpe_ = scenic(serpeBox);
    cocco_ = scenic(coccoBox);
    remo_ = scenic(remoBox);

    // Barca(3) is made after Barca(2), so it lies on top where the two overlap.
    for (int p = 0; p < hullPieces; ++p) {
        boatPieces_[p] =
            box(indexed("Barca", p), hullPictures[p], layout::leftDock[p], layout::hullTop);
        boatPieces_[p]->setAccessibleName(QString::fromLatin1(hullNames[p]));
    }
    for (int j = 0; j < seatCount; ++j) {
        const int p = layout::seatPiece(j);
        boatPieces_[p] = box(indexed("R", j), Pic::Oar, layout::leftDock[p], layout::seatTop);
        boatPieces_[p]->setPressable(true);
        connect(boatPieces_[p], &PictureBox::clicked, this,
                [this, j] { command([this, j] { game_.clickSeat(j); }); });
    }

    for (int i = 0; i < figureCount; ++i) {
        const int top = placeTops[i % 3];
        leftPlaces_[i] = box(indexed("S", i), figurePicture(i), placeLeft(Bank::Left, i), top);
        rightPlaces_[i] = box(indexed("D", i), figurePicture(i), placeLeft(Bank::Right, i), top);
        leftPlaces_[i]->setAccessibleName(figureName(i) + QStringLiteral(" on the left bank"));
        rightPlaces_[i]->setAccessibleName(figureName(i) + QStringLiteral(" on the right bank"));
        for (PictureBox* place : {leftPlaces_[i], rightPlaces_[i]})
            place->setPressable(true);
        connect(leftPlaces_[i], &PictureBox::clicked, this,
                [this, i] { command([this, i] { game_.clickLeftPlace(i); }); });
        connect(rightPlaces_[i], &PictureBox::clicked, this,
                [this, i] { command([this, i] { game_.clickRightPlace(i); }); });
    }
}

void MainWindow::buildMenu() {
    gioco_ = menuBar()->addMenu(QStringLiteral("&Game"));
    gioco_->setObjectName(QStringLiteral("Gioco"));
    gioco_->menuAction()->setObjectName(QStringLiteral("GiocoMenu"));
    const auto entry = [this](const char* name, const QString& caption) {
        QAction* action = gioco_->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    const auto separator = [this](const char* name) {
        gioco_->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    soluzione_ = entry("Soluzione", QStringLiteral("&Solution"));
    separator("rigaa");
    aiuto_ = entry("Aiuto", QStringLiteral("&Help"));
    separator("rigab");
    info_ = entry("Info", QStringLiteral("&About"));
    separator("rigac");
    QAction* fine = entry("Fine", QStringLiteral("&End"));

    connect(soluzione_, &QAction::triggered, this,
            [this] { command([this] { game_.playSolution(); }); });
    connect(aiuto_, &QAction::triggered, this, [this] { command([this] { openHelp(); }); });
    connect(info_, &QAction::triggered, this, [this] { command([this] { openAbout(); }); });
    connect(fine, &QAction::triggered, this, [this] { command([this] { endProgram(); }); });
}

void MainWindow::setTabOrder() {
    const auto child = [this](const QString& name) { return findChild<QWidget*>(name); };
    const QStringList order = {
        "btnNaviga", "Immagine", "btnFine", "Barca(0)", "Barca(1)", "Barca(3)", "S(3)", "S(4)",
        "S(5)",      "S(0)",     "S(1)",    "S(2)",     "Barca(2)", "D(2)",     "D(1)", "D(0)",
        "D(5)",      "D(4)",     "D(3)",    "R(0)",     "R(1)",     "Remo",     "F(0)", "F(1)",
        "F(2)",      "F(3)",     "Cocco",   "Serpe",    "Ninfea"};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(child(order[i - 1]), child(order[i]));
}

template <typename Operation> void MainWindow::run(Operation operation) {
    operation();
    refresh();
}

bool MainWindow::takesCommands() const {
    return ui::onTop(this) && !game_.state().solutionPlaying;
}

template <typename Command> void MainWindow::command(Command act) {
    // The one gate: judged when the command acts, whatever brought it.
    if (takesCommands())
        run(act);
}

void MainWindow::timerTick() {
    ++ticksUnderWay_;
    run([this] { game_.timerTick(); });
    --ticksUnderWay_;
}

void MainWindow::execDialog(QDialog& dialog) {
    // Qt never fires a timer again while its own handler still runs, and a dialog opened on
    // arrival waits inside Timer1's handler. Started anew, Timer1 gets a fresh timer that
    // ticks under the dialog like any other.
    if (ticksUnderWay_ > 0)
        timer1_->start();
    dialog.exec();
}

void MainWindow::refresh() {
    const GameState& s = game_.state();
    for (int i = 0; i < figureCount; ++i) {
        leftPlaces_[i]->setVisible(s.leftShown[i]);
        rightPlaces_[i]->setVisible(s.rightShown[i]);
    }
    for (int p = 0; p < layout::boatPieces; ++p)
        boatPieces_[p]->move(scenePoint(s.pieceLeft[p], pieceTop(p)));
    for (int j = 0; j < seatCount; ++j) {
        const auto& seated = s.seatPicture[j];
        PictureBox* seat = boatPieces_[layout::seatPiece(j)];
        seat->setPicture(seated ? figurePicture(*seated) : Pic::Oar);
        seat->setAccessibleName(QStringLiteral("Boat seat %1: %2")
                                    .arg(j + 1)
                                    .arg(seated ? figureName(*seated) : QStringLiteral("empty")));
    }
    remo_->setVisible(s.remoShown);
    for (PictureBox* ripple : ripples_)
        ripple->setVisible(s.scenery.ripplesShown);
    cocco_->setVisible(s.scenery.crocodileShown);
    ninfea_->setVisible(s.scenery.lilyShown);
    serpe_->setVisible(s.scenery.snakeShown);

    messaggio_->setText(s.message);
    lblNumTra_->setText(QString::number(s.crossingCount));
    lblNumTra_->setAccessibleName(QStringLiteral("Crossings: %1").arg(s.crossingCount));

    const bool available = s.commandsAvailable;
    for (QAction* action : {info_, aiuto_, soluzione_})
        action->setEnabled(available);
    btnNaviga_->setEnabled(available);
    btnFine_->setEnabled(available);
    gioco_->menuAction()->setEnabled(available);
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
    about.setTitles(QStringLiteral("Vorraks for Windows 95"),
                    QStringLiteral("Versione 1.00 - 1998"));
    execDialog(about);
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
