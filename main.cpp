// Vorraks: three explorers and three Vorraks must cross the river in a two-seat boat.

#include "mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    MainWindow::setUpScaling();
    QApplication app(argc, argv);
    MainWindow::setUpApplication(app);
    MainWindow window;
    window.show();
    return app.exec();
}
