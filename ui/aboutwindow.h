#pragma once
// The About window: the game's title and version, the maker, and an icon that behaves like a
// push button; while it is held down it shows its pressed face and the author's credit.

#include <QDialog>
#include <QList>

class PictureBox;
class QLabel;
class QPushButton;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    void setTitles(const QString& title1, const QString& title2);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void iconDown();
    void iconUp();

    PictureBox* icon_ = nullptr;
    // Unseen; they hold the icon's two faces.
    PictureBox* upFace_ = nullptr;
    PictureBox* downFace_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* version_ = nullptr;
    QPushButton* okButton_ = nullptr;

    // Text written on the window's surface, line by line from its top-left corner as on a
    // terminal: the next free line, and the lines that hold the credit until the next clearing.
    int textLine_ = 0;
    QList<int> creditLines_;
};
