// Vorraks: three explorers and three Vorraks must cross the river in a two-seat boat.

#include "application.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    ui::prepareApplication(argc, argv);
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    MainWindow window;
    window.show();
    return app.exec();
}
