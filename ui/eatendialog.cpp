#include "eatendialog.h"

#include "controlbuilder.h"
#include "dialogplacement.h"
#include "keys.h"
#include "picturebox.h"
#include "pictures.h"
#include "silentkeys.h"
#include "style.h"
#include "texts.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// The dialog and its one control. Command1 is its OK button; the picture is the dialog's own
// background, in a box of its own only so that a screen reader can read the loss from it.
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
    // The picture is wider than the window by three columns; the window simply cuts them off.
    ui::PictureRow picture{"picture", {0, 0, 3915, 3420}, Pic::Eaten};
} table;

} // namespace

EatenDialog::EatenDialog(QWidget* parent) : QDialog(parent, table.window.frame) {
    ui::setUpDialog(this, table.window);
    setAccessibleDescription(texts::eatenDescription);

    ui::ControlBuilder build(this);
    picture_ = build.make(table.picture);
    picture_->setFocusPolicy(Qt::NoFocus);
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_->setAccessibleName(texts::eatenDescription);
    okButton_ = build.make(table.ok);
    // Enter is no key of the button's; it would otherwise make it the dialog's default.
    okButton_->setAutoDefault(false);
    okButton_->installEventFilter(this);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    build.chainTabs();
    ui::answerSilentKeys(this);
}

void EatenDialog::setReason(const QString& reason) {
    // Flat review reads the picture's name and Where Am I the button's description, both for as
    // long as the dialog is up; nothing of it shows.
    picture_->setAccessibleName(reason);
    okButton_->setAccessibleDescription(reason);
}

bool EatenDialog::eventFilter(QObject* watched, QEvent* event) {
    // Any key that types a character on OK closes the window.
    if (watched == okButton_ && keys::typesCharacter(event)) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
