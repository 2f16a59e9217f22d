#include "helpwindow.h"

#include "controlbuilder.h"
#include "dialogplacement.h"
#include "screenreader.h"
#include "silentkeys.h"
#include "style.h"
#include "texts.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// The list takes the focus on opening and with it a current line, which the style marks with a
// tint; a line only the cursor rests on, unselected, is drawn like any other.
class PlainLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected))
            option->state &= ~QStyle::State_HasFocus;
    }
};

// The window and its controls. lisAiuto is the list of help lines, btnOK the OK button.
constexpr struct {
    ui::DialogRow window{
        .name = "VorAiuto",
        .caption = texts::helpCaption,
        .frame = ui::fixedDialogFrame,
        .clientTwips = {5550, 3945},
        .placeTwips = {1980, 1875},
        .font = style::windowFont,
        .background = style::teal,
    };
    // object name, twips (left, top, width, height), caption or picture, tab position
    ui::ListRow lines{"lisAiuto", {360, 360, 4815, 2760}, 1};
    ui::ButtonRow ok{"btnOK", {2160, 3360, 1215, 375}, texts::okCaption, 2};
} table;

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent, table.window.frame) {
    ui::setUpDialog(this, table.window);
    setCursor(Qt::ForbiddenCursor);

    ui::ControlBuilder build(this);
    QListWidget* lines = build.make(table.lines);
    lines->setCursor(Qt::ArrowCursor);
    lines->setStyleSheet(QStringLiteral(
        "QListWidget { color: black; background: white; border: 1px solid black; }"));
    // A line wider than the list is cut at its edge, not shortened with an ellipsis.
    lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lines->setTextElideMode(Qt::ElideNone);
    lines->setWordWrap(false);
    lines->setItemDelegate(new PlainLineDelegate(lines));
    lines->addItems(texts::helpLines());
    // A screen reader says nothing of an empty line; it hears one as blank.
    for (int row = 0; row < lines->count(); ++row) {
        QListWidgetItem* line = lines->item(row);
        if (line->text().trimmed().isEmpty())
            line->setData(Qt::AccessibleTextRole, QString::fromLatin1(texts::blankLine));
    }

    // The list makes its first line current as it takes the focus, before a screen reader
    // follows into the window, which then never hears that line: the first Down arrow would
    // land on the second. While one listens, no line is current until the first arrow.
    if (ui::screenReaderListening()) {
        lines->installEventFilter(this);
        lines_ = lines;
    }
    lines->setAccessibleName(QString::fromUtf8(table.window.caption));

    QPushButton* ok = build.make(table.ok);
    ok->setCursor(Qt::ArrowCursor);
    // Enter in the list is no command; as a default button OK would take it.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    build.chainTabs();
    ui::answerSilentKeys(this);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // Until the first key in the list: it takes the focus again as the window becomes active.
    if (watched == lines_ && event->type() == QEvent::KeyPress)
        lines_->removeEventFilter(this);
    if (watched == lines_ && event->type() == QEvent::FocusIn) {
        QMetaObject::invokeMethod(
            lines_,
            [lines = lines_] {
                lines->selectionModel()->setCurrentIndex(QModelIndex(),
                                                         QItemSelectionModel::NoUpdate);
            },
            Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // No key of the window's own: it closes by its button, its close button or its window menu.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
