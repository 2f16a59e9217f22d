// The four dialogs through their real widgets: layout, texts, how each one closes, and the
// About window's icon.

#include "atspi.h"
#include "dialogplacement.h"
#include "picturebox.h"
#include "pictures.h"
#include "screenreader.h"
#include "style.h"
#include "texts.h"
#include "twips.h"
#include "windowkinds.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <memory>

// Checks the dialogs by building them afresh, sending them real mouse and key events, and reading
// back properties, focus and rendered pixels. Most tests come in pairs: a _data() function fills a
// table and the function of the same name runs once per row, fetching columns by name. Rows that
// carry an Action pass it to actionCloses(), which has to send the event from a timer, because
// exec() blocks its caller until the dialog ends. Tests that need a shown window wait for it to be
// exposed or active before they measure or type, since the window system answers later.
enum class Action {
    ClickOk,
    AltO,
    Space,
    Letter,
    Escape,
    Enter,
    CloseRequest,
    TabThenLetter,
    Tab,
    Down
};
// Table columns are stored as QVariant, so addColumn<Action>() and QFETCH need the type known to
// Qt's meta-type system. The macro specialises a Qt template and has to stand at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(Action)

namespace {

// An empty name stands for the dialog itself, so one table can list both a window and its
// controls. An unknown name gives null; controls() checks for that, while fonts() and cursors()
// use the result directly and so need names that exist.
QWidget* control(QDialog& dialog, const QString& name) {
    return name.isEmpty() ? &dialog : dialog.findChild<QWidget*>(name);
}

// The OK button goes by a different name from dialog to dialog: Command1 in Eaten and GameOver,
// btnOK in Help, btn_OK in About. The first name found wins, and null comes back if there is none.
// A dialog with another name for its button has to be added to this list.
QPushButton* okButton(QDialog& dialog) {
    for (const char* name : {"Command1", "btnOK", "btn_OK"})
        if (auto* button = dialog.findChild<QPushButton*>(QLatin1String(name)))
            return button;
    return nullptr;
}

// Keys go to the dialog's own focus widget, so what an action does depends on where the focus is:
// the same letter closes About from its OK button but not from its icon. The events are delivered
// synchronously, so the dialog may already be closed when this returns.
void act(QDialog& dialog, Action action) {
    QWidget* focus = dialog.focusWidget();
    switch (action) {
    case Action::ClickOk:
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        break;
    case Action::AltO:
        // The key goes to the focused control, not to the button. In Help and About that is the
        // list or the icon, so the row passes only if OK also answers Alt+O from elsewhere in the
        // window.
        QTest::keyClick(focus, Qt::Key_O, Qt::AltModifier);
        break;
    case Action::Space:
        QTest::keyClick(focus, Qt::Key_Space);
        break;
    case Action::Letter:
        QTest::keyClick(focus, 'x');
        break;
    case Action::Escape:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case Action::Enter:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
    case Action::CloseRequest:
        // Asking the native window gives the dialog a close event, as the title bar's button
        // would, and leaves it free to refuse. The native window exists only once the dialog has
        // been created on screen, so this action needs a shown dialog.
        dialog.windowHandle()->close();
        break;
    case Action::TabThenLetter:
        QTest::keyClick(focus, Qt::Key_Tab);
        // The focus is read again here, since Tab has just moved it; the saved pointer would send
        // the letter to the old control. In About the Tab goes from QMIcona to btn_OK, and the
        // letter lands on the button.
        QTest::keyClick(dialog.focusWidget(), 'x');
        break;
    case Action::Tab:
        QTest::keyClick(focus, Qt::Key_Tab);
        break;
    case Action::Down:
        QTest::keyClick(focus, Qt::Key_Down);
        break;
    }
}

// Opens the dialog as the game does, with exec(), acts on it once it is the active modal
// window and tells whether that ended the wait. A dialog the action left open is ended with
// done() so that the test goes on.
bool actionCloses(QDialog& dialog, Action action) {
    // These flags separate the two ways exec() can end. With GameOver and a letter, acted turns
    // true, the dialog is still visible 400 ms later, forced turns true and the result is false.
    // With a click on OK, exec() returns with forced still false and the result is true.
    bool acted = false;
    bool forced = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll; // dies with this call, so no check outlives the dialog
    poll.setInterval(10);
    // The lambda holds references to the locals above. The timer is declared after them and is
    // therefore destroyed before them, so it can't fire on a dead variable.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!acted) {
            // Without a window manager nobody activates the dialog; keys need it active.
            if (QApplication::activeModalWidget() == &dialog && !dialog.isActiveWindow())
                dialog.activateWindow();
            // Being modal shows that exec() has taken over; being active as well means that key
            // events find the dialog in its normal focused state. Either one alone would be too
            // early to act.
            const bool ready = QApplication::activeModalWidget() == &dialog &&
                               QApplication::activeWindow() == &dialog;
            // After five seconds the action is sent even to a dialog that never became active.
            // Otherwise nothing would end exec() and the whole test run would hang.
            if (ready || clock.elapsed() > 5000) {
                // Set before the action is sent: should sending it run the event loop, the next
                // tick must not act a second time.
                acted = true;
                // From here the clock measures the time since the action, not since the start, so
                // a slow activation doesn't eat into the 400 ms the dialog has to close.
                clock.restart();
                act(dialog, action);
            }
        } else if (dialog.isVisible() && clock.elapsed() > 400) {
            // Still visible after 400 ms, the dialog is taken to have ignored the action. A row
            // that expects a dialog to stay open therefore costs at least this long, while one
            // that closes ends at once.
            forced = true;
            dialog.done(QDialog::Rejected);
        }
    });
    // The timer has to run before exec(), which doesn't return until the dialog ends; its nested
    // event loop is what delivers the ticks.
    poll.start();
    dialog.exec();
    // Requiring acted too means that a dialog which ended by itself before the action was sent
    // doesn't count as closed by it.
    return acted && !forced;
}

// The box around the pixels of exactly the credit's colour, outside the icon.
QRect cyanBox(const QImage& image, const QRect& skip) {
    // Starts as a null rectangle and grows by one-pixel rectangles: matches at (2, 50) and (9, 57)
    // give QRect(2, 50, 8, 8). With no match it stays null, which the callers read as "no credit
    // shown". Blended edge pixels differ from the exact colour and are left out, so the box can be
    // slightly smaller than the letters.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!skip.contains(x, y) && image.pixelColor(x, y) == style::cyan)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// Qt Test calls the private slots in the order they are declared, initTestCase() first, and looks
// up each table by adding _data to the test's name, so the two names have to stay in step. There
// are no fields: each test makes its own windows, and one test's dialog can't affect the next.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // One fixed widget style keeps frames, colours and the drawing of controls from varying with
    // the desktop's own style, which matters to the tests that compare single pixels.
    void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

    void window_data();
    void window();
    void controls_data();
    void controls();
    void fonts_data();
    void fonts();
    void cursors_data();
    void cursors();
    void surface_data();
    void surface();
    void placement_data();
    void placement();
    void keepInside_data();
    void keepInside();
    void placementStaysOnScreen_data();
    void placementStaysOnScreen();
    void initialFocus_data();
    void initialFocus();
    void closing_data();
    void closing();
    void silentKeysAnswered_data();
    void silentKeysAnswered();
    void minimisedAlone_data();
    void minimisedAlone();
    void helpLines_data();
    void helpLines();
    void helpListFreshEachOpening();
    void helpListScrollsOnlyVertically();
    void helpFirstLineUntintedWhileNothingSelected();
    void gameOverText();
    void aboutTitles();
    void aboutIconShowsCreditWhileHeld();
};

// The sizes are those of the client area in pixels, without a title bar. Eaten and GameOver are
// frameless; Help and About have a frame.
void TestDialogs::window_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("frameless");
    QTest::newRow("eaten") << Kind::Eaten << "VorGnam" << QString::fromUtf8(texts::eatenCaption)
                           << QSize(261, 265) << true;
    QTest::newRow("game over") << Kind::GameOver << "vorFG"
                               << QString::fromUtf8(texts::gameOverCaption) << QSize(340, 78)
                               << true;
    QTest::newRow("help") << Kind::Help << "VorAiuto" << QString::fromUtf8(texts::helpCaption)
                          << QSize(370, 263) << false;
    QTest::newRow("about") << Kind::About << "QMInfo" << QString::fromUtf8(texts::aboutCaption)
                           << QSize(337, 143) << false;
}

// Besides the names and texts, this pins down that the user can't resize any of the windows and
// that only the framed ones offer a way to close from the title bar.
void TestDialogs::window() {
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, frameless);
    auto dialog = makeDialog(kind);
    QCOMPARE(dialog->objectName(), name);
    QCOMPARE(dialog->windowTitle(), caption);
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->size(), client);
    // Minimum and maximum both equal to the size is what makes the window fixed; either one alone
    // would still let it grow or shrink.
    QCOMPARE(dialog->minimumSize(), client);
    QCOMPARE(dialog->maximumSize(), client);
    const Qt::WindowFlags flags = dialog->windowFlags();
    QCOMPARE(flags.testFlag(Qt::FramelessWindowHint), frameless);
    // The button hints describe a title bar, so they are checked only where there is one. Close
    // and the system menu have to be there; minimise and maximise must not be.
    if (!frameless) {
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }
}

// Geometry is in pixels relative to the parent. The caption counts only for push buttons and
// labels; for the list it is a placeholder that controls() doesn't compare. Captions are those of
// a newly built dialog, before setText() or setTitles().
void TestDialogs::controls_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("VorGnam Command1") << Kind::Eaten << "Command1" << QRect(100, 236, 61, 21)
                                      << QString::fromUtf8(texts::okCaption);
    QTest::newRow("vorFG lblFineGioco")
        << Kind::GameOver << "lblFineGioco" << QRect(12, 12, 317, 17) << "";
    QTest::newRow("vorFG Command1") << Kind::GameOver << "Command1" << QRect(128, 44, 85, 21)
                                    << QString::fromUtf8(texts::okCaption);
    QTest::newRow("VorAiuto lisAiuto") << Kind::Help << "lisAiuto" << QRect(24, 24, 321, 184) << "";
    QTest::newRow("VorAiuto btnOK")
        << Kind::Help << "btnOK" << QRect(144, 224, 81, 25) << QString::fromUtf8(texts::okCaption);
    QTest::newRow("QMInfo QMIcona") << Kind::About << "QMIcona" << QRect(16, 10, 32, 33) << "";
    QTest::newRow("QMInfo Titolo1") << Kind::About << "Titolo1" << QRect(56, 20, 225, 17) << "";
    QTest::newRow("QMInfo Titolo2") << Kind::About << "Titolo2" << QRect(88, 47, 169, 15) << "";
    // Unlike Titolo1 and Titolo2, which stay empty until setTitles(), this label has its text from
    // the moment the window is built.
    QTest::newRow("QMInfo Titolo3")
        << Kind::About << "Titolo3" << QRect(88, 75, 169, 15) << texts::maker;
    QTest::newRow("QMInfo btn_OK") << Kind::About << "btn_OK" << QRect(136, 103, 72, 24)
                                   << QString::fromUtf8(texts::okCaption);
    // The client area is 143 pixels high, so its last row is 142. Tops of 145 here and 144 in the
    // next row put both controls below the visible part, yet they still have to exist at these
    // places.
    QTest::newRow("QMInfo QMIcona1") << Kind::About << "QMIcona1" << QRect(56, 145, 33, 31) << "";
    QTest::newRow("QMInfo QMIcona2") << Kind::About << "QMIcona2" << QRect(16, 144, 33, 31) << "";
}

// One body serves every kind of control: the casts pick the checks that apply, and a control that
// is neither a button nor a label is checked for its geometry alone.
void TestDialogs::controls() {
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    auto dialog = makeDialog(kind);
    QWidget* widget = control(*dialog, name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(), geometry);
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), caption);
        // A push button in a QDialog is an auto-default button unless told otherwise, and Enter
        // would then press it. The closing() rows in which Enter leaves a dialog open depend on
        // this being off.
        QVERIFY(!button->autoDefault());
    }
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), caption);
}

// The expected fonts come from the same style functions the program uses, so the rows check which
// font a control gets, not which family those functions choose.
void TestDialogs::fonts_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QFont>("font");
    const QFont window = style::windowFont();
    QTest::newRow("VorGnam Command1") << Kind::Eaten << "Command1" << window;
    QTest::newRow("vorFG lblFineGioco") << Kind::GameOver << "lblFineGioco" << window;
    QTest::newRow("vorFG Command1") << Kind::GameOver << "Command1" << window;
    QTest::newRow("VorAiuto lisAiuto") << Kind::Help << "lisAiuto" << window;
    QTest::newRow("VorAiuto btnOK") << Kind::Help << "btnOK" << window;
    // The empty name selects the window itself, whose font applies to text painted straight onto
    // it rather than held in a label.
    QTest::newRow("QMInfo drawn text") << Kind::About << "" << style::systemFont();
    QTest::newRow("QMInfo Titolo1") << Kind::About << "Titolo1" << style::sansFont(9.75, true);
    QTest::newRow("QMInfo Titolo2")
        << Kind::About << "Titolo2" << style::sansFont(8.25, false, true);
    QTest::newRow("QMInfo Titolo3") << Kind::About << "Titolo3" << window;
    QTest::newRow("QMInfo btn_OK") << Kind::About << "btn_OK" << window;
}

void TestDialogs::fonts() {
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(QFont, font);
    auto dialog = makeDialog(kind);
    const QFont actual = control(*dialog, name)->font();
    // Four properties are compared rather than whole QFont objects, whose equality also takes in
    // details such as style hint and stretch that the table doesn't mean to fix.
    QCOMPARE(actual.family(), font.family());
    QCOMPARE(actual.pointSizeF(), font.pointSizeF());
    QCOMPARE(actual.bold(), font.bold());
    QCOMPARE(actual.italic(), font.italic());
}

// A widget without a cursor of its own reports its parent's. Titolo1 can thus get the forbidden
// cursor from the window, while the list, the icon and the buttons need an arrow set on them to
// differ from their background.
void TestDialogs::cursors_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Qt::CursorShape>("shape");
    QTest::newRow("VorAiuto background") << Kind::Help << "" << Qt::ForbiddenCursor;
    QTest::newRow("VorAiuto lisAiuto") << Kind::Help << "lisAiuto" << Qt::ArrowCursor;
    QTest::newRow("VorAiuto btnOK") << Kind::Help << "btnOK" << Qt::ArrowCursor;
    QTest::newRow("QMInfo background") << Kind::About << "" << Qt::ForbiddenCursor;
    QTest::newRow("QMInfo Titolo1") << Kind::About << "Titolo1" << Qt::ForbiddenCursor;
    QTest::newRow("QMInfo QMIcona") << Kind::About << "QMIcona" << Qt::ArrowCursor;
    QTest::newRow("QMInfo btn_OK") << Kind::About << "btn_OK" << Qt::ArrowCursor;
}

void TestDialogs::cursors() {
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(Qt::CursorShape, shape);
    auto dialog = makeDialog(kind);
    QCOMPARE(control(*dialog, name)->cursor().shape(), shape);
}

// Each point is in client coordinates and chosen to fall on one feature, so a shift of a single
// pixel in a border or picture can change the colour found there.
void TestDialogs::surface_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("colour");
    const QImage& eaten = pictures::image(Pic::Eaten);
    QTest::newRow("VorGnam picture's corner")
        << Kind::Eaten << QPoint(0, 0) << eaten.pixelColor(0, 0);
    // The window is 261 pixels wide, which makes 260 the last column; the picture has to reach it.
    QTest::newRow("VorGnam last column shown")
        << Kind::Eaten << QPoint(260, 100) << eaten.pixelColor(260, 100);
    QTest::newRow("VorGnam black strip") << Kind::Eaten << QPoint(20, 250) << QColor(Qt::black);
    QTest::newRow("vorFG background") << Kind::GameOver << QPoint(2, 2) << style::orangeRed;
    // The label's geometry starts at (12, 12), so this point is its corner pixel and shows the
    // border. The next row's (14, 14) is two pixels further in, past the border, and shows the
    // face.
    QTest::newRow("vorFG label border") << Kind::GameOver << QPoint(12, 12) << QColor(Qt::black);
    QTest::newRow("vorFG label face") << Kind::GameOver << QPoint(14, 14) << style::grey;
    QTest::newRow("VorAiuto background") << Kind::Help << QPoint(2, 2) << style::teal;
    // Column 24 is the list's left edge. In the row below, 144 is likewise the left edge of btnOK,
    // and y = 230 lies within its rows 224 to 248.
    QTest::newRow("VorAiuto list border") << Kind::Help << QPoint(24, 100) << QColor(Qt::black);
    QTest::newRow("VorAiuto button border") << Kind::Help << QPoint(144, 230) << QColor(Qt::black);
    QTest::newRow("QMInfo background") << Kind::About << QPoint(2, 2) << style::grey;
    // The icon starts at y = 10 and is 33 high, so its bottom row is 10 + 33 - 1 = 42. A picture
    // cut to 32 rows would show the grey background here instead.
    QTest::newRow("QMInfo icon's bottom row") << Kind::About << QPoint(30, 42) << QColor(64, 64, 0);
}

void TestDialogs::surface() {
    QFETCH(Kind, kind);
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);
    auto dialog = makeDialog(kind);
    // grab() renders the widget and its children without a window on screen, so there is nothing
    // to wait for and no other window can cover the pixel.
    QCOMPARE(dialog->grab().toImage().pixelColor(point), colour);
}

// Positions are in the units that ui::px() takes, not in pixels; placement() converts them.
void TestDialogs::placement_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QPoint>("stated");
    QTest::newRow("eaten") << Kind::Eaten << QPoint(2835, 1365);
    QTest::newRow("game over") << Kind::GameOver << QPoint(2205, 2280);
    QTest::newRow("help") << Kind::Help << QPoint(1980, 1875);
    QTest::newRow("about") << Kind::About << QPoint(2325, 2175);
}

// Two rules are checked: with a main window the dialog is placed relative to that window's client
// area, and without one it goes to the stated position itself.
void TestDialogs::placement() {
    QFETCH(Kind, kind);
    QFETCH(QPoint, stated);
    // A main window whose client area lies below a menu bar, away from the stated place.
    QMainWindow main;
    main.menuBar()->addMenu(QString::fromUtf8(texts::gameMenuCaption));
    auto* client = new QWidget;
    client->setFixedSize(480, 360);
    main.setCentralWidget(client);
    main.move(140, 90);
    // The main window has to be on screen before the dialog is made and before anything is
    // measured, because its final global position is known only then.
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The subtraction comes before the conversion. For Eaten the differences are 2835 - 1530 =
    // 1305 and 1365 - 825 = 540, and these are what ui::px() turns into pixels.
    const QPoint offset(ui::px(stated.x() - 1530), ui::px(stated.y() - 825));

    auto dialog = makeDialog(kind, &main);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Mapping (0, 0) gives the corner of the client area on both sides, so neither the dialog's
    // title bar nor the main window's menu bar enters into the comparison. Comparing pos() would
    // include the frames.
    QCOMPARE(dialog->mapToGlobal(QPoint(0, 0)), client->mapToGlobal(QPoint(0, 0)) + offset);
    dialog.reset();

    auto alone = makeDialog(kind);
    // This dialog is never shown: its place has to be set by the time makeDialog() returns.
    QCOMPARE(alone->geometry().topLeft(), QPoint(ui::px(stated.x()), ui::px(stated.y())));
}

// The rule is that a window keeps its size and moves no further than needed, each axis on its own.
// Where it can't fit, its left or top edge wins, so that the start of the window stays reachable.
void TestDialogs::keepInside_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("result");
    const QRect screen(0, 0, 800, 600);
    QTest::newRow("inside, left alone")
        << screen << QRect(100, 50, 300, 200) << QRect(100, 50, 300, 200);
    QTest::newRow("touching every edge")
        << screen << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    // The window would end at 700 + 300 = 1000, past 800, so it moves left to 800 - 300 = 500. Its
    // y stays 50, as nothing is wrong on that axis.
    QTest::newRow("past the right edge")
        << screen << QRect(700, 50, 300, 200) << QRect(500, 50, 300, 200);
    QTest::newRow("past the bottom edge")
        << screen << QRect(100, 500, 300, 200) << QRect(100, 400, 300, 200);
    QTest::newRow("past the bottom-right corner")
        << screen << QRect(790, 590, 300, 200) << QRect(500, 400, 300, 200);
    QTest::newRow("above and left of it")
        << screen << QRect(-50, -20, 300, 200) << QRect(0, 0, 300, 200);
    // Both axes are corrected in opposite directions: x falls from 2000 to 500, flush with the
    // right edge, and y rises from -900 to 0.
    QTest::newRow("wholly off it")
        << screen << QRect(2000, -900, 300, 200) << QRect(500, 0, 300, 200);
    // Flush with the right edge, the window would start at 800 - 900 = -100. The left edge takes
    // precedence and x becomes 0.
    QTest::newRow("too wide: left edge on it")
        << screen << QRect(100, 50, 900, 200) << QRect(0, 50, 900, 200);
    QTest::newRow("too tall: top edge on it")
        << screen << QRect(100, 300, 300, 700) << QRect(100, 0, 300, 700);
    QTest::newRow("too large: top-left corner on it")
        << screen << QRect(-30, 400, 1000, 800) << QRect(0, 0, 1000, 800);
    // An available area that does not start at the origin: a panel on the left and above.
    const QRect panels(48, 32, 752, 568);
    // This area ends at 800 and 600 like the first one but starts at (48, 32), which catches a
    // correction that uses 0 as the lower limit.
    QTest::newRow("beside a panel") << panels << QRect(10, 10, 300, 200) << QRect(48, 32, 300, 200);
    QTest::newRow("too large beside a panel")
        << panels << QRect(200, 100, 886, 778) << QRect(48, 32, 886, 778);
    // The screen runs from 1920 to 3200 across, so x becomes 3200 - 300 = 2900, and y becomes 1024
    // - 200 = 824. A rule that used the width 1280 alone, without the origin, would fail here.
    QTest::newRow("on a second screen")
        << QRect(1920, 0, 1280, 1024) << QRect(3100, 900, 300, 200) << QRect(2900, 824, 300, 200);
}

void TestDialogs::keepInside() {
    QFETCH(QRect, available);
    QFETCH(QRect, window);
    QFETCH(QRect, result);
    QCOMPARE(ui::keepInside(available, window), result);
}

void TestDialogs::placementStaysOnScreen_data() {
    QTest::addColumn<Kind>("kind");
    QTest::newRow("eaten") << Kind::Eaten;
    QTest::newRow("game over") << Kind::GameOver;
    QTest::newRow("help") << Kind::Help;
    QTest::newRow("about") << Kind::About;
}

// Tests on real windows what keepInside() does on bare rectangles, with the frame included. The
// available area has to be large enough for the dialog, or it couldn't be contained at all.
void TestDialogs::placementStaysOnScreen() {
    QFETCH(Kind, kind);
    // A main window pushed to the screen's bottom-right corner, so that every dialog's place
    // relative to it lies partly off the screen.
    QMainWindow main;
    auto* client = new QWidget;
    client->setFixedSize(480, 360);
    main.setCentralWidget(client);
    const QRect available = main.screen()->availableGeometry();
    main.move(available.bottomRight() - QPoint(200, 100));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    auto dialog = makeDialog(kind, &main);
    // Saved before showing, to prove later that the dialog was moved and not squeezed to fit.
    const QSize size = dialog->size();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(dialog->size(), size);
    // frameGeometry() takes in the title bar and borders, which are known only once the window is
    // on screen; hence the wait above. Checking geometry() would let a frame stick out unnoticed.
    QVERIFY2(available.contains(dialog->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2").arg(dialog->x()).arg(dialog->y())));
    // Only as far as it must: flush with the right and bottom edges.
    QCOMPARE(dialog->frameGeometry().bottomRight(), available.bottomRight());
}

// Where both names are the same, OK is the only stop in the dialog and Tab leads back to it. In
// Help and About, Tab has to go from the list or the icon to the button.
void TestDialogs::initialFocus_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("afterTab");
    QTest::newRow("eaten") << Kind::Eaten << "Command1"
                           << "Command1";
    QTest::newRow("game over") << Kind::GameOver << "Command1"
                               << "Command1";
    QTest::newRow("help") << Kind::Help << "lisAiuto"
                          << "btnOK";
    QTest::newRow("about") << Kind::About << "QMIcona"
                           << "btn_OK";
}

void TestDialogs::initialFocus() {
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(QString, afterTab);
    auto dialog = makeDialog(kind);
    dialog->show();
    // QApplication::focusWidget() belongs to the active window, so a dialog that is merely exposed
    // could still report no focus.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(QApplication::focusWidget(), control(*dialog, name));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control(*dialog, afterTab));
}

// The rows follow from which control has the focus at the start: OK in Eaten and GameOver, the
// list in Help, the icon in About. Eaten closes on any of the characters tried, GameOver only on
// Space, Alt+O or a click.
void TestDialogs::closing_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("closes");
    QTest::newRow("eaten click") << Kind::Eaten << Action::ClickOk << true;
    QTest::newRow("eaten Alt+O") << Kind::Eaten << Action::AltO << true;
    QTest::newRow("eaten space") << Kind::Eaten << Action::Space << true;
    QTest::newRow("eaten letter") << Kind::Eaten << Action::Letter << true;
    QTest::newRow("eaten Escape, a character") << Kind::Eaten << Action::Escape << true;
    // Both frameless dialogs have to refuse a close request from outside, whereas Help and About
    // accept it because their title bar offers the button.
    QTest::newRow("eaten close request") << Kind::Eaten << Action::CloseRequest << false;
    QTest::newRow("game over click") << Kind::GameOver << Action::ClickOk << true;
    QTest::newRow("game over Alt+O") << Kind::GameOver << Action::AltO << true;
    QTest::newRow("game over space") << Kind::GameOver << Action::Space << true;
    QTest::newRow("game over letter") << Kind::GameOver << Action::Letter << false;
    QTest::newRow("game over Escape") << Kind::GameOver << Action::Escape << false;
    QTest::newRow("game over Enter") << Kind::GameOver << Action::Enter << false;
    QTest::newRow("game over close request") << Kind::GameOver << Action::CloseRequest << false;
    QTest::newRow("help click") << Kind::Help << Action::ClickOk << true;
    QTest::newRow("help Alt+O") << Kind::Help << Action::AltO << true;
    QTest::newRow("help close button") << Kind::Help << Action::CloseRequest << true;
    QTest::newRow("help letter in the list") << Kind::Help << Action::Letter << false;
    QTest::newRow("help Enter in the list") << Kind::Help << Action::Enter << false;
    // QDialog closes itself on Escape by default, so this row, like those of GameOver and About,
    // holds only if the dialog keeps the key from that handling.
    QTest::newRow("help Escape") << Kind::Help << Action::Escape << false;
    QTest::newRow("about click") << Kind::About << Action::ClickOk << true;
    QTest::newRow("about Alt+O") << Kind::About << Action::AltO << true;
    QTest::newRow("about close button") << Kind::About << Action::CloseRequest << true;
    QTest::newRow("about letter on the icon") << Kind::About << Action::Letter << false;
    QTest::newRow("about Enter on the icon") << Kind::About << Action::Enter << false;
    QTest::newRow("about Escape on the icon") << Kind::About << Action::Escape << false;
    // The counterpart of the letter row above: the same key closes the window once Tab has moved
    // the focus from the icon to OK.
    QTest::newRow("about Tab, then a letter on OK") << Kind::About << Action::TabThenLetter << true;
}

void TestDialogs::closing() {
    QFETCH(Kind, kind);
    QFETCH(Action, action);
    QFETCH(bool, closes);
    // The main window is declared first and so outlives the dialog, which is made with a pointer
    // to it.
    QMainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    auto dialog = makeDialog(kind, &main);
    QCOMPARE(actionCloses(*dialog, action), closes);
}

void TestDialogs::silentKeysAnswered_data() {
    // A key that does nothing says how the window closes, while a screen reader listens; a
    // key that does something, and any key without one, says nothing.
    QTest::addColumn<bool>("listening");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("answered");
    QTest::newRow("eaten, an arrow on OK") << true << Kind::Eaten << Action::Down << true;
    // OK is the only stop in this dialog, so Tab leaves the focus where it was and counts as a key
    // that did nothing. In Help and About the same key moves the focus and stays unanswered.
    QTest::newRow("eaten, Tab with nowhere to go") << true << Kind::Eaten << Action::Tab << true;
    QTest::newRow("eaten, a letter closes") << true << Kind::Eaten << Action::Letter << false;
    QTest::newRow("game over, a letter") << true << Kind::GameOver << Action::Letter << true;
    QTest::newRow("game over, Escape") << true << Kind::GameOver << Action::Escape << true;
    QTest::newRow("game over, Enter") << true << Kind::GameOver << Action::Enter << true;
    QTest::newRow("game over, Tab with nowhere to go")
        << true << Kind::GameOver << Action::Tab << true;
    QTest::newRow("game over, Space closes") << true << Kind::GameOver << Action::Space << false;
    QTest::newRow("help, Escape") << true << Kind::Help << Action::Escape << true;
    QTest::newRow("help, Enter in the list") << true << Kind::Help << Action::Enter << true;
    // Down changes the current line of the list, so it counts as a key that works; on Eaten's OK
    // button the same key has nothing to move and is answered.
    QTest::newRow("help, an arrow moves in the list")
        << true << Kind::Help << Action::Down << false;
    QTest::newRow("help, Tab moves on") << true << Kind::Help << Action::Tab << false;
    QTest::newRow("about, a letter on the icon") << true << Kind::About << Action::Letter << true;
    QTest::newRow("about, Space on the icon") << true << Kind::About << Action::Space << true;
    QTest::newRow("about, Escape on the icon") << true << Kind::About << Action::Escape << true;
    QTest::newRow("about, Tab moves on") << true << Kind::About << Action::Tab << false;
    // The last two rows repeat keys that are answered above but with nobody listening, which shows
    // that the reply depends on the listener and not just on the key.
    QTest::newRow("unheard, game over, a letter")
        << false << Kind::GameOver << Action::Letter << false;
    QTest::newRow("unheard, help, Escape") << false << Kind::Help << Action::Escape << false;
}

void TestDialogs::silentKeysAnswered() {
    QFETCH(bool, listening);
    QFETCH(Kind, kind);
    QFETCH(Action, action);
    QFETCH(bool, answered);
    // Two separate switches: Qt's own accessibility support and the program's record of a
    // listening screen reader. Both are set before the dialog is made and handles any key.
    QAccessible::setActive(listening);
    // As the accessibility bus would say a screen reader listens.
    desktop::ScreenReaders::instance().setListening(listening);
    QMainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    auto dialog = makeDialog(kind, &main);
    // The result isn't needed, since rows of both outcomes occur here. What counts is that exec()
    // has returned and the dialog object still exists, so its children can be searched.
    actionCloses(*dialog, action);
    // Both settings are global to the process, so they are switched off again for the tests that
    // follow.
    QAccessible::setActive(false);
    desktop::ScreenReaders::instance().setListening(false);
    // A spoken message leaves a Notice under the dialog with its words as the accessible name.
    // Comparing the whole list also catches a message given twice or one with other words, which a
    // mere search for the text would miss.
    QStringList said;
    for (const ui::Notice* notice : dialog->findChildren<ui::Notice*>())
        said.append(notice->accessibleName());
    QCOMPARE(said, answered ? QStringList{QString::fromUtf8(texts::closesByOk)} : QStringList{});
}

void TestDialogs::minimisedAlone_data() {
    QTest::addColumn<Kind>("kind");
    QTest::newRow("eaten") << Kind::Eaten;
    QTest::newRow("game over") << Kind::GameOver;
    QTest::newRow("help") << Kind::Help;
    QTest::newRow("about") << Kind::About;
}

// A window manager that minimises a modal dialog alone would leave the game on screen, deaf: the
// main window goes with it, and when the player brings the main window back, the dialog comes
// back too, active. (The desktops at hand minimise the pair themselves, or refuse; the window
// states here are the ones Qt reports from a window manager that minimises the dialog alone.)
void TestDialogs::minimisedAlone() {
    QFETCH(Kind, kind);
    QMainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    auto dialog = makeDialog(kind, &main);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

    // Only the minimised bit is added and the other state bits stay as they are; further down it
    // is removed the same way.
    dialog->setWindowState(dialog->windowState() | Qt::WindowMinimized);
    // Window states change through events, so the check is repeated for a while instead of being
    // made once.
    QTRY_VERIFY2(main.isMinimized(), "the game stayed on screen without its dialog");
    // A minimised window still counts as visible. This makes sure that minimising the main window
    // didn't hide or end the dialog, which would leave nothing to bring back.
    QVERIFY(dialog->isVisible());

    main.setWindowState(main.windowState() & ~Qt::WindowMinimized);
    QTRY_VERIFY2(!dialog->isMinimized(), "the dialog stayed minimised");
    QVERIFY(!main.isMinimized());
    // Activity is checked last and separately: a dialog that is restored but inactive would still
    // block the main window without receiving the keys.
    QTRY_VERIFY2(dialog->isActiveWindow(), "the dialog came back inactive");
}

// Lines are numbered from 1, as a reader counts them. The table picks lines whose wording is fixed
// here; helpListFreshEachOpening() covers the rest by checking only whether they are empty.
void TestDialogs::helpLines_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    // The underscores are counted exactly: a rule of 53 or 55 characters fails.
    const QString rule(54, QLatin1Char('_'));
    QTest::newRow("1 title") << 1 << "VORRAKS for Windows 95";
    QTest::newRow("2 release") << 2 << "Release 1.0";
    QTest::newRow("5 empty") << 5 << "";
    QTest::newRow("8 empty") << 8 << "";
    QTest::newRow("19 rule") << 19 << rule;
    QTest::newRow("20 empty") << 20 << "";
    QTest::newRow("21") << 21 << "VORRAKS is a challenge to death.";
    QTest::newRow("22") << 22 << "You must lead the explorers to the opposite";
    QTest::newRow("23") << 23 << "bank of the Potutu river, with vorraks!";
    QTest::newRow("24") << 24 << "Vorraks eats explorers if vorraks are";
    QTest::newRow("25") << 25 << "superiority in numbers!!!";
    QTest::newRow("26 rule") << 26 << rule;
    QTest::newRow("27 empty") << 27 << "";
}

void TestDialogs::helpLines() {
    QFETCH(int, line);
    QFETCH(QString, text);
    HelpWindow help;
    auto* list = help.findChild<QListWidget*>(QStringLiteral("lisAiuto"));
    QCOMPARE(list->count(), 33);
    QCOMPARE(list->item(line - 1)->text(), text);
}

// Two windows in a row show that filling the list doesn't build on the one before: lines gathered
// in something shared would give 66 the second time. Nor may a selection carry over.
void TestDialogs::helpListFreshEachOpening() {
    const QStringList empty{QString()};
    for (int opening = 1; opening <= 2; ++opening) {
        HelpWindow help;
        auto* list = help.findChild<QListWidget*>(QStringLiteral("lisAiuto"));
        QCOMPARE(list->count(), 33);
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        // Sorting would rearrange the lines alphabetically and move the empty ones together, so
        // the text would no longer read in order.
        QVERIFY(!list->isSortingEnabled());
        // Only lines 5, 8, 20 and 27 are empty; the maker's lines all say something.
        for (int row = 0; row < list->count(); ++row) {
            const bool emptyLine = row == 4 || row == 7 || row == 19 || row == 26;
            QVERIFY2(list->item(row)->text().isEmpty() == emptyLine,
                     qPrintable(QString::number(row + 1)));
        }
    }
}

void TestDialogs::helpListScrollsOnlyVertically() {
    HelpWindow help;
    // Scroll bars count as visible only in a shown window, and their range is settled by the
    // layout that showing brings about.
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    auto* list = help.findChild<QListWidget*>(QStringLiteral("lisAiuto"));
    QVERIFY(list->verticalScrollBar()->isVisible());
    // A maximum above 0 means that the 33 lines don't all fit, so the bar is needed and not merely
    // drawn.
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // A line wider than the list is cut at its edge: no scroll bar, no "...".
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(list->textElideMode(), Qt::ElideNone);
}

void TestDialogs::helpFirstLineUntintedWhileNothingSelected() {
    HelpWindow help;
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    auto* list = help.findChild<QListWidget*>(QStringLiteral("lisAiuto"));
    // An item view that takes the focus makes its first row current without selecting it. That is
    // the state in question: the row must not look chosen while the selection is empty.
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QVERIFY(list->selectedItems().isEmpty());
    // The right end of the first line holds no text: it is the list's own white, as the right
    // end of the empty fifth line is.
    const QImage shown = list->viewport()->grab().toImage();
    for (const int row : {0, 4}) {
        const QRect line = list->visualRect(list->model()->index(row, 0));
        // With an empty rectangle the loops below would run over nothing and the test would pass
        // without looking at a single pixel.
        QVERIFY(line.height() > 0);
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x = line.right() - 40; x <= line.right(); ++x)
                QVERIFY2(shown.pixelColor(x, y) == QColor(Qt::white),
                         qPrintable(QStringLiteral("line %1 at (%2, %3): %4")
                                        .arg(row + 1)
                                        .arg(x)
                                        .arg(y)
                                        .arg(shown.pixelColor(x, y).name())));
    }
}

// The inner block ends the first dialog before the second is made, so an empty label in the second
// shows that the text belongs to one dialog and isn't remembered for the next.
void TestDialogs::gameOverText() {
    const QString text = texts::gameCompleted(13);
    {
        GameOverDialog dialog;
        dialog.setText(text);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblFineGioco"))->text(), text);
    }
    GameOverDialog next;
    QVERIFY(next.findChild<QLabel*>(QStringLiteral("lblFineGioco"))->text().isEmpty());
}

// Titolo1 and Titolo2 are empty when the window is built, so what is read here can only have come
// through setTitles(), in that order.
void TestDialogs::aboutTitles() {
    AboutWindow about;
    about.setTitles(QStringLiteral("Vorraks for Windows 95"),
                    QStringLiteral("Versione 1.00 - 1998"));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Titolo1"))->text(),
             QStringLiteral("Vorraks for Windows 95"));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Titolo2"))->text(),
             QStringLiteral("Versione 1.00 - 1998"));
    QCOMPARE(texts::credit.size(), 10);
}

// Press and release are sent separately, with a grab in between, because the credit is there only
// while the button is down. Each state is checked twice: by the picture the icon holds and by the
// coloured pixels in the window.
void TestDialogs::aboutIconShowsCreditWhileHeld() {
    AboutWindow about;
    about.setTitles(QStringLiteral("Vorraks for Windows 95"),
                    QStringLiteral("Versione 1.00 - 1998"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* icon = about.findChild<PictureBox*>(QStringLiteral("QMIcona"));
    const QRect iconRect = icon->geometry();
    QCOMPARE(icon->picture(), Pic::ButtonUp);
    // A check before the press: if the colour already appeared somewhere outside the icon, the
    // later finds would prove nothing.
    QVERIFY(cyanBox(about.grab().toImage(), iconRect).isNull());

    QTest::mousePress(icon, Qt::LeftButton);
    QCOMPARE(icon->picture(), Pic::ButtonDown);
    const QImage held = about.grab().toImage();
    const QRect first = cyanBox(held, iconRect);
    QVERIFY(!first.isNull());
    // The fifth line from the client area's top-left corner, at its left edge.
    const int line = QFontMetrics(style::systemFont()).lineSpacing();
    // The fifth line starts after four whole ones. With a line spacing of 15 it covers rows 60 to
    // 74, so the coloured box has to lie between those two, inclusive.
    QVERIFY2(first.top() >= 4 * line && first.bottom() < 5 * line,
             qPrintable(QStringLiteral("%1..%2").arg(first.top()).arg(first.bottom())));
    // A small margin rather than 0, since the first letter may leave a column or two free before
    // its first solid pixel.
    QVERIFY(first.left() <= 2);
    // No background of its own: the line's corner above the letters stays grey.
    QCOMPARE(held.pixelColor(0, 4 * line), style::grey);

    // The release has to undo both effects, the pressed picture and the drawn credit.
    QTest::mouseRelease(icon, Qt::LeftButton);
    QCOMPARE(icon->picture(), Pic::ButtonUp);
    QVERIFY(cyanBox(about.grab().toImage(), iconRect).isNull());

    QTest::mousePress(icon, Qt::RightButton);
    QCOMPARE(icon->picture(), Pic::ButtonDown);
    // The right button has to do the same as the left. Comparing with the first box also shows
    // that the credit comes back at the same place and size when it is drawn a second time.
    QCOMPARE(cyanBox(about.grab().toImage(), iconRect), first);
    QTest::mouseRelease(icon, Qt::RightButton);
    QVERIFY(cyanBox(about.grab().toImage(), iconRect).isNull());
}

// Supplies main() with the QApplication that widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header, and its generated
// code has to see the class definition.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
