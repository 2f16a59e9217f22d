#pragma once
// The game-over dialog: a frameless line of text reporting a won game's crossings. Only its OK
// button closes it, and only as a push button reacts: a click, the space bar or its access key.

#include <QDialog>

class QLabel;

class GameOverDialog : public QDialog {
    Q_OBJECT
public:
    explicit GameOverDialog(QWidget* parent = nullptr);

    void setText(const QString& text);

public slots:
    // Escape and close requests would end the dialog without its button.
    void reject() override {}

private:
    QLabel* text_ = nullptr;
};
