// A picture box as it paints: with no thread but the program's own, its picture in the form the
// screen takes is the stored picture pixel for pixel, and a box asked to paint only a part
// paints that part exactly as the whole.

#include "picturebox.h"
#include "pictures.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRegion>
#include <QtTest>

Q_DECLARE_METATYPE(Pic)

namespace {

// A colour no picture holds, left wherever a paint did not reach.
const QColor untouched(1, 2, 3);

QImage painted(PictureBox& box, const QRegion& exposed) {
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(untouched);
    // The part lands where it belongs in the box, not at the corner.
    box.render(&image, exposed.boundingRect().topLeft(), exposed, QWidget::RenderFlags());
    return image;
}

int threads() {
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

// The scene's box as the window has it: bordered, on white, a little larger than its picture.
void makeScene(PictureBox& box) {
    box.setPicture(Pic::Scenery);
    box.setBordered(true);
    box.setBackground(Qt::white);
    box.resize(pictures::image(Pic::Scenery).size() + QSize(5, 5));
}

QString where(const QPoint& p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

} // namespace

class TestPictureBox : public QObject {
    Q_OBJECT

private slots:
    // First, before anything else here has painted.
    void sceneAroundItsPiecesStartsNoThread();
    void pixmapIsTheImage_data();
    void pixmapIsTheImage();
    void partPaintsAsTheWhole_data();
    void partPaintsAsTheWhole();
};

void TestPictureBox::sceneAroundItsPiecesStartsNoThread() {
    // Shown on the screen with its pieces over it, the scene paints all of itself but them: a
    // region of many rectangles, one of them below the pieces and 96 rows high or more.
    PictureBox scene;
    makeScene(scene);
    for (const QPoint at : {QPoint(20, 64), QPoint(100, 64), QPoint(180, 64), QPoint(260, 64)}) {
        auto* piece = new PictureBox(&scene);
        piece->setPicture(Pic::Vorrak);
        piece->setGeometry(QRect(at, QSize(32, 32)));
    }
    const int before = threads();
    scene.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene));
    scene.repaint();
    QCOMPARE(threads(), before);
}

void TestPictureBox::pixmapIsTheImage_data() {
    QTest::addColumn<Pic>("pic");
    for (const Pic pic : pictures::all)
        QTest::newRow(qPrintable(pictures::name(pic))) << pic;
}

void TestPictureBox::pixmapIsTheImage() {
    QFETCH(Pic, pic);
    const QImage stored = pictures::image(pic).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(pictures::pixmap(pic).toImage().convertToFormat(QImage::Format_ARGB32), stored);
}

void TestPictureBox::partPaintsAsTheWhole_data() {
    QTest::addColumn<Pic>("pic");
    QTest::addColumn<bool>("bordered");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRegion>("exposed");
    const QSize scene = pictures::image(Pic::Scenery).size() + QSize(5, 5);
    const auto sceneRow = [&](const char* name, const QRegion& exposed) {
        QTest::newRow(name) << Pic::Scenery << true << QColor(Qt::white) << scene << exposed;
    };
    sceneRow("scene whole", QRect(QPoint(0, 0), scene));
    sceneRow("scene inside", QRect(100, 50, 32, 32));
    sceneRow("scene across the top border", QRect(10, 0, 40, 5));
    sceneRow("scene corner pixel", QRect(0, 0, 1, 1));
    sceneRow("scene past the picture's right edge", QRect(scene.width() - 9, 20, 9, 10));
    sceneRow("scene below the picture", QRect(30, scene.height() - 3, 20, 3));
    sceneRow("scene around a piece", QRegion(0, 40, 160, 80) - QRect(20, 64, 32, 32));
    // A figure with see-through parts over black, and an opaque hull piece.
    const auto pieceRow = [](const char* name, Pic pic, const QRect& exposed) {
        QTest::newRow(name) << pic << false << QColor(Qt::black) << QSize(32, 32)
                            << QRegion(exposed);
    };
    pieceRow("Vorrak whole", Pic::Vorrak, QRect(0, 0, 32, 32));
    pieceRow("Vorrak left half", Pic::Vorrak, QRect(0, 0, 16, 32));
    pieceRow("Vorrak strip", Pic::Vorrak, QRect(3, 10, 20, 4));
    pieceRow("hull right strip", Pic::HullLeft, QRect(28, 0, 4, 32));
}

void TestPictureBox::partPaintsAsTheWhole() {
    QFETCH(Pic, pic);
    QFETCH(bool, bordered);
    QFETCH(QColor, background);
    QFETCH(QSize, size);
    QFETCH(QRegion, exposed);
    PictureBox box;
    box.setPicture(pic);
    box.setBordered(bordered);
    box.setBackground(background);
    box.resize(size);

    const QImage whole = painted(box, QRegion(box.rect()));
    const QImage part = painted(box, exposed);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QPoint p(x, y);
            const QColor want = exposed.contains(p) ? whole.pixelColor(p) : untouched;
            if (part.pixelColor(p) != want)
                QFAIL(qPrintable(QStringLiteral("%1 is %2, not %3")
                                     .arg(where(p), part.pixelColor(p).name(), want.name())));
        }
    }
    // The whole is the picture inside the border, over the background.
    const int inset = bordered ? 1 : 0;
    const QImage source = pictures::image(pic).convertToFormat(QImage::Format_ARGB32);
    for (const QPoint p : {QPoint(0, 0), QPoint(5, 7), QPoint(source.width() - 1, 0)}) {
        const QColor pixel = source.pixelColor(p);
        QCOMPARE(whole.pixelColor(p + QPoint(inset, inset)),
                 pixel.alpha() == 0 ? background : pixel);
    }
    if (bordered)
        QCOMPARE(whole.pixelColor(0, 0), QColor(Qt::black));
}

QTEST_MAIN(TestPictureBox)
#include "test_picturebox.moc"
