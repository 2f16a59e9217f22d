#pragma once
// The Help window: the game's title, the maker's notices and the rules in a scrolling list.

#include <QDialog>

class QListWidget;

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QListWidget* lines_ = nullptr;
};
