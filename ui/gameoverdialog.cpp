#include "gameoverdialog.h"

#include "dialogplacement.h"
#include "style.h"
#include "twips.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr QPoint placeTwips{2205, 2280};
constexpr int clientWidth = 5100;
constexpr int clientHeight = 1170;
} // namespace

GameOverDialog::GameOverDialog(QWidget* parent) : QDialog(parent, ui::frameless) {
    ui::setUpDialog(this, QStringLiteral("vorFG"), QStringLiteral("Game over"),
                    {clientWidth, clientHeight}, style::windowFont(), style::orangeRed);

    lblFineGioco_ = new QLabel(this);
    lblFineGioco_->setObjectName(QStringLiteral("lblFineGioco"));
    lblFineGioco_->setGeometry(ui::pxRect(180, 180, 4755, 255));
    lblFineGioco_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblFineGioco_->setStyleSheet(style::borderedLabelSheet(style::white, style::grey));

    auto* command1 = new QPushButton(QStringLiteral("&OK"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(ui::pxRect(1920, 660, 1275, 315));
    command1->setStyleSheet(style::flatButtonSheet());
    // Enter is no key of the button's; it would otherwise make it the dialog's default.
    command1->setAutoDefault(false);
    command1->setFocus();
    connect(command1, &QPushButton::clicked, this, &QDialog::accept);

    ui::placeDialog(this, ui::clientArea(parent), placeTwips);
}

void GameOverDialog::setText(const QString& text) {
    lblFineGioco_->setText(text);
}
