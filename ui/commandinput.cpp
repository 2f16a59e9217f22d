#include "commandinput.h"

#include "picturebox.h"
#include "screenreader.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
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

QString accessKey(const QString& caption) {
    return QKeySequence::mnemonic(caption).toString(QKeySequence::NativeText);
}

// A screen reader's press: answered at once, acted on from the event loop, and judged when it
// acts, since a dialog may have opened meanwhile.
template <typename Act> void pressLater(QObject* target, Act act) {
    QMetaObject::invokeMethod(target, act, Qt::QueuedConnection);
}

// Where a widget lies in the screen's own pixels. Qt's bridge to the accessibility bus passes
// on rect() as it stands, and Qt's own interfaces give it in Qt's scaled-down coordinates: a
// screen reader or a magnifier at scale 2 would point at half the distance. A screen keeps its
// top-left corner in both; everything on it is scaled from there.
QRect inScreenPixels(const QRect& logical, const QWidget* on) {
    const QScreen* screen = on->screen();
    if (!screen)
        return logical;
    const qreal ratio = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    const QPointF from = QPointF(logical.topLeft() - origin) * ratio + QPointF(origin);
    return QRectF(from, QSizeF(logical.size()) * ratio).toAlignedRect();
}

QRect inScreenPixels(const QWidget* widget) {
    return inScreenPixels(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()), widget);
}

// The main window as Qt's own interface has it, placed in screen pixels.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    QRect rect() const override { return inScreenPixels(widget()); }
};

// A push button as a screen reader sees it; its press clicks at once, never animated.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}
    QRect rect() const override { return inScreenPixels(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutAccessMark(button()->text());
        if (t == QAccessible::Accelerator)
            return accessKey(button()->text());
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
        pressLater(button(), [button = button()] {
            if (button->isEnabled() && button->isVisible() && onTop(button))
                button->click();
        });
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
    QRect rect() const override { return inScreenPixels(widget()); }
    // A box that lies wholly outside its window (the About window's hidden picture holders)
    // cannot be seen, though Qt would call it showing.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QRect inWindow(box()->mapTo(box()->window(), QPoint(0, 0)), box()->size());
        if (!box()->window()->rect().intersects(inWindow)) {
            s.invisible = true;
            s.offscreen = true;
        }
        return s;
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
        pressLater(box(), [box = box()] {
            if (box->pressable() && box->isVisible() && box->isEnabled() && onTop(box))
                box->press();
        });
    }

private:
    PictureBox* box() const { return static_cast<PictureBox*>(widget()); }
};

// An entry of a drop-down menu. Qt's own entry triggers its action inside the screen reader's
// call, which then waits as long as a dialog the entry opens stays open. Queued connections
// for the menu's entries would do away with it, but they would hold back every trigger, the
// keyboard's and the mouse's too, and every caller that triggers an entry and looks at once
// would have to wait: here the delay stays with a screen reader's press alone.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuEntryAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return menu_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!action_ || action_->isSeparator())
            return {};
        if (t == QAccessible::Name)
            return withoutAccessMark(action_->text());
        if (t == QAccessible::Accelerator)
            return accessKey(action_->text());
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = menu_->actionGeometry(action_);
        return inScreenPixels(QRect(menu_->mapToGlobal(r.topLeft()), r.size()), menu_);
    }
    QAccessible::Role role() const override {
        return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !menu_->isVisible() || !action_->isVisible();
        s.disabled = !action_->isEnabled();
        s.focusable = !action_->isSeparator();
        s.focused = menu_->isVisible() && menu_->activeAction() == action_;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        if (!action_ || action_->isSeparator())
            return {};
        return {pressAction()};
    }
    void doAction(const QString& name) override {
        if (name != pressAction() || !action_)
            return;
        pressLater(action_, [menu = menu_, action = action_] {
            if (menu && action && action->isEnabled() &&
                (!menu->parentWidget() || onTop(menu->parentWidget())))
                action->trigger();
        });
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == pressAction())
            return {text(QAccessible::Accelerator)};
        return {};
    }

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

// A notice: heard when shown, never seen.
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(Notice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}
};

QAccessibleInterface* makeAccessible(const QString&, QObject* object) {
    if (auto* window = qobject_cast<QMainWindow*>(object))
        return new WindowAccessible(window);
    if (auto* box = qobject_cast<PictureBox*>(object))
        return new PictureBoxAccessible(box);
    if (auto* button = qobject_cast<QPushButton*>(object))
        return new ButtonAccessible(button);
    if (auto* notice = qobject_cast<Notice*>(object))
        return new NoticeAccessible(notice);
    if (auto* action = qobject_cast<QAction*>(object); action && !action->menu<QMenu*>()) {
        for (QObject* holder : action->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(holder))
                return new MenuEntryAccessible(menu, action);
        }
    }
    return nullptr;
}

void installFactory() {
    // Qt asks the last factory first; the one for its own widgets comes with the application
    // object, so this one must come after it. Installed again, it stays where it is.
    QAccessible::installFactory(makeAccessible);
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
    installFactory();
    static const QString name = QStringLiteral("vorraksAccessKeys");
    if (qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* keys = new AccessKeys(qApp);
    keys->setObjectName(name);
    qApp->installEventFilter(keys);
}

} // namespace ui
