#pragma once
// The eaten dialog: a frameless picture of a Vorrak's wide-open mouth that ends a lost game.
// Only its OK button closes it, by a click, its access key or any character typed on it.

#include <QDialog>

class PictureBox;
class QPushButton;

class EatenDialog : public QDialog {
    Q_OBJECT
public:
    explicit EatenDialog(QWidget* parent = nullptr);

    // Why the game was lost, in the words a screen reader heard it in.
    void setReason(const QString& reason);

public slots:
    // Escape and close requests would end the dialog without its button.
    void reject() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PictureBox* picture_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
