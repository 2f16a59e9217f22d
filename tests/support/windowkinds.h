#pragma once
// The program's windows by kind, for tests that run one table over all of them.

#include "aboutwindow.h"
#include "eatendialog.h"
#include "gameoverdialog.h"
#include "helpwindow.h"
#include "mainwindow.h"

#include <QMetaType>

#include <memory>

enum class Kind { Main, Eaten, GameOver, Help, About };
Q_DECLARE_METATYPE(Kind)

// One of the four dialogs, over `parent` as in the game; none for the main window.
inline std::unique_ptr<QDialog> makeDialog(Kind kind, QWidget* parent = nullptr) {
    switch (kind) {
    case Kind::Main:
        break;
    case Kind::Eaten:
        return std::make_unique<EatenDialog>(parent);
    case Kind::GameOver:
        return std::make_unique<GameOverDialog>(parent);
    case Kind::Help:
        return std::make_unique<HelpWindow>(parent);
    case Kind::About:
        return std::make_unique<AboutWindow>(parent);
    }
    return nullptr;
}

// Any window of the program; the main window takes no parent.
inline std::unique_ptr<QWidget> makeWindow(Kind kind, QWidget* parent = nullptr) {
    if (kind == Kind::Main)
        return std::make_unique<MainWindow>();
    return makeDialog(kind, parent);
}
