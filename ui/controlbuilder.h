#pragma once
// A window's table of controls and the one way its controls are made from it. A row gives a
// control's object name, its place and size in twips, what it shows when it is made, its name
// for a screen reader where that is fixed, and its position in the tab chain; the row's type
// is the control's kind. The window keeps the typed pointers it is handed back, so its own code
// never looks a control up by name.

#include "pictures.h"
#include "twips.h"

#include <QPoint>

#include <utility>
#include <vector>

class PictureBox;
class QLabel;
class QListWidget;
class QPushButton;
class QString;
class QWidget;

namespace ui {

// A tab position counts from 1; a control at noTab is not in the tab chain.
inline constexpr int noTab = 0;

// Spoken names (accessible names) are fixed, or a pattern whose %1 the window fills from the
// game; without one a screen reader reads the control's own text.

// A label; its caption may be empty until the window writes it.
struct LabelRow {
    const char* name;
    TwipsRect twips;
    const char* caption = "";
    const char* spoken = nullptr;
};

// A flat push button; its caption marks its access key with "&".
struct ButtonRow {
    const char* name;
    TwipsRect twips;
    const char* caption;
    int tab = noTab;
};

// A single-selection list, filled by the window.
struct ListRow {
    const char* name;
    TwipsRect twips;
    int tab = noTab;
};

// A picture box.
struct PictureRow {
    const char* name;
    TwipsRect twips;
    Pic picture;
    int tab = noTab;
    const char* spoken = nullptr;
};

// A row's spoken name or pattern as text.
QString spokenText(const char* spoken);

// Whether tab positions, in any order, take every position from 1 up to their number exactly
// once; noTab is passed over.
bool tabPositionsRunOnce(std::vector<int> positions);

class ControlBuilder {
public:
    // The controls are made on `window`, and chained in its tab order.
    explicit ControlBuilder(QWidget* window);

    QLabel* make(const LabelRow& row);
    QPushButton* make(const ButtonRow& row);
    QListWidget* make(const ListRow& row);
    PictureBox* make(const PictureRow& row);

    // A picture box inside `box`, past its border: the row is in the coordinates of the box's
    // inside.
    PictureBox* makeInside(QWidget* box, const PictureRow& row);

    // Chains the controls in the order of their tab positions and gives the first the focus.
    // A position taken twice or left out stops the program, in every build: the table is
    // wrong, and some control would be out of the Tab key's reach.
    void chainTabs();

private:
    PictureBox* makePicture(QWidget* parent, const PictureRow& row, QPoint origin);
    template <typename Control>
    Control* place(Control* control, const char* name, const TwipsRect& twips, int tab,
                   QPoint origin = {});

    QWidget* parent_;
    std::vector<std::pair<int, QWidget*>> tabs_;
};

} // namespace ui
