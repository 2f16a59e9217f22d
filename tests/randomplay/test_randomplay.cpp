// Thousands of seeded random clicks on the real window, with ticks between them and under
// the dialogs, checking after every step that the window shows what the game state says and
// that the game's invariants hold. A failure names its seed and step, so it can be replayed.

#include "mainwindow.h"
#include "picturebox.h"
#include "pictures.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Closes every game dialog as soon as it shows, after letting a few ticks run under it.
class DialogAnswerer : public QObject {
public:
    // Both references are kept, so the window and the generator must outlive this object. The
    // generator is the one the play loop draws from, which makes the draws made under dialogs part
    // of the same seeded sequence.
    DialogAnswerer(MainWindow& window, QRandomGenerator& random)
        : window_(window), random_(random) {
        // On the application object the filter sees the events of every widget, so no dialog has
        // to be known beforehand.
        qApp->installEventFilter(this);
    }
    int answered = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && event->type() == QEvent::Show) {
            // One dialog in four gets a burst of 0 to 39 ticks and the others get none. The second
            // draw is made only in that one case, which still replays because the first draw
            // decides it.
            const int ticks = random_.bounded(4) == 0 ? random_.bounded(40) : 0;
            // The zero timer puts the ticks and the click off until an event loop runs, instead of
            // closing the dialog in the middle of its own Show event. With the dialog as context,
            // the call is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, dialog, [this, dialog, ticks] {
                for (int t = 0; t < ticks; ++t)
                    window_.timerTick();
                ++answered;
                // Each dialog shown during the run needs a button with this object name, as the
                // result is used at once.
                dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            });
        }
        // False passes the event on, so the dialog still handles its own Show.
        return false;
    }

private:
    MainWindow& window_;
    QRandomGenerator& random_;
};

// Figure 0 has a picture of its own, 1 and 2 share the plain Vorrak and 3 upwards are Explorers.
Pic figurePicture(int figure) {
    return figure == 0 ? Pic::RowingVorrak : figure < 3 ? Pic::Vorrak : Pic::Explorer;
}

// Takes one bank's flags, indexed by figure, so passengers in the boat do not count. Two Vorraks
// against one Explorer gives true; three Vorraks with no Explorer gives false, as there is nobody
// to eat.
bool eaten(const std::array<bool, figureCount>& bank) {
    int vorraks = 0, explorers = 0;
    for (int i = 0; i < figureCount; ++i) {
        if (bank[i])
            ++(i < 3 ? vorraks : explorers);
    }
    return vorraks > explorers && explorers > 0;
}

} // namespace

class TestRandomPlay : public QObject {
    Q_OBJECT
private slots:
    void play_data();
    void play();
};

void TestRandomPlay::play_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    for (quint32 seed : {1u, 7u, 42u, 2026u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 4000;
}

void TestRandomPlay::play() {
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    // Every random choice of the run comes from this generator, so adding, removing or reordering
    // a draw changes the game that a seed stands for.
    QRandomGenerator random(seed);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The real timer would tick on its own; the test ticks instead, so a seed always replays.
    window.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    // Declared after the window and the generator, so it is destroyed before them and its
    // references stay valid.
    DialogAnswerer answerer(window, random);
    // A reference to the live state: it shows the new values after each action, which is why the
    // step copies the old ones it needs first.
    const GameState& s = window.game().state();
    const auto child = [&](const QString& name) { return window.findChild<QWidget*>(name); };
    const auto box = [&](const QString& name) { return window.findChild<PictureBox*>(name); };

    QString where;
    // Only the first failure of a step is told; the run stops after that step.
    const auto check = [&](bool ok, const char* what) {
        // QFAIL returns only from this lambda, so the remaining checks of the step still run; the
        // guard keeps them from reporting again.
        if (!ok && !QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("seed %1, %2: %3").arg(seed).arg(where, what)));
    };

    for (int step = 0; step < steps; ++step) {
        const int wasCrossings = s.crossingCount;
        const bool wasMoving = s.boatMoving;
        QString action;
        // Of ten values, 0 to 3 click a place on a bank, 4 and 5 a seat, 6 the Row button, and 7
        // to 9 let time pass.
        const int choice = random.bounded(10);
        if (choice < 4) {
            const int i = random.bounded(figureCount);
            action = QStringLiteral("%1(%2)").arg(random.bounded(2) ? 'S' : 'D').arg(i);
        } else if (choice < 6) {
            action = QStringLiteral("R(%1)").arg(random.bounded(seatCount));
        } else if (choice < 7) {
            action = QStringLiteral("btnNaviga");
        } else {
            action = QStringLiteral("tick");
        }
        where = QStringLiteral("step %1 (%2)").arg(step).arg(action);
        if (action == QLatin1String("tick")) {
            // The upper bound is excluded, so a burst is 1 to 29 ticks.
            for (int t = random.bounded(1, 30); t > 0; --t)
                window.timerTick();
        } else if (child(action)->isVisible()) {
            QTest::mouseClick(child(action), Qt::LeftButton);
        }
        // A click while the boat is already under way also leaves it moving, so the count having
        // risen by one is what marks a crossing begun by this click.
        const bool rowPassed = action == QLatin1String("btnNaviga") && s.boatMoving &&
                               s.crossingCount == wasCrossings + 1;
        // With a count of zero there is no crossing that could have ended, so a boat stopped by a
        // new game is not taken for an arrival.
        const bool arrived =
            action == QLatin1String("tick") && wasMoving && !s.boatMoving && s.crossingCount != 0;

        // The window shows exactly the state.
        for (int i = 0; i < figureCount; ++i) {
            check(child(QStringLiteral("S(%1)").arg(i))->isVisible() == s.standsLeft[i],
                  "left place");
            check(child(QStringLiteral("D(%1)").arg(i))->isVisible() == s.standsRight[i],
                  "right place");
        }
        for (int j = 0; j < seatCount; ++j) {
            const Pic shows = box(QStringLiteral("R(%1)").arg(j))->picture();
            check(shows == (s.seatHolds[j] ? figurePicture(*s.seatHolds[j]) : Pic::Oar),
                  "seat picture");
        }
        for (int p = 0; p < layout::boatPieces; ++p) {
            const QString name =
                p < 4 ? QStringLiteral("Barca(%1)").arg(p) : QStringLiteral("R(%1)").arg(p - 4);
            // Integer arithmetic for a fifteenth of the position, rounded to nearest, plus one:
            // 100 gives 215 / 30 = 7, so x is 8. Pieces 0 to 3 are the Barca controls and the
            // following ones the seats, piece 4 being R(0).
            check(child(name)->x() == 1 + (s.pieceLeft[p] * 2 + 15) / 30, "boat position");
        }
        check(window.findChild<QLabel*>(QStringLiteral("Messaggio"))->text() == s.message,
              "message line");
        check(window.findChild<QLabel*>(QStringLiteral("lblNumTra"))->text() ==
                  QString::number(s.crossingCount),
              "crossings label");
        for (const auto& [creature, cycle] : window.creatures())
            check(creature->isVisible() == s.scenery.shown[cycle], "a creature as its cycle says");

        // The invariants.
        int load = 0, rowers = 0;
        for (int j = 0; j < seatCount; ++j) {
            if (s.seatHolds[j]) {
                ++load;
                rowers += isRower(*s.seatHolds[j]);
            }
        }
        for (int i = 0; i < figureCount; ++i) {
            // Flags add as 0 or 1 and an empty seat equals no figure, so a lost figure gives 0 and
            // a doubled one 2.
            int places = s.standsLeft[i] + s.standsRight[i];
            for (int j = 0; j < seatCount; ++j)
                places += s.seatHolds[j] == i;
            check(places == 1, "a figure in exactly one place");
        }
        check(s.boatLoad == load && s.rowersInBoat == rowers, "load and rowers match the seats");
        check(s.gameActive && s.commandsAvailable, "a lost or won game was followed by a new one");
        // Banks are judged only at these moments, because figures board and land one at a time:
        // from two of each, one Explorer boarding leaves two against one until the next click.
        if (rowPassed || arrived)
            check(!eaten(s.standsLeft) && !eaten(s.standsRight),
                  "a bank lost after Row or arrival");
        // Piece 0 gives the boat's distance from the left dock; the loop below holds the other
        // pieces to the same distance, so the range is tested once.
        const int offset = s.pieceLeft[0] - layout::leftDock[0];
        check(offset % layout::boatStep == 0 && offset >= 0 && offset <= layout::crossingDistance,
              "boat on its course");
        for (int p = 0; p < layout::boatPieces; ++p)
            check(s.pieceLeft[p] - layout::leftDock[p] == offset, "boat pieces together");
        if (!s.boatMoving)
            check(s.pieceLeft == layout::leftDock || s.pieceLeft == layout::rightDock,
                  "boat at rest on a dock");
        check(QApplication::activeModalWidget() == nullptr, "a dialog left open");
        // The failure was recorded inside the lambda, so the run has to be ended here.
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("seed %u: %d steps, %d dialogs answered", seed, steps, answerer.answered);
    // A run in which no dialog appeared would leave the answering and the ticks under dialogs
    // untried, so it counts as a failure.
    QVERIFY(answerer.answered > 0);
}

QTEST_MAIN(TestRandomPlay)
#include "test_randomplay.moc"
