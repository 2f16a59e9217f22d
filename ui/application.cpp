#include "application.h"

#include "appinfo.h"
#include "atspi.h"
#include "commandinput.h"
#include "displaydepth.h"
#include "mainwindow.h"
#include "pictures.h"
#include "startup.h"
#include "style.h"
#include "texts.h"
#include "twips.h"

#include <QApplication>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>

#include <optional>
#include <string>

namespace ui {

namespace {

// The start under way, from prepareApplication to setUpApplication.
std::optional<desktop::Startup>& startup() {
    static std::optional<desktop::Startup> start;
    return start;
}

// The whole main window at scale 1 but for the window manager's frame, where it is asked to open:
// its client area and its menu bar above it.
QRect mainWindowOpening() {
    QMenuBar menuBar;
    menuBar.addMenu(QString::fromUtf8(texts::gameMenuCaption)); // only the bar's height counts
    const int bar = menuBar.sizeHint().height();
    return QRect(pxPoint(mainClientOnScreen) - QPoint(0, bar),
                 MainWindow::clientSize() + QSize(0, bar));
}

} // namespace

void prepareApplication(int argc, char* argv[]) {
    desktop::joinAccessibilityBus();
    startup().emplace(argc, argv, appinfo::program);
}

void prepareApplication() {
    static std::string name(appinfo::program);
    static char* arguments[] = {name.data(), nullptr};
    prepareApplication(1, arguments);
}

void setUpApplication(QApplication& app) {
    // No display name: Qt would append it to every window's title.
    app.setApplicationName(QLatin1String(appinfo::program));
    app.setDesktopFileName(QString::fromLatin1(appinfo::appId));
    app.setWindowIcon(pictures::windowIcon());
    app.setStyle(style::gameStyle());

    if (std::optional<desktop::Startup>& start = startup())
        start->finish(mainWindowOpening);
    ui::installCommandInput();
    desktop::setUpDisplayDepth(app, pictures::image(Pic::PaletteDot).colorTable());
}

} // namespace ui
