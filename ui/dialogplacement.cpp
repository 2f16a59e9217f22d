#include "dialogplacement.h"

#include "twips.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QWidget>

namespace ui {

void setUpDialog(QDialog* dialog, const QString& name, const QString& caption, QSize clientTwips,
                 const QFont& font, const QColor& background) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setModal(true);
    dialog->setFixedSize(px(clientTwips.width()), px(clientTwips.height()));
    dialog->setFont(font);
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, background);
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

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
