#include "aboutwindow.h"

#include "controlbuilder.h"
#include "dialogplacement.h"
#include "keys.h"
#include "picturebox.h"
#include "silentkeys.h"
#include "style.h"
#include "texts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr QColor iconBackground{64, 64, 0};

// The window and its controls. QMIcona is the icon, Titolo1 to Titolo3 are the title, version
// and maker lines, btn_OK is the OK button, and QMIcona1 and QMIcona2 hold the icon's two faces
// below the client area, never seen.
constexpr struct {
    ui::DialogRow window{
        .name = "QMInfo",
        .caption = texts::aboutCaption,
        .frame = ui::fixedDialogFrame,
        .clientTwips = {5055, 2145},
        .placeTwips = {2325, 2175},
        // The window's own font and text colour are those of the credit drawn on its surface.
        .font = style::systemFont,
        .background = style::grey,
    };
    // object name, twips (left, top, width, height), caption or picture, tab position, spoken
    ui::PictureRow icon{"QMIcona", {240, 150, 480, 495}, Pic::ButtonUp, 1, texts::aboutIconSpoken};
    ui::LabelRow title{"Titolo1", {840, 300, 3375, 255}};
    ui::LabelRow version{"Titolo2", {1320, 700, 2535, 220}};
    ui::LabelRow maker{"Titolo3", {1320, 1125, 2535, 225}, texts::makerName};
    ui::ButtonRow ok{"btn_OK", {2040, 1540, 1080, 360}, texts::okCaption, 2};
    ui::PictureRow upFace{
        "QMIcona1", {840, 2175, 495, 465}, Pic::ButtonUp, 3, texts::aboutUpFaceSpoken};
    ui::PictureRow downFace{
        "QMIcona2", {240, 2160, 495, 465}, Pic::ButtonDown, 4, texts::aboutDownFaceSpoken};
} table;

QLabel* titleLine(ui::ControlBuilder& build, const ui::LabelRow& row, const QFont& font) {
    QLabel* label = build.make(row);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

PictureBox* faceHolder(ui::ControlBuilder& build, const ui::PictureRow& row, QWidget* window) {
    PictureBox* box = build.make(row);
    box->setBackground(window->palette().color(QPalette::Base));
    return box;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent, table.window.frame) {
    ui::setUpDialog(this, table.window);
    setCursor(Qt::ForbiddenCursor);

    ui::ControlBuilder build(this);
    icon_ = build.make(table.icon);
    icon_->setBackground(iconBackground);
    icon_->setCursor(Qt::ArrowCursor);
    connect(icon_, &PictureBox::pressed, this, &AboutWindow::iconDown);
    connect(icon_, &PictureBox::released, this, &AboutWindow::iconUp);

    title_ = titleLine(build, table.title, style::sansFont(9.75, true));
    QPalette white = title_->palette();
    white.setColor(QPalette::WindowText, style::white);
    title_->setPalette(white);
    version_ = titleLine(build, table.version, style::sansFont(8.25, false, true));
    titleLine(build, table.maker, style::windowFont());

    okButton_ = build.make(table.ok);
    okButton_->setFont(style::windowFont());
    okButton_->setCursor(Qt::ArrowCursor);
    // Enter on the icon is no command; as a default button OK would take it.
    okButton_->setAutoDefault(false);
    okButton_->installEventFilter(this);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    upFace_ = faceHolder(build, table.upFace, this);
    downFace_ = faceHolder(build, table.downFace, this);

    build.chainTabs();
    ui::answerSilentKeys(this);
}

void AboutWindow::setTitles(const QString& title1, const QString& title2) {
    title_->setText(title1);
    version_->setText(title2);
}

void AboutWindow::iconDown() {
    icon_->setPicture(downFace_->picture());
    textLine_ += 4;
    creditLines_.append(textLine_);
    ++textLine_;
    update();
}

void AboutWindow::iconUp() {
    creditLines_.clear();
    textLine_ = 0;
    update();
    icon_->setPicture(upFace_->picture());
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    // Any key that types a character on OK closes the window.
    if (watched == okButton_ && keys::typesCharacter(event)) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // No key of the window's own: typed on the icon, even Escape does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutWindow::paintEvent(QPaintEvent*) {
    if (creditLines_.isEmpty())
        return;
    // Written straight on the grey, with no background of its own.
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(style::cyan);
    const QFontMetrics metrics(font());
    for (int line : creditLines_)
        painter.drawText(0, line * metrics.lineSpacing() + metrics.ascent(), texts::credit);
}
