#include "silentkeys.h"

#include "keys.h"
#include "screenreader.h"
#include "texts.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>

namespace ui {

namespace {

class SilentKeys : public QObject {
public:
    explicit SilentKeys(QDialog* dialog) : QObject(dialog), dialog_(dialog), announcer_(dialog) {
        dialog->installEventFilter(this);
        for (QWidget* control : dialog->findChildren<QWidget*>())
            control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !screenReaderListening())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->isAutoRepeat() || keys::modifierAlone(key))
            return false;
        // Tab, and an arrow on a button, move the focus on: nowhere with a single Tab stop.
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                           key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
        const bool movesOn = tab || (arrow && qobject_cast<QAbstractButton*>(watched));
        const bool nowhereToGo = movesOn && tabStops() < 2;
        // The dialog itself gets only the keys its controls left untaken, and has no key of
        // its own (a Tab that went nowhere may come on to it, already answered).
        if (watched == dialog_ ? !(tab && tabStops() < 2) : nowhereToGo)
            announcer_.say(QString::fromUtf8(texts::closesByOk));
        return false;
    }

private:
    int tabStops() const {
        int stops = 0;
        for (const QWidget* control : dialog_->findChildren<QWidget*>()) {
            if ((control->focusPolicy() & Qt::TabFocus) && control->isVisibleTo(dialog_) &&
                control->isEnabled())
                ++stops;
        }
        return stops;
    }

    QDialog* dialog_;
    Announcer announcer_;
};

} // namespace

void answerSilentKeys(QDialog* dialog) {
    new SilentKeys(dialog);
}

} // namespace ui
