// At a device pixel ratio of r (a whole number, VORRAKS_EXPECTED_RATIO) the window grows r times
// and every picture pixel becomes a sharp r x r block: the pixel art is scaled nearest-neighbour,
// never smoothed. The window opens wholly on the screen wherever it fits there.

#include "aboutwindow.h"
#include "application.h"
#include "eatendialog.h"
#include "gameoverdialog.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "picturebox.h"
#include "pictures.h"
#include "twips.h"

#include <QFontInfo>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

// Checks one shown main window, its picture boxes, its place on the screen and its fonts against
// the scale the run is expected to have. QtTest calls initTestCase before the tests and
// cleanupTestCase after them, so the tests share the window, the ratio and a single grab of the
// client area. The grab is in device pixels while widget geometry is in logical ones, so positions
// are multiplied by the ratio before the shot is read. The scale itself comes from the
// environment, which main completes before the application object exists.
class TestHiDpi : public QObject {
    Q_OBJECT
private slots:
    void windowScales();
    void picturesStaySharp_data();
    void picturesStaySharp();
    void windowOnScreen();
    void textOnTheScale();

private:
    MainWindow* window = nullptr;
    QImage shot;
    int ratio = 0;

private slots:
    void initTestCase() {
        // Gives 0 when the variable is unset or not a number, which the next check refuses; with a
        // ratio of 0 the block loops in picturesStaySharp would compare nothing and pass.
        ratio = qEnvironmentVariableIntValue("VORRAKS_EXPECTED_RATIO");
        QVERIFY2(ratio >= 1, "VORRAKS_EXPECTED_RATIO names the ratio the test expects");
        window = new MainWindow;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Taken once, after the window is exposed. picturesStaySharp asks each box for its picture
        // later, so a test that changes a picture in between must take a new shot.
        shot = window->centralWidget()->grab().toImage();
    }
    // The window has no parent to delete it. If the ratio check ended the set-up early, the
    // pointer is still null and the delete does nothing.
    void cleanupTestCase() { delete window; }
};

void TestHiDpi::windowScales() {
    QCOMPARE(window->devicePixelRatio(), qreal(ratio));
    QCOMPARE(shot.size(), QSize(443, 367) * ratio);
}

void TestHiDpi::picturesStaySharp_data() {
    QTest::addColumn<QString>("box");
    for (const char* name : {"S(0)", "S(3)", "Barca(0)", "Barca(3)", "R(0)", "F(2)"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestHiDpi::picturesStaySharp() {
    QFETCH(QString, box);
    auto* picture = window->findChild<PictureBox*>(box);
    QVERIFY(picture);
    const QImage source =
        pictures::image(picture->picture()).convertToFormat(QImage::Format_ARGB32);
    // The box's corner in the shot: mapTo answers in logical pixels, so at ratio 2 a box at (10,
    // 20) starts at (20, 40).
    const QPoint origin = picture->mapTo(window->centralWidget(), QPoint(0, 0)) * ratio;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QColor pixel = source.pixelColor(x, y);
            // Transparent pixels show the box's black background.
            const QColor expected = pixel.alpha() == 0 ? QColor(Qt::black) : pixel;
            // Source pixel (3, 5) at ratio 2 covers (6, 10) to (7, 11) from the origin, and all
            // four must equal it exactly; a blended edge fails at its first pixel.
            for (int dy = 0; dy < ratio; ++dy) {
                for (int dx = 0; dx < ratio; ++dx) {
                    const QColor seen =
                        shot.pixelColor(origin + QPoint(ratio * x + dx, ratio * y + dy));
                    if (seen != expected)
                        QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) block (%3, %4): %5, not %6")
                                             .arg(x)
                                             .arg(y)
                                             .arg(dx)
                                             .arg(dy)
                                             .arg(seen.name(), expected.name())));
                }
            }
        }
    }
}

void TestHiDpi::windowOnScreen() {
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QPoint client = window->centralWidget()->mapToGlobal(QPoint(0, 0));
    // The place the layout asks for is that of the client area's corner, not the frame's.
    const QPoint asked(ui::px(ui::mainClientOnScreen.x()), ui::px(ui::mainClientOnScreen.y()));
    const QString where = QStringLiteral("window %1,%2 %3x%4 on %5x%6")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(available.width())
                              .arg(available.height());
    // Moves the frame by the distance the client area is from its asked place, to see whether the
    // whole window would fit there. If so, it must be exactly there; if not, but the screen is big
    // enough, it must lie wholly inside; if it is too big, its top left corner must still be on
    // the screen.
    if (available.contains(frame.translated(asked - client)))
        QVERIFY2(client == asked, qPrintable(where));
    else if (frame.width() <= available.width() && frame.height() <= available.height())
        QVERIFY2(available.contains(frame), qPrintable(where));
    else
        QVERIFY2(available.contains(frame.topLeft()), qPrintable(where));
}

// Whatever DPI the screen has, text is drawn at the whole scale: every font of the main window and
// of each dialog has the size it has at 96 DPI, the layout's, in the window's own pixels, which
// the scale enlarges.
void TestHiDpi::textOnTheScale() {
    // Serves only as a paint device of known DPI: 3780 dots per metre x 0.0254 is 96.01, so 96.
    QImage at96(1, 1, QImage::Format_RGB32);
    at96.setDotsPerMeterX(3780);
    at96.setDotsPerMeterY(3780);
    // Made before findChildren, which finds them as children of the window. Being locals, they are
    // destroyed on return, ahead of the window.
    const HelpWindow help(window);
    const AboutWindow about(window);
    const EatenDialog eaten(window);
    const GameOverDialog gameOver(window);
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren leaves out the widget it is called on.
    widgets.append(window);
    QVERIFY(widgets.contains(window->menuBar()) && widgets.contains(&help) &&
            widgets.contains(&about) && widgets.contains(&eaten) && widgets.contains(&gameOver));
    for (const QWidget* widget : std::as_const(widgets)) {
        const int seen = QFontInfo(widget->font()).pixelSize();
        // The same font resolved for the 96 DPI image, so a size in points that followed the
        // screen's DPI would differ from the one seen.
        const int at1 = QFontInfo(QFont(widget->font(), &at96)).pixelSize();
        QVERIFY2(seen == at1, qPrintable(QStringLiteral("%1 %2: %3 pixels, not %4")
                                             .arg(QLatin1String(widget->metaObject()->className()),
                                                  widget->objectName())
                                             .arg(seen)
                                             .arg(at1)));
    }
    // The window's own font, MS Sans Serif's 8.25 points, is 11 pixels at 96 DPI.
    QCOMPARE(QFontInfo(window->centralWidget()->font()).pixelSize(), 11);
}

int main(int argc, char* argv[]) {
    // Lets a run pass the factors with commas, so "2,1" becomes "2;1", the separator Qt expects.
    // This has to come before QApplication, which reads the variable as it starts.
    if (qEnvironmentVariableIsSet("VORRAKS_SCREEN_FACTORS"))
        qputenv("QT_SCREEN_SCALE_FACTORS", qgetenv("VORRAKS_SCREEN_FACTORS").replace(',', ';'));
    qunsetenv("VORRAKS_SCREEN_FACTORS");
    ui::prepareApplication(argc, argv);
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
