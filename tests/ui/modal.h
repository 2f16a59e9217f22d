#pragma once
// Acting on modal dialogs from a test: the opener blocks in exec(), so the action is queued
// first and runs once the dialog is up.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `act` on the first visible modal widget named `name` (any, if empty) that appears
// within `within` milliseconds.
inline void whenModal(const QString& name, std::function<void(QWidget*)> act, int within = 10000) {
    auto* timer = new QTimer(qApp);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found =
            modal && modal->isVisible() && (name.isEmpty() || modal->objectName() == name);
        if (!found && clock.elapsed() < within)
            return;
        timer->stop();
        timer->deleteLater();
        if (found)
            act(modal);
        else
            qWarning("no modal dialog %s appeared", qPrintable(name));
    });
    timer->start(10);
}
