#pragma once
// What the real-window tests share: a main window made afresh for each test, its controls by
// object name, the dialogs' OK buttons, a screen reader's view of the window, and a player
// command sent by any of its ways in.

#include "atspi.h"
#include "gamemenu.h"
#include "mainwindow.h"
#include "modal.h"
#include "picturebox.h"
#include "pictures.h"
#include "positions.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

// A screen reader that starts or stops listening, as the accessibility bus would say it.
inline void screenReaderListens(bool listening) {
    QAccessible::setActive(listening);
    desktop::ScreenReaders::instance().setListening(listening);
}

// The name of the OK button of each dialog.
inline QString okOf(const QWidget* dialog) {
    const QString name = dialog->objectName();
    if (name == QLatin1String("VorAiuto"))
        return QStringLiteral("btnOK");
    if (name == QLatin1String("QMInfo"))
        return QStringLiteral("btn_OK");
    return QStringLiteral("Command1");
}

inline void closeByOk(QWidget* dialog) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(okOf(dialog)), Qt::LeftButton);
}

// A screen reader's view: the objects under `root`, and their presses.
// A closed menu's entries count as hidden, yet a screen reader can still press them.
inline QAccessibleInterface* findAccessible(QAccessibleInterface* root, const QString& name,
                                            bool hiddenToo = false) {
    if (!root)
        return nullptr;
    if (root->text(QAccessible::Name) == name && (hiddenToo || !root->state().invisible))
        return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* found = findAccessible(root->child(i), name, hiddenToo))
            return found;
    }
    return nullptr;
}

inline int countAccessible(QAccessibleInterface* root) {
    int count = 1;
    (void)root->text(QAccessible::Name);
    (void)root->state();
    for (int i = 0; i < root->childCount(); ++i)
        count += countAccessible(root->child(i));
    return count;
}

inline bool offersPress(QAccessibleInterface* object) {
    return object && object->actionInterface() &&
           object->actionInterface()->actionNames().contains(
               QAccessibleActionInterface::pressAction());
}

// A screen reader's press is answered at once and acts right after, from the event loop.
inline void actOnPresses() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

inline void pressAccessible(QAccessibleInterface* object) {
    QVERIFY(offersPress(object));
    object->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

inline QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The application's windows as a screen reader reaches them.
inline QAccessibleInterface* accessibleApp() {
    return QAccessible::queryAccessibleInterface(qApp);
}

// The Game menu's entry a screen reader calls `name` ("Solution"), if it is one.
inline const menu::Entry* menuEntryNamed(const QString& name) {
    for (const menu::Entry& row : menu::entries) {
        if (!menu::isSeparator(row) &&
            QString::fromUtf8(row.caption).remove(QLatin1Char('&')) == name)
            return &row;
    }
    return nullptr;
}

// One player command sent one way: by the mouse, the keyboard or a screen reader.
inline void sendCommand(MainWindow* window, const QString& command, const QString& how) {
    // Keys go in as the window system's would: a shortcut acts only in the active window.
    const menu::Entry* menuEntry = menuEntryNamed(command);
    if (how == QLatin1String("a11y")) {
        QAccessibleInterface* target =
            menuEntry
                ? findAccessible(accessibleOf(window->findChild<QMenu*>(QStringLiteral("Gioco"))),
                                 command, true)
                : accessibleOf(window->findChild<QWidget*>(command));
        QVERIFY(target && target->actionInterface());
        target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        actOnPresses();
    } else if (how == QLatin1String("mouse")) {
        QTest::mouseClick(window->findChild<QWidget*>(command), Qt::LeftButton);
    } else if (how == QLatin1String("Enter")) {
        QTest::keyClick(window, Qt::Key_Return);
    } else if (how.startsWith(QLatin1String("Alt+"))) {
        // An access key, then the menu entry's own letter where there is one.
        QTest::keyClick(window, Qt::Key(how.at(4).unicode()), Qt::AltModifier);
        // The letter goes where the window system would send it: to the menu the access key
        // opened (it opens from the event loop), if it opened one.
        if (menuEntry) {
            const bool opened =
                QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 300);
            QWidget* popup = opened ? QApplication::activePopupWidget() : nullptr;
            QTest::keyClick(popup ? popup : window, Qt::Key(menu::accessKey(menuEntry->caption)));
        }
    }
}

// A main window for one test, and its controls.
struct WindowFixture {
    std::unique_ptr<MainWindow> window;

    bool open() {
        window = std::make_unique<MainWindow>();
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    void close() { window.reset(); }

    template <typename T = QWidget> T* child(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    QString text(const QString& label) const { return child<QLabel>(label)->text(); }
    QString picture(const QString& box) const {
        return pictures::name(child<PictureBox>(box)->picture());
    }
    QPoint inClient(const QString& name) const {
        return child(name)->mapTo(window->centralWidget(), QPoint(0, 0));
    }
    QString standsLeft() const {
        QString shown;
        for (int i = 0; i < 6; ++i) {
            if (child(QStringLiteral("S(%1)").arg(i))->isVisible())
                shown += QString::number(i);
        }
        return shown;
    }
    void click(const QString& name) { QTest::mouseClick(child(name), Qt::LeftButton); }
    // The last crossing `ticks` ticks from landing (positions.h): the game-over dialog comes on
    // arrival. The window is made afresh from that position; true once it is active.
    bool lastCrossingLands(int ticks) {
        return openAt(positions::lastCrossing(window->game().state(), ticks));
    }
    // A crossing `ticks` ticks from landing on a bank that is then lost (positions.h).
    bool lossOnArrival(int ticks) {
        return openAt(positions::lossOnArrival(window->game().state(), ticks));
    }
    // The window made afresh from a position; true once it is active.
    bool openAt(const GameState& start) {
        window.reset();
        window = std::make_unique<MainWindow>(start);
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }
};
