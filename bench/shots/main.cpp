// Screenshots of the game's windows as the X server holds them, for telling whether a change
// to the painting changed a pixel: the main window at rest, with the boat mid-river and docked
// on the right, each dialog, and the main window again once they have gone. Timer1 is held still
// and its ticks are given by hand, so two builds show the very same scene.
//
//   bench_shots DIRECTORY    (writes one PNG per shot there)

#include "application.h"
#include "eatendialog.h"
#include "gameoverdialog.h"
#include "mainwindow.h"
#include "picturebox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

QString directory;
int failures = 0;

// Lets the paints reach the X server.
void settle(int milliseconds = 150) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void shoot(QWidget* window, const char* name) {
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    const QString file = QDir(directory).filePath(QString::fromLatin1(name) + ".png");
    if (shot.isNull() || !shot.save(file)) {
        std::fprintf(stderr, "bench_shots: could not take %s\n", name);
        ++failures;
    }
}

// Ticks as Timer1 would, each painted before the next.
void tick(MainWindow& window, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        window.timerTick();
        settle(20);
    }
    settle();
}

// A dialog the game opens itself runs its own event loop; it is shot and closed from inside.
void shootModal(const std::function<void()>& open, const char* name) {
    QTimer::singleShot(400, [name] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            std::fprintf(stderr, "bench_shots: no dialog for %s\n", name);
            ++failures;
            return;
        }
        shoot(dialog, name);
        dialog->accept();
    });
    open();
    settle();
}

template <typename T> T* child(QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        std::fprintf(stderr, "bench_shots: no %s\n", name);
        std::exit(1);
    }
    return found;
}

} // namespace

int main(int argc, char* argv[]) {
    ui::prepareApplication();
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    if (argc < 2) {
        std::fputs("usage: bench_shots DIRECTORY\n", stderr);
        return 2;
    }
    directory = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(directory);

    MainWindow window;
    child<QTimer>(window, "Timer1")->stop();
    window.show();
    settle(500);
    shoot(&window, "main-rest");
    tick(window, 25);
    shoot(&window, "main-rest-25");

    child<PictureBox>(window, "S(0)")->press();
    child<PictureBox>(window, "S(3)")->press();
    settle();
    shoot(&window, "main-boarded");
    child<QPushButton>(window, "btnNaviga")->click();
    tick(window, 14);
    shoot(&window, "main-mid-river");
    tick(window, 20);
    shoot(&window, "main-docked-right");

    // The Game menu's Help and About entries, and the windows they open.
    for (const auto& [entry, shot] :
         {std::pair{"Aiuto", "VorAiuto"}, std::pair{"Info", "QMInfo"}}) {
        QAction* action = child<QAction>(window, entry);
        shootModal([action] { action->trigger(); }, shot);
    }
    {
        EatenDialog eaten(&window);
        eaten.show();
        settle(400);
        shoot(&eaten, "VorGnam");
    }
    {
        GameOverDialog over(&window);
        over.setText(QStringLiteral("Game completed in 11 crossings"));
        over.show();
        settle(400);
        shoot(&over, "vorFG");
    }
    // What the dialogs uncovered, painted again.
    settle(400);
    shoot(&window, "main-after-dialogs");
    // Closing the main window would end the program at once, before the exit code is given.
    std::fflush(nullptr);
    std::_Exit(failures == 0 ? 0 : 1);
}
