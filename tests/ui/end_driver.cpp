// Ends the game one way and reports whether anything ran on after it: the program must exit
// at once with status 0 and print nothing.
//   end_driver button|menu|close|crossing|solution

#include "application.h"
#include "mainwindow.h"
#include "picturebox.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    ui::prepareApplication();
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    MainWindow window;
    window.show();
    const QString how = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    auto* fine = window.findChild<QPushButton*>(QStringLiteral("btnFine"));

    const auto afterwards = [] {
        std::puts("returned");
        std::fflush(stdout);
        std::exit(3);
    };
    QTimer::singleShot(200, &window, [&] {
        if (how == QLatin1String("button")) {
            fine->click();
        } else if (how == QLatin1String("menu")) {
            window.findChild<QAction*>(QStringLiteral("Fine"))->trigger();
        } else if (how == QLatin1String("close")) {
            window.close();
        } else if (how == QLatin1String("crossing")) {
            window.findChild<PictureBox*>(QStringLiteral("S(2)"))->press();
            window.findChild<PictureBox*>(QStringLiteral("S(5)"))->press();
            window.findChild<QPushButton*>(QStringLiteral("btnNaviga"))->click();
            QTimer::singleShot(300, &window, [&] {
                if (!window.game().state().boatMoving)
                    std::exit(5);
                fine->click();
                afterwards();
            });
            return;
        } else if (how == QLatin1String("solution")) {
            // The close button is the one input the solution does not hold off.
            QTimer::singleShot(1500, &window, [&] {
                if (!window.game().state().solutionPlaying)
                    std::exit(5);
                window.close();
                afterwards();
            });
            window.findChild<QAction*>(QStringLiteral("Soluzione"))->trigger();
            return; // the solution plays on from the event loop
        } else {
            std::exit(2);
        }
        afterwards();
    });
    QTimer::singleShot(20000, [] { std::exit(4); });
    app.exec();
    afterwards();
}
