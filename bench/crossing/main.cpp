// What a tick costs while the boat crosses: opens the real main window and rows the rowing
// Vorrak back and forth alone, pressing its place and Row as a player would, crossing after
// crossing. Prints the CPU the whole process spent per tick of Timer1 over those crossings as
// key=value lines for bench/run.
//
//   bench_crossing [CROSSINGS]    (10 by default, after one second to settle)
//
// Under `valgrind --tool=callgrind --toggle-collect='rowCrossings*'` the instructions counted
// are those of the crossings alone, a figure that repeats from run to run.

#include "application.h"
#include "mainwindow.h"
#include "picturebox.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace {

// The whole process's CPU, every thread's, in the program and in the kernel on its behalf.
struct Cpu {
    double user = 0;
    double system = 0;
};

Cpu cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

template <typename T> T* child(QObject& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (found == nullptr) {
        std::fprintf(stderr, "bench_crossing: the main window has no %s\n", qPrintable(name));
        std::exit(1);
    }
    return found;
}

struct Crossings {
    int ticks = 0;
    Cpu cpu;
};

// Rows `count` crossings, each begun on the tick the last one ended, and counts their ticks.
Crossings rowCrossings(MainWindow& window, int count) {
    auto* timer = child<QTimer>(window, QStringLiteral("Timer1"));
    auto* row = child<QPushButton>(window, QStringLiteral("btnNaviga"));
    // The rowing Vorrak is figure 0: S(0) on the left bank, D(0) on the right.
    PictureBox* rower[2] = {child<PictureBox>(window, QStringLiteral("S(0)")),
                            child<PictureBox>(window, QStringLiteral("D(0)"))};
    int done = 0;
    int from = 0;
    const auto start = [&] {
        rower[from]->press();
        row->click();
    };
    Crossings result;
    QEventLoop loop;
    // Connected after the window's own handler, so it sees what the tick left.
    const auto connection = QObject::connect(timer, &QTimer::timeout, &loop, [&] {
        ++result.ticks;
        if (rower[from]->isHidden() && !rower[1 - from]->isHidden()) {
            from = 1 - from;
            if (++done == count) {
                loop.quit();
                return;
            }
            start();
        }
    });
    const Cpu cpu0 = cpuSeconds();
    start();
    loop.exec();
    const Cpu cpu1 = cpuSeconds();
    result.cpu = {cpu1.user - cpu0.user, cpu1.system - cpu0.system};
    QObject::disconnect(connection);
    return result;
}

void wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    ui::prepareApplication();
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    MainWindow window;
    window.show();
    const int count = argc > 1 ? std::atoi(argv[1]) : 10;

    wait(1000);
    const Crossings crossings = rowCrossings(window, count);
    const double perTick = crossings.ticks > 0 ? 1e6 / crossings.ticks : 0.0;
    const double cpu = crossings.cpu.user + crossings.cpu.system;
    std::printf("crossings=%d\nticks=%d\ncpu_ms=%.3f\ncpu_us_per_tick=%.1f\n"
                "user_us_per_tick=%.1f\nsystem_us_per_tick=%.1f\n",
                count, crossings.ticks, cpu * 1000.0, cpu * perTick, crossings.cpu.user * perTick,
                crossings.cpu.system * perTick);
    // Closing the main window would end the program at once, before the figures are out.
    std::fflush(nullptr);
    std::_Exit(crossings.ticks > 0 ? 0 : 1);
}
