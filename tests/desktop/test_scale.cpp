// The scale factors as the game takes them: whole, never more than the screen holds, and the
// lists read as Qt reads them.

#include "scale.h"

#include <QtTest>

#include <limits>

// Checks four functions on scale factors, each with its own table of rows and no state shared
// between them. wholeScale rounds one factor and holds it between 1 and a given largest, and
// largestScale works out such a largest from the room, the window and its frame. wholeScaleFactors
// rounds the entries of a semicolon-separated list in place, while listedScaleFactor finds the one
// factor in such a list that applies to a screen, by number or by name.
class TestScale : public QObject {
    Q_OBJECT
private slots:
    void wholeScale_data();
    void wholeScale();
    void largestScale_data();
    void largestScale();
    void wholeScaleFactors_data();
    void wholeScaleFactors();
    void listedScaleFactor_data();
    void listedScaleFactor();
};

void TestScale::wholeScale_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("largest");
    QTest::addColumn<int>("whole");
    // As the largest scale this sets no limit of the screen's, so these rows show the rounding and
    // the limit of int alone.
    const int any = std::numeric_limits<int>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("0.3, never below 1") << 0.3 << any << 1;
    QTest::newRow("0.5") << 0.5 << any << 1;
    QTest::newRow("1") << 1.0 << any << 1;
    QTest::newRow("1.49") << 1.49 << any << 1;
    QTest::newRow("1.5 half up") << 1.5 << any << 2;
    QTest::newRow("2") << 2.0 << any << 2;
    // Rounding half to even would give 2 here; 1.5 gives 2 either way and cannot tell the two
    // apart.
    QTest::newRow("2.5 half up") << 2.5 << any << 3;
    QTest::newRow("3.25") << 3.25 << any << 3;
    QTest::newRow("0 counts as 1") << 0.0 << any << 1;
    QTest::newRow("-1 counts as 1") << -1.0 << any << 1;
    QTest::newRow("nan counts as 1") << nan << any << 1;
    // Infinity is treated as no usable number, not as a very large one: it gives 1, where 1e10
    // gives the largest allowed.
    QTest::newRow("inf counts as 1") << inf << any << 1;
    QTest::newRow("-inf counts as 1") << -inf << any << 1;
    QTest::newRow("1e10, beyond int") << 1e10 << any << any;
    // Converting a double beyond int's range is undefined in C++, so the limit has to be applied
    // before the conversion.
    QTest::newRow("2^31, just beyond int") << 2147483648.0 << any << any;
    QTest::newRow("the largest double") << std::numeric_limits<double>::max() << any << any;
    QTest::newRow("100 on a 1024 x 768 screen") << 100.0 << 2 << 2;
    QTest::newRow("1e10 on a 1024 x 768 screen") << 1e10 << 2 << 2;
    QTest::newRow("2 where 2 fits") << 2.0 << 2 << 2;
    QTest::newRow("2 where only 1 fits") << 2.0 << 1 << 1;
    QTest::newRow("nan where 3 fit") << nan << 3 << 1;
}

void TestScale::wholeScale() {
    QFETCH(double, factor);
    QFETCH(int, largest);
    QFETCH(int, whole);
    QCOMPARE(desktop::wholeScale(factor, largest), whole);
}

void TestScale::largestScale_data() {
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("largest");
    // The client area with a 21-pixel menu bar.
    const QSize none(0, 0);
    // Width and height the frame adds in all. It counts once, not once per scale: at 3 the window
    // needs 3 x 388 + 25 = 1189 pixels of height, which 1200 holds.
    const QSize openbox(2, 25);
    // The width would hold two windows (2 x 443 = 886), but the height would need 776.
    QTest::newRow("1024 x 768, no frame") << QSize(1024, 768) << none << 1;
    QTest::newRow("1024 x 768 under a window manager") << QSize(1024, 768) << openbox << 1;
    QTest::newRow("1920 x 1080 under a window manager") << QSize(1920, 1080) << openbox << 2;
    QTest::newRow("1920 x 1200") << QSize(1920, 1200) << openbox << 3;
    // 2 x 443 by 2 x 388: a window that fills the room to the last pixel still fits.
    QTest::newRow("exactly twice the window") << QSize(886, 776) << none << 2;
    QTest::newRow("a pixel lower") << QSize(886, 775) << none << 1;
    QTest::newRow("exactly twice, with the frame") << QSize(888, 801) << openbox << 2;
    // 800 - 25 leaves 775, one short of the 776 that scale 2 needs.
    QTest::newRow("the frame a pixel taller") << QSize(888, 800) << openbox << 1;
    QTest::newRow("a pixel narrower") << QSize(885, 776) << none << 1;
    QTest::newRow("wide but low: the height decides") << QSize(3840, 776) << none << 2;
    // 240 - 25 leaves 215, less than one window's 388; the result is still 1, so a caller never
    // gets a scale of 0.
    QTest::newRow("smaller than the window, still 1") << QSize(320, 240) << openbox << 1;
    QTest::newRow("no screen size") << QSize(0, 0) << none << 1;
}

void TestScale::largestScale() {
    QFETCH(QSize, room);
    QFETCH(QSize, frame);
    QFETCH(int, largest);
    // The window at scale 1 is fixed at 443 x 388; the sizes in the rows are worked out from it.
    QCOMPARE(desktop::largestScale(room, QSize(443, 388), frame), largest);
}

void TestScale::wholeScaleFactors_data() {
    QTest::addColumn<QByteArray>("factors");
    QTest::addColumn<QByteArray>("whole");
    QTest::newRow("one factor") << QByteArray("1.5") << QByteArray("2");
    QTest::newRow("small factor") << QByteArray("0.5") << QByteArray("1");
    QTest::newRow("screens in order") << QByteArray("2.5;1;1.25") << QByteArray("3;1;1");
    QTest::newRow("screens by name")
        << QByteArray("HDMI-1=1.5;DP-2=2") << QByteArray("HDMI-1=2;DP-2=2");
    // This function is given no screen size, so a fixed limit of 24 takes the place of the largest
    // that fits.
    QTest::newRow("huge factors, at most 24") << QByteArray("1e10;a=25") << QByteArray("24;a=24");
    // What Qt skips stays as it is, so that Qt numbers the rest as it would have.
    QTest::newRow("not a number, left") << QByteArray("large;2.5") << QByteArray("large;3");
    // Unlike in wholeScale, these do not become 1: a rewritten entry would be one Qt reads, and
    // 1.5 would move from the first screen to a later one.
    QTest::newRow("zero, negative and nan left")
        << QByteArray("0;-1;nan;1.5") << QByteArray("0;-1;nan;2");
    QTest::newRow("inf, which Qt reads, counts as 1")
        << QByteArray("inf;=inf") << QByteArray("1;=1");
    QTest::newRow("empty entry left") << QByteArray(";1.5;") << QByteArray(";2;");
    QTest::newRow("empty name") << QByteArray("=2.5") << QByteArray("=3");
}

void TestScale::wholeScaleFactors() {
    QFETCH(QByteArray, factors);
    QFETCH(QByteArray, whole);
    QCOMPARE(desktop::wholeScaleFactors(factors), whole);
}

void TestScale::listedScaleFactor_data() {
    QTest::addColumn<QByteArray>("factors");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<double>("factor");
    // No entry is named "screen", so only the number decides.
    QTest::newRow("first in order") << QByteArray("2;3") << 0 << QByteArray("screen") << 2.0;
    QTest::newRow("second in order") << QByteArray("2;3") << 1 << QByteArray("screen") << 3.0;
    // Qt numbers only the entries it reads.
    QTest::newRow("an empty entry first")
        << QByteArray(";100") << 0 << QByteArray("screen") << 100.0;
    QTest::newRow("a word first") << QByteArray("abc;3") << 0 << QByteArray("screen") << 3.0;
    QTest::newRow("a negative first") << QByteArray("-1;3") << 0 << QByteArray("screen") << 3.0;
    // The empty entry takes no number, so 100 is number 0 and nothing is left for 1; 0.0 is the
    // answer for no factor found.
    QTest::newRow("nothing for the second") << QByteArray(";100") << 1 << QByteArray("b") << 0.0;
    // Named entries take a number too.
    QTest::newRow("after a named entry")
        << QByteArray("HDMI-1=2;3") << 1 << QByteArray("DP-1") << 3.0;
    // The first entry has number 0 but belongs to another name, so it does not apply by its
    // number.
    QTest::newRow("by name") << QByteArray("HDMI-1=2;DP-1=3") << 0 << QByteArray("DP-1") << 3.0;
    // Split at the first = instead, the name would be "a" and the value "b=2", which is no number.
    QTest::newRow("the name up to the last =")
        << QByteArray("a=b=2") << 0 << QByteArray("a=b") << 2.0;
    // The = alone makes it a named entry, so it does not apply to screen 0 by number either.
    QTest::newRow("an empty name is no screen's")
        << QByteArray("=2") << 0 << QByteArray("screen") << 0.0;
    // Both entries apply, 2 by number and 3 by name, and the later one wins.
    QTest::newRow("the last that applies")
        << QByteArray("2;screen=3") << 0 << QByteArray("screen") << 3.0;
    QTest::newRow("nothing listed") << QByteArray() << 0 << QByteArray("screen") << 0.0;
}

void TestScale::listedScaleFactor() {
    QFETCH(QByteArray, factors);
    QFETCH(int, index);
    QFETCH(QByteArray, name);
    QFETCH(double, factor);
    // QCOMPARE allows doubles a small relative difference, which leaves practically no slack where
    // 0.0 is expected.
    QCOMPARE(desktop::listedScaleFactor(factors, index, name), factor);
}

QTEST_APPLESS_MAIN(TestScale)

#include "test_scale.moc"
