/*
 * Turns table rows into Qt controls. Each make overload creates its kind of control and hands it
 * to place, which names it, positions it and, if the row has a tab position, records it in tabs_.
 * chainTabs reads that list, so it has to come after the last make or makeInside call: a control
 * made later would stay out of the chain. The parent widget owns the controls; tabs_ holds plain
 * pointers to them.
 */
#include "controlbuilder.h"

#include "picturebox.h"
#include "style.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>

#include <algorithm>

namespace ui {

namespace {

// A pattern waits for the window to fill it; a fixed name is set at once.
void setSpoken(QWidget* control, const char* spoken) {
    const QString text = spokenText(spoken);
    if (!text.isEmpty() && !text.contains(QLatin1String("%1")))
        control->setAccessibleName(text);
}

} // namespace

QString spokenText(const char* spoken) {
    return spoken ? QString::fromUtf8(spoken) : QString();
}

// Works on its own copy, since it drops the noTab entries and sorts. {2, 0, 1, 3} becomes {1, 2,
// 3} and passes; {1, 1, 3} fails at index 1, which holds 1 instead of 2. An empty list passes.
bool tabPositionsRunOnce(std::vector<int> positions) {
    std::erase(positions, noTab);
    std::sort(positions.begin(), positions.end());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] != int(i) + 1)
            return false;
    }
    return true;
}

ControlBuilder::ControlBuilder(QWidget* window) : parent_(window) {}

template <typename Control>
Control* ControlBuilder::place(Control* control, const char* name, const TwipsRect& twips, int tab,
                               QPoint origin) {
    control->setObjectName(QString::fromLatin1(name));
    // The origin is in pixels, so it is added after the twips are converted.
    control->setGeometry(pxRect(twips).translated(origin));
    if (tab != noTab)
        tabs_.emplace_back(tab, control);
    return control;
}

QLabel* ControlBuilder::make(const LabelRow& row) {
    auto* label =
        place(new QLabel(QString::fromUtf8(row.caption), parent_), row.name, row.twips, noTab);
    setSpoken(label, row.spoken);
    return label;
}

QPushButton* ControlBuilder::make(const ButtonRow& row) {
    auto* button = place(new QPushButton(QString::fromUtf8(row.caption), parent_), row.name,
                         row.twips, row.tab);
    button->setStyleSheet(style::flatButtonSheet());
    return button;
}

QListWidget* ControlBuilder::make(const ListRow& row) {
    auto* list = place(new QListWidget(parent_), row.name, row.twips, row.tab);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    return list;
}

PictureBox* ControlBuilder::make(const PictureRow& row) {
    return makePicture(parent_, row, QPoint());
}

PictureBox* ControlBuilder::makeInside(QWidget* box, const PictureRow& row) {
    return makePicture(box, row, insideBorder);
}

PictureBox* ControlBuilder::makePicture(QWidget* parent, const PictureRow& row, QPoint origin) {
    auto* picture = place(new PictureBox(parent), row.name, row.twips, row.tab, origin);
    picture->setPicture(row.picture);
    setSpoken(picture, row.spoken);
    return picture;
}

void ControlBuilder::chainTabs() {
    std::vector<int> positions;
    for (const auto& tab : tabs_)
        positions.push_back(tab.first);
    if (!tabPositionsRunOnce(positions))
        qFatal("%s: the tab positions do not run from 1 to %zu, each once",
               qPrintable(parent_->window()->objectName()), tabs_.size());
    std::stable_sort(tabs_.begin(), tabs_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each call links one neighbouring pair, so the pairs must be taken in sorted order to build
    // the whole chain.
    for (std::size_t i = 1; i < tabs_.size(); ++i)
        QWidget::setTabOrder(tabs_[i - 1].second, tabs_[i].second);
    // A window without tab stops passes the check above, and front() needs a non-empty list.
    if (!tabs_.empty())
        tabs_.front().second->setFocus();
}

} // namespace ui
