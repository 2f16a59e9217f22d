// At a device pixel ratio of 2 the window doubles and every picture pixel becomes a sharp
// 2 x 2 block: the pixel art is scaled nearest-neighbour, never smoothed.

#include "mainwindow.h"
#include "picturebox.h"
#include "pictures.h"

#include <QtTest>

class TestHiDpi : public QObject {
    Q_OBJECT
private slots:
    void windowDoubles();
    void picturesStaySharp_data();
    void picturesStaySharp();

private:
    MainWindow* window = nullptr;
    QImage shot;

private slots:
    void initTestCase() {
        window = new MainWindow;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        shot = window->centralWidget()->grab().toImage();
    }
    void cleanupTestCase() { delete window; }
};

void TestHiDpi::windowDoubles() {
    QCOMPARE(window->devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), QSize(886, 734));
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
    const QPoint origin = picture->mapTo(window->centralWidget(), QPoint(0, 0)) * 2;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QColor pixel = source.pixelColor(x, y);
            // Transparent pixels show the box's black background.
            const QColor expected = pixel.alpha() == 0 ? QColor(Qt::black) : pixel;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const QColor seen = shot.pixelColor(origin + QPoint(2 * x + dx, 2 * y + dy));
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

int main(int argc, char* argv[]) {
    MainWindow::setUpScaling();
    QApplication app(argc, argv);
    MainWindow::setUpApplication(app);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
