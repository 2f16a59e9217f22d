#include "dialogplacement.h"

#include "commandinput.h"
#include "twips.h"
#include "windowmanager.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>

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

// The main window's inside where it is asked to open, moved onto the screen with its frame.
QRect mainWindowPlace(const QWidget* window, const QWidget* client) {
    const QRect wanted(pxPoint(mainClientOnScreen) - client->pos(), window->size());
    return onScreen(wanted, frameOf(window), window->screen());
}

// The window manager frames a window only once it is shown, and only then says how large the
// frame is: the main window is placed again when it first shows, and once more when its frame
// is known, so that the whole frame, title bar included, lands on the screen. No more than
// that: after those, where the window stands is the user's business.
class MainWindowPlacer : public QObject {
public:
    MainWindowPlacer(QWidget* window, const QWidget* client)
        : QObject(window), window_(window), client_(client) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::UpdateRequest:
        case QEvent::Paint:
            break;
        default:
            return false;
        }
        const bool framed = !frameOf(window_).isNull();
        const bool firstShow = event->type() == QEvent::Show && !shown_;
        if (firstShow || framed)
            place();
        shown_ = shown_ || event->type() == QEvent::Show;
        if (framed)
            deleteLater();
        return false;
    }

private:
    void place() {
        const QRect place = mainWindowPlace(window_, client_);
        if (place != window_->geometry())
            window_->setGeometry(place);
    }

    QWidget* window_;
    const QWidget* client_;
    bool shown_ = false;
};

// A frameless dialog must stay where it opens: the window manager is told so each time the
// dialog is about to be mapped, after Qt has written its own hints.
class NoFunctions : public QObject {
public:
    explicit NoFunctions(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent())
            desktop::offerNoFunctions(static_cast<QWidget*>(watched)->winId());
        return false;
    }
};

// Whatever the desktop lets the player do to a modal dialog, the game must not sit on screen
// ignoring input: when the dialog is minimised the main window goes with it, when it is rolled up
// it is unrolled, and when the main window comes back or is given the focus while the dialog is
// open, the dialog comes back on top. (Minimised alone, the main window leaves the dialog up with
// the keys, as KWin does on purpose.)
class KeepInSight : public QObject {
public:
    explicit KeepInSight(QDialog* dialog) : QObject(dialog), dialog_(dialog) {
        dialog->installEventFilter(this);
        if (QWidget* main = dialog->parentWidget())
            main->window()->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
            if (focus && open() && focus == mainWindow())
                bringBack();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == dialog_ && !unrolled_) {
            desktop::keepUnrolled(this, dialog_->winId());
            unrolled_ = true;
        } else if (event->type() == QEvent::Hide && watched == dialog_ && !event->spontaneous()) {
            // Closed, not minimised (the window manager's hide comes as a spontaneous one).
            // Without a window manager the focus would fall to the root window, and the main
            // window's access keys would not work until it is clicked; where the window manager
            // had already given the main window the focus, the program must hear of it anew.
            if (QWidget* main = mainWidget(); main && main->isVisible()) {
                desktop::giveFocusBack(main->winId());
                main->activateWindow();
            }
        } else if (event->type() == QEvent::WindowStateChange && open()) {
            QWidget* main = mainWidget();
            if (watched == dialog_ && dialog_->isMinimized() && main && !main->isMinimized())
                main->showMinimized();
            else if (watched == main && !main->isMinimized())
                bringBack();
        }
        return false;
    }

private:
    bool open() const { return dialog_->isVisible(); }
    QWidget* mainWidget() const {
        return dialog_->parentWidget() ? dialog_->parentWidget()->window() : nullptr;
    }
    const QWindow* mainWindow() const {
        const QWidget* main = mainWidget();
        return main ? main->windowHandle() : nullptr;
    }
    void bringBack() {
        if (dialog_->isMinimized())
            dialog_->showNormal();
        dialog_->raise();
        dialog_->activateWindow();
    }

    QDialog* dialog_;
    bool unrolled_ = false;
};

// The main window takes the focus when it first shows, even where no window manager gives it.
class ActiveWhenShown : public QObject {
public:
    explicit ActiveWhenShown(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->activateWindow();
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
};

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
    if (row.frame.testFlag(Qt::FramelessWindowHint))
        new NoFunctions(dialog);
    new KeepInSight(dialog);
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
    window->setGeometry(mainWindowPlace(window, client));
    new ActiveWhenShown(window);
    if (desktop::programsPlaceWindows())
        new MainWindowPlacer(window, client);
}

void placeDialog(QWidget* dialog, const QWidget* client, QPoint clientTwips) {
    if (!desktop::programsPlaceWindows())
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
