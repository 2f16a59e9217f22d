#pragma once
// The eaten dialog: a frameless picture of a Vorrak's wide-open mouth that ends a lost game.
// Only its OK button closes it, by a click, its access key or any character typed on it.

#include <QDialog>

class QPushButton;

class EatenDialog : public QDialog {
    Q_OBJECT
public:
    explicit EatenDialog(QWidget* parent = nullptr);

public slots:
    // Escape and close requests would end the dialog without its button.
    void reject() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* okButton_ = nullptr;
};
