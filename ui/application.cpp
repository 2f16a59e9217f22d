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

// The whole main window at scale 1 but for the window manager's frame: its client area and its
// menu bar.
QSize mainWindowSize() {
    QMenuBar menuBar;
    menuBar.addMenu(QString::fromUtf8(texts::gameMenuCaption)); // only the bar's height counts
    return MainWindow::clientSize() + QSize(0, menuBar.sizeHint().height());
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
        start->finish(mainWindowSize);
    ui::installCommandInput();
    desktop::setUpDisplayDepth(app, pictures::image(Pic::PaletteDot).colorTable());
}

} // namespace ui
