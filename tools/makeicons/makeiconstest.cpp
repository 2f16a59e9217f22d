// The icon tool: every size is the window icon enlarged pixel for pixel by a whole factor and
// centred on a transparent square, the Windows and macOS containers hold those same pictures, and
// the icons kept in packaging/icons/ are exactly what it makes from assets/picWindowIcon.png.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <map>

namespace {

// Every pixel differs from its neighbours, and a few are fully transparent, so a smoothed,
// shifted or misplaced copy cannot pass.
QImage fixture() {
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // About one pixel in eleven is a hole: at x = 1, y = 5 the sum is 7 + 15 = 22, so that
            // pixel is written as plain 0.
            const bool hole = (x * 7 + y * 3) % 11 == 0;
            // With x and y at most 31, the colours stop at 248 and alpha runs from 128 to 190.
            // Nothing overflows a byte, and no pixel that isn't a hole can be mistaken for the
            // transparent border.
            image.setPixel(x, y, hole ? 0u : qRgba(x * 8, y * 8, (x ^ y) * 8, 128 + x + y));
        }
    }
    return image;
}

// Works backwards from each target pixel to its source pixel, for a source of 32 by 32. Size 48
// gives factor 1 and offset 8, so the picture covers 8 to 39 and the rest is 0; size 256 gives
// factor 8 and offset 0.
QImage expected(const QImage& source, int size) {
    const int factor = size / 32;
    const int offset = (size - 32 * factor) / 2;
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx = x - offset;
            const int sy = y - offset;
            // Tested before the division below: a size under 32 makes the factor 0, and then no
            // pixel counts as inside.
            const bool inside = sx >= 0 && sy >= 0 && sx < 32 * factor && sy < 32 * factor;
            image.setPixel(x, y, inside ? source.pixel(sx / factor, sy / factor) : 0u);
        }
    }
    return image;
}

QImage fromPng(const QByteArray& bytes) {
    // The PNG reader picks its own pixel format, and images of different formats don't compare
    // equal, so everything is brought to the format that expected() uses.
    return QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
}

QByteArray contents(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pictures of an icon file by what names them: a PNG holds one, an ICO one per directory
// entry (named by its size byte), an ICNS one per typed element.
std::map<QByteArray, QImage> picturesOf(const QString& fileName) {
    const QByteArray bytes = contents(fileName);
    std::map<QByteArray, QImage> pictures;
    if (fileName.endsWith(QLatin1String(".ico"))) {
        const auto word = [&](int at) {
            return qFromLittleEndian<quint16>(bytes.constData() + at);
        };
        const auto dword = [&](int at) {
            return qFromLittleEndian<quint32>(bytes.constData() + at);
        };
        // The length is checked before the count at byte 4 is read, so an empty or unreadable file
        // yields an empty map.
        for (int i = 0; bytes.size() >= 6 && i < word(4); ++i) {
            const int entry = 6 + 16 * i;
            // The entry keeps the picture's length at +8 and its offset at +12. The 256 px picture
            // gets the key "0", because its size byte is 0.
            pictures[QByteArray::number(quint8(bytes[entry]))] =
                fromPng(bytes.mid(dword(entry + 12), dword(entry + 8)));
        }
    } else if (fileName.endsWith(QLatin1String(".icns"))) {
        const auto dword = [&](qsizetype at) {
            return qFromBigEndian<quint32>(bytes.constData() + at);
        };
        // An element's length includes its own 8 header bytes, so adding it leads to the next
        // element. A length below 8 ends the walk; 0 would otherwise repeat the same element
        // forever.
        for (qsizetype at = 8; at + 8 <= bytes.size() && dword(at + 4) >= 8; at += dword(at + 4)) {
            pictures[bytes.mid(at, 4)] = fromPng(bytes.mid(at + 8, dword(at + 4) - 8));
        }
    } else {
        pictures["png"] = fromPng(bytes);
    }
    return pictures;
}

} // namespace

// The tool runs only in initTestCase, which Qt Test calls before the other slots; the tests then
// just read the two output directories, so their order doesn't matter.
class MakeIconsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(fromFixture.isValid());
        QVERIFY(fromWindowIcon.isValid());
        const QString source = dir.filePath("icon.png");
        QVERIFY(fixture().save(source));
        // The second run names no source, which makes the tool fall back on its built-in window
        // icon.
        for (const QStringList& args :
             {QStringList{fromFixture.path(), source}, QStringList{fromWindowIcon.path()}}) {
            QProcess tool;
            tool.start(QStringLiteral(MAKEICONS), args);
            QVERIFY(tool.waitForFinished());
            QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
                     tool.readAllStandardError().constData());
        }
    }

    void pngIsWholeFactorCentred_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("32, as drawn") << 32;
        QTest::newRow("48, unscaled with a border") << 48;
        QTest::newRow("64, doubled") << 64;
        QTest::newRow("128, four times") << 128;
        QTest::newRow("256, eight times") << 256;
    }
    void pngIsWholeFactorCentred() {
        QFETCH(int, size);
        const QImage icon(fromFixture.filePath(QStringLiteral("%1x%1.png").arg(size)));
        // A missing or unreadable PNG loads as a null image of size 0 by 0 and fails here.
        QCOMPARE(icon.size(), QSize(size, size));
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32), expected(fixture(), size));
    }

    void icoHoldsEverySize() {
        QFile file(fromFixture.filePath("vorraks.ico"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray ico = file.readAll();
        const auto word = [&](int at) { return qFromLittleEndian<quint16>(ico.constData() + at); };
        const auto dword = [&](int at) { return qFromLittleEndian<quint32>(ico.constData() + at); };
        QCOMPARE(word(2), 1);
        QCOMPARE(word(4), 5);
        for (int i = 0; i < 5; ++i) {
            const int entry = 6 + 16 * i;
            const QImage image = fromPng(ico.mid(dword(entry + 12), dword(entry + 8)));
            const int size = image.width();
            // The true size comes from the decoded picture, since the byte can't hold 256: 256 %
            // 256 is stored as 0.
            QCOMPARE(quint8(ico[entry]), quint8(size % 256));
            QCOMPARE(image, expected(fixture(), size));
        }
    }

    void icnsHoldsEverySize() {
        QFile file(fromFixture.filePath("vorraks.icns"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray icns = file.readAll();
        const auto dword = [&](qsizetype at) {
            return qFromBigEndian<quint32>(icns.constData() + at);
        };
        QCOMPARE(icns.left(4), QByteArray("icns"));
        // The total counts the 8 bytes of the file header too.
        QCOMPARE(dword(4), quint32(icns.size()));
        const std::map<QByteArray, int> sizes{{"icp5", 32},  {"icp6", 64},  {"ic07", 128},
                                              {"ic08", 256}, {"ic09", 512}, {"ic12", 64},
                                              {"ic13", 256}, {"ic14", 512}};
        std::map<QByteArray, int> found;
        for (qsizetype at = 8; at < icns.size(); at += dword(at + 4)) {
            const QByteArray type = icns.mid(at, 4);
            const QImage image = fromPng(icns.mid(at + 8, dword(at + 4) - 8));
            QCOMPARE(image, expected(fixture(), image.width()));
            found[type] = image.width();
        }
        // Comparing whole maps catches a missing type, an unexpected one and a wrong size at once.
        QCOMPARE(found, sizes);
    }

    // Compares decoded pixels, not file bytes, so the same picture compressed differently still
    // passes.
    void committedIconsAreTheMadeOnes() {
        const QDir committed(QStringLiteral(COMMITTED_ICONS));
        const QDir made(fromWindowIcon.path());
        const QStringList names = made.entryList(QDir::Files, QDir::Name);
        // Both lists are sorted by name, so a file too many or too few on either side fails before
        // any picture is read.
        QCOMPARE(committed.entryList(QDir::Files, QDir::Name), names);
        for (const QString& name : names) {
            const auto want = picturesOf(made.filePath(name));
            const auto have = picturesOf(committed.filePath(name));
            QVERIFY2(!want.empty() && have.size() == want.size(),
                     qPrintable(name + QStringLiteral(" differs: run makeicons packaging/icons")));
            // With the counts already equal, finding each wanted key also proves that there are no
            // extra ones.
            for (const auto& [key, image] : want) {
                const auto found = have.find(key);
                QVERIFY2(found != have.end() && found->second == image,
                         qPrintable(name + QStringLiteral(" differs in ") +
                                    QString::fromLatin1(key) +
                                    QStringLiteral(": run makeicons packaging/icons")));
            }
        }
    }

private:
    // Holds the fixture's PNG apart from the output directories, which thus contain nothing but
    // what the tool wrote.
    QTemporaryDir dir;
    QTemporaryDir fromFixture;
    QTemporaryDir fromWindowIcon;
};

// QImage and QProcess need no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(MakeIconsTest)
#include "makeiconstest.moc"
