#include "helpwindow.h"

#include "dialogplacement.h"
#include "dialogtexts.h"
#include "style.h"
#include "twips.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace {
constexpr QPoint placeTwips{1980, 1875};
constexpr int clientWidth = 5550;
constexpr int clientHeight = 3945;
} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent, ui::fixedDialogFrame) {
    ui::setUpDialog(this, QStringLiteral("VorAiuto"), QStringLiteral("Help"),
                    {clientWidth, clientHeight}, style::windowFont(), style::teal);
    setCursor(Qt::ForbiddenCursor);

    auto* lisAiuto = new QListWidget(this);
    lisAiuto->setObjectName(QStringLiteral("lisAiuto"));
    lisAiuto->setGeometry(ui::pxRect(360, 360, 4815, 2760));
    lisAiuto->setCursor(Qt::ArrowCursor);
    lisAiuto->setStyleSheet(QStringLiteral(
        "QListWidget { color: black; background: white; border: 1px solid black; }"));
    lisAiuto->setSelectionMode(QAbstractItemView::SingleSelection);
    lisAiuto->setSortingEnabled(false);
    // A line wider than the list is cut at its edge, not shortened with an ellipsis.
    lisAiuto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lisAiuto->setTextElideMode(Qt::ElideNone);
    lisAiuto->setWordWrap(false);
    lisAiuto->addItems(texts::helpLines());

    auto* btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(ui::pxRect(2160, 3360, 1215, 375));
    btnOK->setCursor(Qt::ArrowCursor);
    btnOK->setStyleSheet(style::flatButtonSheet());
    // Enter in the list is no command; as a default button OK would take it.
    btnOK->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(lisAiuto, btnOK);
    lisAiuto->setFocus();

    ui::placeDialog(this, ui::clientArea(parent), placeTwips);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // No key of the window's own: it closes by its button, its close button or its window menu.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
