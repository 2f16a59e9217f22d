#include "gameoverdialog.h"

#include "controlbuilder.h"
#include "dialogplacement.h"
#include "silentkeys.h"
#include "style.h"
#include "texts.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The dialog and its controls. lblFineGioco is the line of text, Command1 the OK button.
constexpr struct {
    ui::DialogRow window{
        .name = "vorFG",
        .caption = texts::gameOverCaption,
        .frame = ui::frameless,
        .clientTwips = {5100, 1170},
        .placeTwips = {2205, 2280},
        .font = style::windowFont,
        .background = style::orangeRed,
    };
    // object name, twips (left, top, width, height), caption or picture, tab position
    ui::LabelRow text{"lblFineGioco", {180, 180, 4755, 255}};
    ui::ButtonRow ok{"Command1", {1920, 660, 1275, 315}, texts::okCaption, 1};
} table;

} // namespace

GameOverDialog::GameOverDialog(QWidget* parent) : QDialog(parent, table.window.frame) {
    ui::setUpDialog(this, table.window);

    ui::ControlBuilder build(this);
    text_ = build.make(table.text);
    text_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text_->setStyleSheet(style::borderedLabelSheet(style::white, style::grey));

    QPushButton* ok = build.make(table.ok);
    // Enter is no key of the button's; it would otherwise make it the dialog's default.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    build.chainTabs();
    ui::answerSilentKeys(this);
}

void GameOverDialog::setText(const QString& text) {
    text_->setText(text);
}
