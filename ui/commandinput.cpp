#include "commandinput.h"

#include "picturebox.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcutEvent>

namespace ui {

bool onTop(const QWidget* widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || widget->window() == modal;
}

namespace {

QString withoutAccessMark(QString caption) {
    static const QString marker = QStringLiteral("\x01");
    caption.replace(QStringLiteral("&&"), marker);
    caption.remove(QLatin1Char('&'));
    caption.replace(marker, QStringLiteral("&"));
    return caption;
}

// A push button as a screen reader sees it; its press clicks at once.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutAccessMark(button()->text());
        if (t == QAccessible::Accelerator) {
            const QKeySequence key = QKeySequence::mnemonic(button()->text());
            return key.toString(QKeySequence::NativeText);
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (button()->isEnabled() && button()->isVisible() && onTop(button()))
            button()->click();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction())
            return {text(QAccessible::Accelerator)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

// A picture box: a button where a press means something (a figure's place, a seat), a
// picture elsewhere. Only a shown box offers its press.
class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box) {}

    QAccessible::Role role() const override {
        return box()->pressable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override {
        if (box()->pressable() && box()->isVisible())
            return QStringList{pressAction()} + QAccessibleWidget::actionNames();
        return QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (box()->pressable() && box()->isVisible() && box()->isEnabled())
            box()->press();
    }

private:
    PictureBox* box() const { return static_cast<PictureBox*>(widget()); }
};

QAccessibleInterface* makeAccessible(const QString&, QObject* object) {
    if (auto* box = qobject_cast<PictureBox*>(object))
        return new PictureBoxAccessible(box);
    if (auto* button = qobject_cast<QPushButton*>(object))
        return new ButtonAccessible(button);
    return nullptr;
}

// Clicks a button at once on its access key, in place of Qt's animated click.
class AccessKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (!button || shortcut->isAmbiguous() ||
            shortcut->key() != QKeySequence::mnemonic(button->text()))
            return false;
        button->click();
        return true;
    }
};

} // namespace

void installCommandInput() {
    // The factory list outlives any one application object.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    (void)factoryInstalled;
    static const QString name = QStringLiteral("vorraksAccessKeys");
    if (qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* keys = new AccessKeys(qApp);
    keys->setObjectName(name);
    qApp->installEventFilter(keys);
}

} // namespace ui
