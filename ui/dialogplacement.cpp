#include "dialogplacement.h"

#include "commandinput.h"

#include "twips.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// The frame the window manager has put around a window, as far as it is known yet: none before
// the window is first shown.
QMargins frameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

// A window's inside, `wanted`, moved so that the window with its frame lies on the available
// area of the screen it is meant for.
QRect onScreen(const QRect& wanted, const QMargins& frame, const QScreen* fallback) {
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = fallback;
    if (!screen)
        return wanted;
    return keepInside(screen->availableGeometry(), wanted.marginsAdded(frame))
        .marginsRemoved(frame);
}

} // namespace

void setUpDialog(QDialog* dialog, const DialogRow& row) {
    installCommandInput(); // before the dialog's controls are made
    dialog->setObjectName(QString::fromLatin1(row.name));
    dialog->setWindowTitle(QString::fromUtf8(row.caption));
    dialog->setModal(true);
    dialog->setFixedSize(pxSize(row.clientTwips));
    dialog->setFont(row.font());
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, row.background);
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
    placeDialog(dialog, clientArea(dialog->parentWidget()), row.placeTwips);
}

QWidget* clientArea(QWidget* parent) {
    if (auto* window = qobject_cast<QMainWindow*>(parent); window && window->centralWidget())
        return window->centralWidget();
    return parent;
}

QRect keepInside(const QRect& available, const QRect& window) {
    const auto along = [](int start, int length, int first, int room) {
        return std::clamp(start, first, std::max(first, first + room - length));
    };
    return QRect(QPoint(along(window.left(), window.width(), available.left(), available.width()),
                        along(window.top(), window.height(), available.top(), available.height())),
                 window.size());
}

void placeMainWindow(QWidget* window, const QWidget* client) {
    window->adjustSize();
    const QRect wanted(pxPoint(mainClientOnScreen) - client->pos(), window->size());
    window->setGeometry(onScreen(wanted, frameOf(window), window->screen()));
}

void placeDialog(QWidget* dialog, const QWidget* client, QPoint clientTwips) {
    // Wayland compositors ignore a client's wish for a position.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const QPoint offset = clientTwips - (client ? mainClientOnScreen : QPoint(0, 0));
    const QPoint origin = client ? client->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    const QRect wanted(origin + pxPoint(offset), dialog->size());
    // A dialog is not framed yet before it is shown; the main window's frame stands in for its
    // title bar and border. Frameless dialogs have none.
    const bool framed = !dialog->windowFlags().testFlag(Qt::FramelessWindowHint);
    const QMargins frame = framed && client ? frameOf(client->window()) : QMargins();
    // setGeometry places the client area; move() would place the frame.
    dialog->setGeometry(onScreen(wanted, frame, client ? client->screen() : dialog->screen()));
}

} // namespace ui
