// The floor the game at rest is measured against: the least the game must do while nobody
// plays. A bare window of the game's size with a menu bar, a precise timer at the game's tick,
// and four 32 x 32 pictures shown and hidden together every 20 ticks, as the scenery blinks.
// Takes the window's size as WIDTHxHEIGHT.

#include "application.h"
#include "mainwindow.h"
#include "pictures.h"
#include "timing.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QString>
#include <QTimer>

#include <array>

int main(int argc, char* argv[]) {
    ui::prepareApplication();
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor at rest"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Game"));
    menu->addAction(QStringLiteral("&End"), &window, &QWidget::close);
    auto* area = new QWidget;
    window.setCentralWidget(area);

    std::array<QLabel*, 4> blinking{};
    for (std::size_t i = 0; i < blinking.size(); ++i) {
        blinking[i] = new QLabel(area);
        blinking[i]->setPixmap(QPixmap::fromImage(pictures::image(Pic::Ripples)));
        blinking[i]->setGeometry(40 + 80 * int(i), 80, 32, 32);
    }

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(timing::tickMilliseconds);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks % 20 == 0) {
            for (QLabel* picture : blinking)
                picture->setVisible(!picture->isVisible());
        }
    });
    timer.start();

    const QStringList size = QString::fromLocal8Bit(argc > 1 ? argv[1] : "480x360").split('x');
    window.setFixedSize(size.value(0).toInt(), size.value(1).toInt());
    window.show();
    return app.exec();
}
