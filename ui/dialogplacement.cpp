#include "dialogplacement.h"

#include "layout.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QWidget>

namespace ui {

QWidget* clientArea(QWidget* parent) {
    if (auto* window = qobject_cast<QMainWindow*>(parent); window && window->centralWidget())
        return window->centralWidget();
    return parent;
}

void placeDialog(QWidget* dialog, const QWidget* client, QPoint clientTwips) {
    // Wayland compositors ignore a client's wish for a position.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const QPoint offset = clientTwips - (client ? mainClientOnScreen : QPoint(0, 0));
    const QPoint origin = client ? client->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    // setGeometry places the client area; move() would place the frame.
    dialog->setGeometry(QRect(origin + QPoint(px(offset.x()), px(offset.y())), dialog->size()));
}

} // namespace ui
