#include "eatendialog.h"

#include "dialogplacement.h"
#include "keys.h"
#include "pictures.h"
#include "style.h"
#include "twips.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr QPoint placeTwips{2835, 1365};
constexpr int clientWidth = 3915;
constexpr int clientHeight = 3975;
} // namespace

EatenDialog::EatenDialog(QWidget* parent) : QDialog(parent, ui::frameless) {
    ui::setUpDialog(this, QStringLiteral("VorGnam"), QStringLiteral("Gnam Gnam"),
                    {clientWidth, clientHeight}, style::windowFont(), Qt::black);

    command1_ = new QPushButton(QStringLiteral("&OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(ui::pxRect(1500, 3540, 915, 315));
    command1_->setStyleSheet(style::flatButtonSheet());
    // Enter is no key of the button's; it would otherwise make it the dialog's default.
    command1_->setAutoDefault(false);
    command1_->installEventFilter(this);
    command1_->setFocus();
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);

    ui::placeDialog(this, ui::clientArea(parent), placeTwips);
}

bool EatenDialog::eventFilter(QObject* watched, QEvent* event) {
    // Any key that types a character on OK closes the window.
    if (watched == command1_ && keys::typesCharacter(event)) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void EatenDialog::paintEvent(QPaintEvent*) {
    // The picture is wider than the window by three columns; the window simply cuts them off.
    QPainter painter(this);
    painter.drawImage(0, 0, pictures::image(Pic::Eaten));
}
