// Vorraks: three explorers and three Vorraks must cross the river in a two-seat boat.

#include "mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Whole-number scale factors only, so that the pixel art stays sharp.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    MainWindow::setUpApplication(app);
    MainWindow window;
    window.show();
    return app.exec();
}
