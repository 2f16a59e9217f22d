#pragma once
// The program's windows by object name, each still at one moment, for tests that compare
// pictures of them.

#include "aboutwindow.h"
#include "eatendialog.h"
#include "gameoverdialog.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "texts.h"

#include <QMenu>
#include <QString>
#include <QTimer>

#include <memory>

// The main window with its scenery stopped: every picture of it shows the same moment.
inline std::unique_ptr<MainWindow> stillMainWindow() {
    auto window = std::make_unique<MainWindow>();
    window->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    return window;
}

// Vorraki, the main window; Gioco, the Game menu, a window of its own with its entries and
// separators; VorGnam, the eaten dialog; vorFG, the game-over dialog with the win's text;
// VorAiuto, Help; QMInfo, About with its titles.
inline std::unique_ptr<QWidget> stillWindow(const QString& name) {
    if (name == QLatin1String("Vorraki"))
        return stillMainWindow();
    if (name == QLatin1String("Gioco")) {
        const std::unique_ptr<MainWindow> owner = stillMainWindow();
        auto* menu = owner->findChild<QMenu*>(QStringLiteral("Gioco"));
        menu->setParent(nullptr, menu->windowFlags());
        return std::unique_ptr<QWidget>(menu);
    }
    if (name == QLatin1String("VorGnam"))
        return std::make_unique<EatenDialog>();
    if (name == QLatin1String("vorFG")) {
        auto dialog = std::make_unique<GameOverDialog>();
        dialog->setText(texts::gameCompleted(13));
        return dialog;
    }
    if (name == QLatin1String("VorAiuto"))
        return std::make_unique<HelpWindow>();
    auto about = std::make_unique<AboutWindow>();
    about->setTitles(texts::aboutTitle, texts::aboutVersion);
    return about;
}
