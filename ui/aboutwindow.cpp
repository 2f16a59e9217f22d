#include "aboutwindow.h"

#include "dialogplacement.h"
#include "dialogtexts.h"
#include "keys.h"
#include "picturebox.h"
#include "style.h"
#include "twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr QPoint placeTwips{2325, 2175};
constexpr int clientWidth = 5055;
constexpr int clientHeight = 2145;
const QColor iconBackground{64, 64, 0};

QLabel* title(QWidget* parent, const char* name, const QRect& geometry, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

PictureBox* holder(QWidget* parent, const char* name, const QRect& geometry, Pic pic) {
    auto* box = new PictureBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setBackground(parent->palette().color(QPalette::Base));
    box->setPicture(pic);
    return box;
}
} // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent, ui::fixedDialogFrame) {
    // The window's own font and text colour are those of the credit drawn on its surface.
    ui::setUpDialog(this, QStringLiteral("QMInfo"), QStringLiteral("About"),
                    {clientWidth, clientHeight}, style::systemFont(), style::grey);
    setCursor(Qt::ForbiddenCursor);

    qmIcona_ = new PictureBox(this);
    qmIcona_->setObjectName(QStringLiteral("QMIcona"));
    qmIcona_->setGeometry(ui::pxRect(240, 150, 480, 495));
    qmIcona_->setBackground(iconBackground);
    qmIcona_->setPicture(Pic::ButtonUp);
    qmIcona_->setCursor(Qt::ArrowCursor);
    connect(qmIcona_, &PictureBox::pressed, this, &AboutWindow::iconDown);
    connect(qmIcona_, &PictureBox::released, this, &AboutWindow::iconUp);

    titolo1_ = title(this, "Titolo1", ui::pxRect(840, 300, 3375, 255), style::sansFont(9.75, true));
    QPalette white = titolo1_->palette();
    white.setColor(QPalette::WindowText, style::white);
    titolo1_->setPalette(white);
    titolo2_ = title(this, "Titolo2", ui::pxRect(1320, 700, 2535, 220),
                     style::sansFont(8.25, false, true));
    QLabel* titolo3 =
        title(this, "Titolo3", ui::pxRect(1320, 1125, 2535, 225), style::windowFont());
    titolo3->setText(texts::maker);

    btnOk_ = new QPushButton(QStringLiteral("&OK"), this);
    btnOk_->setObjectName(QStringLiteral("btn_OK"));
    btnOk_->setGeometry(ui::pxRect(2040, 1540, 1080, 360));
    btnOk_->setFont(style::windowFont());
    btnOk_->setCursor(Qt::ArrowCursor);
    btnOk_->setStyleSheet(style::flatButtonSheet());
    // Enter on the icon is no command; as a default button OK would take it.
    btnOk_->setAutoDefault(false);
    btnOk_->installEventFilter(this);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);

    // Below the client area, never seen: they only hold the icon's two faces.
    qmIcona1_ = holder(this, "QMIcona1", ui::pxRect(840, 2175, 495, 465), Pic::ButtonUp);
    qmIcona2_ = holder(this, "QMIcona2", ui::pxRect(240, 2160, 495, 465), Pic::ButtonDown);

    setTabOrder(qmIcona_, btnOk_);
    setTabOrder(btnOk_, qmIcona1_);
    setTabOrder(qmIcona1_, qmIcona2_);
    qmIcona_->setFocus();

    ui::placeDialog(this, ui::clientArea(parent), placeTwips);
}

void AboutWindow::setTitles(const QString& title1, const QString& title2) {
    titolo1_->setText(title1);
    titolo2_->setText(title2);
}

void AboutWindow::iconDown() {
    qmIcona_->setPicture(qmIcona2_->picture());
    textLine_ += 4;
    creditLines_.append(textLine_);
    ++textLine_;
    update();
}

void AboutWindow::iconUp() {
    creditLines_.clear();
    textLine_ = 0;
    update();
    qmIcona_->setPicture(qmIcona1_->picture());
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    // Any key that types a character on OK closes the window.
    if (watched == btnOk_ && keys::typesCharacter(event)) {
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
