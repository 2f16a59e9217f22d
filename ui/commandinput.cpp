#include "commandinput.h"

#include "picturebox.h"
#include "screenreader.h"

#include <QAccessibleWidget>
#include <QApplication>

namespace ui {

namespace {

// A picture box: a button where a press means something (a figure's place, a seat), a
// picture elsewhere. Only a shown box offers its press.
class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box) {}

    QAccessible::Role role() const override {
        return box()->pressable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QRect rect() const override { return desktop::inScreenPixels(widget()); }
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
        desktop::pressLater(box(), [box = box()] {
            if (box->pressable() && box->isVisible() && box->isEnabled() && desktop::onTop(box))
                box->press();
        });
    }

private:
    PictureBox* box() const { return static_cast<PictureBox*>(widget()); }
};

// A notice: heard when shown, never seen.
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(Notice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}
};

// The game's own widgets; Qt's controls are desktop's (desktop/accessibility.cpp).
QAccessibleInterface* makeAccessible(const QString&, QObject* object) {
    if (auto* box = qobject_cast<PictureBox*>(object))
        return new PictureBoxAccessible(box);
    if (auto* notice = qobject_cast<Notice*>(object))
        return new NoticeAccessible(notice);
    return nullptr;
}

} // namespace

void installCommandInput() {
    desktop::installControlInput();
    // After the controls' factory, so asked before it; installed again, it stays where it is.
    QAccessible::installFactory(makeAccessible);
}

} // namespace ui
