// Times the game's own timer from outside: opens the real main window, listens to `Timer1` and
// prints the spacing of its ticks, and the period the game means them to have, as key=value lines
// for bench/run.
//
//   bench_ticks [SECONDS]    (10 by default, after one second to settle)

#include "application.h"
#include "mainwindow.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[]) {
    ui::prepareApplication();
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    MainWindow window;
    window.show();

    auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    if (timer == nullptr) {
        std::fputs("bench_ticks: the main window has no QTimer named Timer1\n", stderr);
        return 1;
    }
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;

    QElapsedTimer clock;
    std::vector<qint64> ticks;
    ticks.reserve(4096);
    bool counting = false;
    QObject::connect(timer, &QTimer::timeout, [&] {
        if (counting) {
            ticks.push_back(clock.nsecsElapsed());
        }
    });
    QTimer::singleShot(1000, [&] {
        clock.start();
        counting = true;
    });
    // Leaves the event loop without closing the window, which would end the program at once.
    QTimer::singleShot(1000 + int(seconds * 1000), Qt::PreciseTimer,
                       [] { QCoreApplication::exit(0); });
    app.exec();

    std::printf("period_ms=%d\ninterval_ms=%d\nprecise=%d\nticks=%zu\n", timing::tickMilliseconds,
                timer->interval(), timer->timerType() == Qt::PreciseTimer ? 1 : 0, ticks.size());
    if (ticks.size() < 2) {
        return 1;
    }
    std::vector<double> periods;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        periods.push_back(double(ticks[i] - ticks[i - 1]) / 1e6);
    }
    const double mean = double(ticks.back() - ticks.front()) / 1e6 / double(periods.size());
    double squares = 0;
    for (const double period : periods) {
        squares += (period - mean) * (period - mean);
    }
    std::printf("mean_ms=%.3f\nmin_ms=%.3f\nmax_ms=%.3f\nsd_ms=%.3f\n", mean,
                *std::min_element(periods.begin(), periods.end()),
                *std::max_element(periods.begin(), periods.end()),
                std::sqrt(squares / double(periods.size())));
    return 0;
}
