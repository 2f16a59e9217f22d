// The pictures as the catalogue loads them: sizes, colours, see-through edges, the
// palette dot, and that the committed files are exactly what tools/drawpictures draws.

#include "pictures.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <vector>

// Holds the loaded pictures against fixed numbers, against one another and against files on disk.
// Before the first test a drawing tool fills a temporary folder; if it fails, its message is kept,
// and just the two tests that need the drawn files fail on it. A test with a _data partner runs
// once for each row, in most cases one row per picture. Pixel checks share a row-by-row search
// that returns the first offending pixel, so that a failure can name its place.
Q_DECLARE_METATYPE(Pic)

namespace {

// The values from qRgb carry full alpha, so looking up a whole pixel here also turns away a partly
// see-through one of the right colour.
const QSet<QRgb> sixteen = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

QString where(int x, int y) {
    return QStringLiteral("at (%1, %2)").arg(x).arg(y);
}

// Only alpha 0 counts as clear; a half see-through pixel does not.
int clearPixels(const QImage& image) {
    int clear = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            clear += qAlpha(image.pixel(x, y)) == 0;
    return clear;
}

// The clear pixels that a flood from the picture's border through clear pixels reaches.
int clearFromBorder(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    // One flag per pixel, row after row: in a picture 32 wide, (5, 2) has index 2 * 32 + 5 = 69.
    std::vector<bool> seen(std::size_t(w) * h, false);
    std::vector<QPoint> todo;
    // Queues a pixel if it is inside the picture, new and clear. The bounds are tested first
    // because the index into seen would be wrong outside them. The flag is set on queuing, not on
    // taking out, so no pixel is queued twice, not even a corner, which both border loops visit.
    const auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || seen[std::size_t(y) * w + x] ||
            qAlpha(image.pixel(x, y)) != 0)
            return;
        seen[std::size_t(y) * w + x] = true;
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    int reached = 0;
    // Each clear pixel reached is taken out once, so the count compares directly with clearPixels.
    // Steps go to the four side neighbours; a clear pixel that touches the others only at a corner
    // is not reached and counts as a hole.
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        ++reached;
        visit(p.x() - 1, p.y());
        visit(p.x() + 1, p.y());
        visit(p.x(), p.y() - 1);
        visit(p.x(), p.y() + 1);
    }
    return reached;
}

// The first pixel, row by row, for which `test` holds.
template <typename Test> std::optional<QPoint> firstPixel(const QImage& image, Test test) {
    // The test gets coordinates rather than a colour, so a caller can look into two images at
    // once. A null image has no rows and gives nothing, the same answer as an image where no pixel
    // matches.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(x, y))
                return QPoint(x, y);
    return std::nullopt;
}

QString sourceDir() {
    // The environment wins over the path built in at compile time; unset and empty both fall back
    // to that path.
    const QByteArray fromCtest = qgetenv("VORRAKS_SOURCE_DIR");
    return fromCtest.isEmpty() ? QStringLiteral(SOURCE_DIR) : QString::fromLocal8Bit(fromCtest);
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void size_data();
    void size();
    void onlyTheSixteenColours_data();
    void onlyTheSixteenColours();
    void seeThroughOnlyAtTheEdges_data();
    void seeThroughOnlyAtTheEdges();
    void windowIconIsTheVorrakTrimmedAtTheBone();
    void rowerWearsTheVorraksFace();
    void rowersGroundShowsBesideTheFace();
    void rightHullIsTheLeftMirrored();
    void sceneEndsOnLand();

    void paletteDot();
    void paletteEntries_data();
    void paletteEntries();
    void paletteGreyRamp();

    void committedPictureIsTheDrawnOne_data();
    void committedPictureIsTheDrawnOne();
    void everyPlaceHoldsTheListedPictures_data();
    void everyPlaceHoldsTheListedPictures();

private:
    // Kept out of the private slots because Qt Test would otherwise run it as a test.
    void everyPicture();

    // The folder lives as long as the test object and is removed with it.
    QTemporaryDir drawn_;
    // Empty if the tool ran to a normal end with exit code 0.
    QString drawError_;
};

void TestPictures::initTestCase() {
    QVERIFY(drawn_.isValid());
    QProcess tool;
    tool.start(QStringLiteral(DRAWPICTURES), {drawn_.path()});
    // Waits up to two minutes. The exit status and code are looked at only once the process has
    // finished, and the fixed prefix keeps the error from being empty even if the tool printed
    // nothing.
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        drawError_ = QStringLiteral("drawpictures failed: ") + tool.errorString() +
                     QString::fromLocal8Bit(tool.readAllStandardError());
}

void TestPictures::everyPicture() {
    QTest::addColumn<Pic>("pic");
    for (const Pic pic : pictures::all)
        QTest::newRow(qPrintable(pictures::name(pic))) << pic;
}

void TestPictures::size_data() {
    QTest::addColumn<Pic>("pic");
    QTest::addColumn<QSize>("expected");
    for (const Pic pic : pictures::all) {
        // 32 by 32 holds unless a picture is named below, so a new picture of another size needs
        // its own branch.
        QSize expected(32, 32);
        if (pic == Pic::Scenery)
            expected = QSize(442, 268);
        else if (pic == Pic::Eaten)
            expected = QSize(264, 228);
        else if (pic == Pic::PaletteDot)
            expected = QSize(1, 1);
        QTest::newRow(qPrintable(pictures::name(pic))) << pic << expected;
    }
}

void TestPictures::size() {
    QFETCH(Pic, pic);
    QFETCH(QSize, expected);
    QCOMPARE(pictures::image(pic).size(), expected);
}

void TestPictures::onlyTheSixteenColours_data() {
    everyPicture();
}

void TestPictures::onlyTheSixteenColours() {
    QFETCH(Pic, pic);
    const QImage& image = pictures::image(pic);
    // A null image has no pixels, so without this check the search below would find nothing wrong
    // and pass.
    QVERIFY(!image.isNull());
    // Clear pixels are left out; every other one is opaque and one of the sixteen.
    const auto stray = firstPixel(image, [&image](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return qAlpha(pixel) != 0 && !sixteen.contains(pixel);
    });
    // The colour is written with its alpha, so a stray half see-through pixel can be told from an
    // opaque one.
    QString found;
    if (stray)
        found = QColor::fromRgba(image.pixel(*stray)).name(QColor::HexArgb) + QStringLiteral(" ") +
                where(stray->x(), stray->y());
    QVERIFY2(!stray, qPrintable(found));
}

void TestPictures::seeThroughOnlyAtTheEdges_data() {
    QTest::addColumn<Pic>("pic");
    QTest::addColumn<int>("clear");
    for (const Pic pic : pictures::all) {
        // Pictures not named below must have no clear pixel at all. The counts are exact, so
        // redrawing an outline means changing them here.
        int clear = 0;
        if (pic == Pic::WindowIcon)
            clear = 32;
        else if (pic == Pic::Vorrak)
            clear = 29;
        else if (pic == Pic::RowingVorrak)
            clear = 31;
        else if (pic == Pic::Explorer)
            clear = 76;
        QTest::newRow(qPrintable(pictures::name(pic))) << pic << clear;
    }
}

void TestPictures::seeThroughOnlyAtTheEdges() {
    QFETCH(Pic, pic);
    QFETCH(int, clear);
    const QImage& image = pictures::image(pic);
    // Both counts must meet the same number. If a picture with 29 clear pixels had one of them
    // enclosed, the first count would still be 29 but the flood would reach 28.
    QCOMPARE(clearPixels(image), clear);
    // No see-through holes inside a picture: every clear pixel joins the border.
    QCOMPARE(clearFromBorder(image), clear);
}

void TestPictures::windowIconIsTheVorrakTrimmedAtTheBone() {
    const QImage& icon = pictures::image(Pic::WindowIcon);
    const QImage& vorrak = pictures::image(Pic::Vorrak);
    // Equal sizes keep the shared coordinates below inside both pictures.
    QCOMPARE(icon.size(), vorrak.size());
    int changed = 0;
    int cleared = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (icon.pixel(x, y) == vorrak.pixel(x, y))
                continue;
            ++changed;
            cleared += qAlpha(icon.pixel(x, y)) == 0;
            // The bone's left end lies in the left quarter of the picture's upper half.
            QVERIFY2(x < 8 && y < 16, qPrintable(where(x, y)));
        }
    }
    // Three of the four changed pixels turn clear and one takes another colour. This fits the
    // counts in seeThroughOnlyAtTheEdges_data: 29 for the Vorrak and 29 + 3 = 32 for the icon.
    QCOMPARE(changed, 4);
    QCOMPARE(cleared, 3);
}

void TestPictures::rowerWearsTheVorraksFace() {
    // The very face of the Vorrak, moved left just enough for the letter to its right; only
    // its cyan ground and what leaves the picture or falls in a rounded corner differ.
    const QImage& vorrak = pictures::image(Pic::Vorrak);
    const QImage& rower = pictures::image(Pic::RowingVorrak);
    constexpr int shift = 4;
    constexpr int letterLeft = 24;
    int face = 0;
    for (int y = 0; y < vorrak.height(); ++y) {
        // Vorrak columns 4 to 27 land on rower columns 0 to 23, just short of the letter at 24.
        // Columns 0 to 3 would fall off the left edge.
        for (int x = shift; x < letterLeft + shift; ++x) {
            const QRgb pixel = vorrak.pixel(x, y);
            if (qAlpha(pixel) == 0 || pixel == qRgb(0, 255, 255) ||
                qAlpha(rower.pixel(x - shift, y)) == 0)
                continue;
            ++face;
            QVERIFY2(rower.pixel(x - shift, y) == pixel, qPrintable(where(x - shift, y)));
        }
    }
    // At most 24 * 32 = 768 pixels can be compared. Asking for more than 512 keeps the test from
    // passing because nearly all of them were skipped.
    QVERIFY(face > 32 * 32 / 2);
}

void TestPictures::rowersGroundShowsBesideTheFace() {
    // The chequers run the whole height on both sides of the face: down the left edge and down
    // the column just before the letter's white ring.
    const QImage& rower = pictures::image(Pic::RowingVorrak);
    constexpr int letterLeft = 24;
    // Columns 0 and 23. Clear pixels are let through for the rounded corners; any colour but red
    // and white means that the face has reached the column.
    for (const int x : {0, letterLeft - 1}) {
        for (int y = 0; y < rower.height(); ++y) {
            const QRgb pixel = rower.pixel(x, y);
            QVERIFY2(qAlpha(pixel) == 0 || pixel == qRgb(255, 0, 0) || pixel == qRgb(255, 255, 255),
                     qPrintable(where(x, y)));
        }
    }
}

void TestPictures::rightHullIsTheLeftMirrored() {
    // QImage equality needs equal formats, so both sides are brought to one before they are
    // compared.
    QCOMPARE(pictures::image(Pic::HullRight).convertToFormat(QImage::Format_ARGB32),
             pictures::image(Pic::HullLeft)
                 .mirrored(true, false)
                 .convertToFormat(QImage::Format_ARGB32));
}

void TestPictures::sceneEndsOnLand() {
    const QImage& scene = pictures::image(Pic::Scenery);
    const int last = scene.height() - 1;
    // The search walks the whole picture, but the test can hold only in the last row, 267 in a
    // scene 268 high.
    const auto water = firstPixel(
        scene, [&](int x, int y) { return y == last && scene.pixel(x, y) != qRgb(0, 128, 0); });
    QVERIFY2(!water, qPrintable(water ? where(water->x(), water->y()) : QString()));
}

void TestPictures::paletteDot() {
    const QImage& dot = pictures::image(Pic::PaletteDot);
    // The format comes first because pixelIndex has a meaning only for images with a colour table.
    QCOMPARE(dot.format(), QImage::Format_Indexed8);
    QCOMPARE(dot.colorCount(), 256);
    QCOMPARE(dot.pixelIndex(0, 0), 255);
    QCOMPARE(dot.pixel(0, 0), qRgb(255, 255, 255));
}

void TestPictures::paletteEntries_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QRgb>("colour");
    const QList<QRgb> first = {
        qRgb(0, 0, 0),       qRgb(192, 0, 0),     qRgb(0, 192, 0),   qRgb(192, 192, 0),
        qRgb(0, 0, 192),     qRgb(192, 0, 192),   qRgb(0, 192, 192), qRgb(192, 192, 192),
        qRgb(192, 220, 192), qRgb(164, 200, 240), qRgb(128, 0, 0),   qRgb(0, 128, 0),
        qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),
    };
    // These ten fill two runs, 236 to 245 and 246 to 255. Red, at index 3, is thus expected at
    // entries 239 and 249, and white at 245 and 255, the entry that the dot's pixel uses.
    const QList<QRgb> last = {
        qRgb(255, 251, 240), qRgb(160, 160, 164), qRgb(128, 128, 128), qRgb(255, 0, 0),
        qRgb(0, 255, 0),     qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(255, 0, 255),
        qRgb(0, 255, 255),   qRgb(255, 255, 255),
    };
    const auto row = [](int entry, QRgb colour) {
        QTest::addRow("entry %d", entry) << entry << colour;
    };
    for (int i = 0; i < 16; ++i)
        row(i, first[i]);
    // Single samples from between the two lists; paletteGreyRamp covers 197 to 205.
    row(16, qRgb(244, 189, 170));
    row(196, qRgb(103, 14, 58));
    row(206, qRgb(249, 219, 208));
    for (int i = 0; i < 10; ++i) {
        row(236 + i, last[i]);
        row(246 + i, last[i]);
    }
}

void TestPictures::paletteEntries() {
    QFETCH(int, entry);
    QFETCH(QRgb, colour);
    const QImage& dot = pictures::image(Pic::PaletteDot);
    QCOMPARE(dot.colorCount(), 256);
    // Building a QColor from a QRgb drops the alpha, so just red, green and blue are compared.
    QCOMPARE(QColor(dot.color(entry)), QColor(colour));
}

void TestPictures::paletteGreyRamp() {
    const QImage& dot = pictures::image(Pic::PaletteDot);
    QCOMPARE(dot.colorCount(), 256);
    QCOMPARE(QColor(dot.color(197)), QColor(48, 48, 48));
    QCOMPARE(QColor(dot.color(205)), QColor(238, 238, 238));
    for (int entry = 197; entry <= 205; ++entry) {
        const QRgb grey = dot.color(entry);
        QVERIFY2(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey),
                 qPrintable(QStringLiteral("entry %1").arg(entry)));
        // The ramp's first entry has no grey before it: entry 196 has red 103, above the 48 of
        // entry 197, and would break the rising order.
        if (entry > 197)
            QVERIFY(qRed(grey) > qRed(dot.color(entry - 1)));
    }
}

void TestPictures::committedPictureIsTheDrawnOne_data() {
    everyPicture();
}

void TestPictures::committedPictureIsTheDrawnOne() {
    QFETCH(Pic, pic);
    QVERIFY2(drawError_.isEmpty(), qPrintable(drawError_));
    const QString file = pictures::name(pic) + QStringLiteral(".png");
    const QImage drawn(QDir(drawn_.path()).filePath(file));
    const QImage committed(QDir(sourceDir()).filePath(QStringLiteral("assets/") + file));
    QVERIFY2(!drawn.isNull(), qPrintable(file + QStringLiteral(" was not drawn")));
    QVERIFY2(!committed.isNull(), qPrintable(file + QStringLiteral(" is not in assets/")));
    QCOMPARE(committed.size(), drawn.size());
    // Compares the palettes too, since two files can show the same pixels and still order their
    // colours differently.
    QCOMPARE(committed.colorTable(), drawn.colorTable());
    const auto differs =
        firstPixel(drawn, [&](int x, int y) { return committed.pixel(x, y) != drawn.pixel(x, y); });
    // The condition keeps the message from reading an empty optional when no pixel differs.
    QVERIFY2(!differs, qPrintable(differs ? file + QStringLiteral(" differs ") +
                                                where(differs->x(), differs->y()) +
                                                QStringLiteral(": run drawpictures assets")
                                          : QString()));
}

void TestPictures::everyPlaceHoldsTheListedPictures_data() {
    QTest::addColumn<QString>("dir");
    QTest::newRow("resources") << QStringLiteral(":/pictures");
    QTest::newRow("assets") << QDir(sourceDir()).filePath(QStringLiteral("assets"));
    // The path is ready here because initTestCase runs before any data function.
    QTest::newRow("drawn") << drawn_.path();
}

void TestPictures::everyPlaceHoldsTheListedPictures() {
    QFETCH(QString, dir);
    QVERIFY2(drawError_.isEmpty(), qPrintable(drawError_));
    QStringList listed;
    for (const Pic pic : pictures::all)
        listed << pictures::name(pic) + QStringLiteral(".png");
    // Comparing lists depends on order, so the names are sorted as the folder listing is. A
    // missing picture and an extra .png both fail; files of other kinds are not looked at.
    listed.sort();
    // removeDuplicates returns how many it took out, so 0 means that no two pictures share a file
    // name.
    QCOMPARE(listed.removeDuplicates(), 0);
    QCOMPARE(QDir(dir).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name), listed);
}

QTEST_GUILESS_MAIN(TestPictures)
#include "test_pictures.moc"
