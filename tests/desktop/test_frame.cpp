// The window manager's frame, asked for before any window of the program's own is shown: under a
// window manager that answers, its frame, in far less than the quarter second the wait is bounded
// by; on a bare X server, none, at once; and no window left behind either way. Run under
// under-desktop (VORRAKS_DESKTOP names the desktop).

#include "windowmanager.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

xcb_connection_t* qtConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The root window's children, as the X server has them now.
int rootChildren(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr),
        &std::free);
    return tree ? xcb_query_tree_children_length(tree.get()) : -1;
}

} // namespace

class TestFrame : public QObject {
    Q_OBJECT
private slots:
    void frameBeforeAnyWindow();
};

void TestFrame::frameBeforeAnyWindow() {
    xcb_connection_t* connection = qtConnection();
    QVERIFY2(connection, "not on X11: this test runs under under-desktop");
    const bool managed = qgetenv("VORRAKS_DESKTOP") != "none";
    const int before = rootChildren(connection);
    QElapsedTimer timer;
    timer.start();
    const QSize frame = desktop::managerFrame();
    const qint64 took = timer.elapsed();
    if (managed) {
        QVERIFY2(frame.width() > 0 && frame.height() > 0,
                 qPrintable(QStringLiteral("frame %1x%2").arg(frame.width()).arg(frame.height())));
        QVERIFY2(took < 200, qPrintable(QStringLiteral("answered after %1 ms").arg(took)));
    } else {
        QCOMPARE(frame, QSize(0, 0));
        QVERIFY2(took < 50, qPrintable(QStringLiteral("took %1 ms").arg(took)));
    }
    QCOMPARE(rootChildren(connection), before);
}

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    TestFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_frame.moc"
