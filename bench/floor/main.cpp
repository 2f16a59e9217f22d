// The floor the game is measured against: a bare Qt Widgets window with a menu bar, started the
// way the game starts. Takes the window's size as WIDTHxHEIGHT so both paint the same area.

#include "application.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QString>

int main(int argc, char* argv[]) {
    // Scaled as the game is, but with Qt's own style and names.
    ui::prepareApplication();
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Game"));
    menu->addAction(QStringLiteral("&End"), &window, &QWidget::close);
    window.setCentralWidget(new QWidget);

    const QStringList size = QString::fromLocal8Bit(argc > 1 ? argv[1] : "480x360").split('x');
    window.setFixedSize(size.value(0).toInt(), size.value(1).toInt());
    window.show();
    return app.exec();
}
