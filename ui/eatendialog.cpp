#include "eatendialog.h"

#include "controlbuilder.h"
#include "dialogplacement.h"
#include "keys.h"
#include "pictures.h"
#include "style.h"
#include "texts.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// The dialog and its one control. Command1 is its OK button.
constexpr struct {
    ui::DialogRow window{
        .name = "VorGnam",
        .caption = texts::eatenCaption,
        .frame = ui::frameless,
        .clientTwips = {3915, 3975},
        .placeTwips = {2835, 1365},
        .font = style::windowFont,
        .background = QColorConstants::Black,
    };
    // object name, twips (left, top, width, height), caption or picture, tab position
    ui::ButtonRow ok{"Command1", {1500, 3540, 915, 315}, texts::okCaption, 1};
} table;

} // namespace

EatenDialog::EatenDialog(QWidget* parent) : QDialog(parent, table.window.frame) {
    ui::setUpDialog(this, table.window);
    setAccessibleDescription(texts::eatenDescription);

    ui::ControlBuilder build(this);
    okButton_ = build.make(table.ok);
    // Enter is no key of the button's; it would otherwise make it the dialog's default.
    okButton_->setAutoDefault(false);
    okButton_->installEventFilter(this);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    build.chainTabs();
}

bool EatenDialog::eventFilter(QObject* watched, QEvent* event) {
    // Any key that types a character on OK closes the window.
    if (watched == okButton_ && keys::typesCharacter(event)) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void EatenDialog::paintEvent(QPaintEvent*) {
    // The picture is wider than the window by three columns; the window simply cuts them off.
    QPainter painter(this);
    painter.drawPixmap(0, 0, pictures::pixmap(Pic::Eaten));
}
