// screenshot FILE: starts the game, seats a Vorrak and an explorer, rows, and at mid-river saves
// the main window with the window manager's frame around it, as the screen shows it, to FILE.
// Needs an X desktop with a window manager (tools/screenshot/CMakeLists.txt says how).

#include "application.h"
#include "mainwindow.h"
#include "picturebox.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace {

bool fail(const char* why) {
    std::fprintf(stderr, "screenshot: %s\n", why);
    return false;
}

bool take(const QString& fileName) {
    MainWindow main;
    main.show();
    if (!QTest::qWaitForWindowExposed(&main) || !QTest::qWaitForWindowActive(&main)) {
        return fail("the window was not shown");
    }
    // A Vorrak and an explorer board; the explorer rows.
    for (const char* figure : {"S(2)", "S(5)"}) {
        auto* place = main.findChild<PictureBox*>(QLatin1String(figure));
        if (!place) {
            return fail("a figure is missing");
        }
        place->press();
    }
    auto* row = main.findChild<QPushButton*>(QStringLiteral("btnNaviga"));
    if (!row) {
        return fail("the Row button is missing");
    }
    row->click();
    // Half of the crossing's 28 ticks, and the frame painted.
    QTest::qWait(14 * 55);
    const QRect frame = main.frameGeometry();
    if (frame == main.geometry()) {
        return fail("the window has no frame: run this under a window manager");
    }
    const QPixmap shot =
        main.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (shot.isNull() || !shot.save(fileName, "PNG")) {
        return fail("cannot save the picture");
    }
    std::printf("%s: %dx%d\n", qPrintable(fileName), shot.width(), shot.height());
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: screenshot FILE.png\n", stderr);
        return 2;
    }
    const QString fileName = QString::fromLocal8Bit(argv[1]);
    ui::prepareApplication(argc, argv);
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    return take(fileName) ? 0 : 1;
}
