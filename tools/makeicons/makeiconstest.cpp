// The icon tool: from 32 px up every size is the window icon resampled by area onto a transparent
// square with its margin, pixel for pixel where the factor is whole; 16, 22 and 24 px are drawn
// at their own size, crisp, the same whatever the source; the Windows and macOS containers hold
// those same pictures, and the icons kept in packaging/icons/ are exactly what it makes from
// assets/picWindowIcon.png.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <map>
#include <utility>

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

// SOURCE enlarged FACTOR times pixel for pixel and centred on a SIZE square.
QImage expected(const QImage& source, int size, int factor) {
    const int offset = (size - 32 * factor) / 2;
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx = x - offset;
            const int sy = y - offset;
            const bool inside = sx >= 0 && sy >= 0 && sx < 32 * factor && sy < 32 * factor;
            image.setPixel(x, y, inside ? source.pixel(sx / factor, sy / factor) : 0u);
        }
    }
    return image;
}

QImage flat(QRgb colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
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

class MakeIconsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(fromFixture.isValid());
        QVERIFY(fromWindowIcon.isValid());
        QVERIFY(fromFlat.isValid());
        const QString source = dir.filePath("icon.png");
        QVERIFY(fixture().save(source));
        const QString flatSource = dir.filePath("flat.png");
        QVERIFY(flat(flatColour).save(flatSource));
        for (const QStringList& args :
             {QStringList{fromFixture.path(), source}, QStringList{fromFlat.path(), flatSource},
              QStringList{fromWindowIcon.path()}}) {
            QProcess tool;
            tool.start(QStringLiteral(MAKEICONS), args);
            QVERIFY(tool.waitForFinished());
            QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
                     tool.readAllStandardError().constData());
        }
    }

    void pngIsWholeFactorCentred_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("factor");
        QTest::newRow("128, three times in 96") << 128 << 3;
        QTest::newRow("256, six times in 192") << 256 << 6;
    }
    void pngIsWholeFactorCentred() {
        QFETCH(int, size);
        QFETCH(int, factor);
        const QImage icon(fromFixture.filePath(QStringLiteral("%1x%1.png").arg(size)));
        QCOMPARE(icon.size(), QSize(size, size));
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32), expected(fixture(), size, factor));
    }

    // Every size: clear all round the picture, the picture's colour kept where it is flat, and
    // its opacity on the whole kept where pixels are mixed.
    void pngHasItsMargin_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("picture");
        for (const auto& [size, picture] :
             {std::pair{32, 28}, {48, 40}, {64, 48}, {128, 96}, {256, 192}}) {
            QTest::addRow("%d in %d", picture, size) << size << picture;
        }
    }
    void pngHasItsMargin() {
        QFETCH(int, size);
        QFETCH(int, picture);
        const QString name = QStringLiteral("%1x%1.png").arg(size);
        const QImage onFlat =
            QImage(fromFlat.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage onFixture =
            QImage(fromFixture.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(onFlat.size(), QSize(size, size));
        const QRect box((size - picture) / 2, (size - picture) / 2, picture, picture);
        qint64 opacity = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb want = box.contains(x, y) ? flatColour : 0u;
                QVERIFY2(onFlat.pixel(x, y) == want,
                         qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
                opacity += qAlpha(onFixture.pixel(x, y));
            }
        }
        qint64 sourceOpacity = 0;
        const QImage source = fixture();
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                sourceOpacity += qAlpha(source.pixel(x, y));
            }
        }
        // Each pixel's rounding moves the mean by at most half a step.
        const double mean = double(opacity) / (picture * picture);
        QVERIFY2(qAbs(mean - double(sourceOpacity) / (32 * 32)) <= 0.5,
                 qPrintable(QString::number(mean)));
    }

    // The small sizes: the same drawing from any source, every pixel either clear or opaque (no
    // pixel mixed by resampling), clear all round the picture, and the picture the cyan ground
    // at the middle of each side, its corners rounded off, and the face symmetric.
    void smallPngIsDrawn_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("picture");
        QTest::newRow("16") << 16 << 14;
        QTest::newRow("22") << 22 << 20;
        QTest::newRow("24") << 24 << 22;
    }
    void smallPngIsDrawn() {
        QFETCH(int, size);
        QFETCH(int, picture);
        const QString name = QStringLiteral("%1x%1.png").arg(size);
        const QImage icon =
            QImage(fromWindowIcon.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(size, size));
        QCOMPARE(QImage(fromFlat.filePath(name)).convertToFormat(QImage::Format_ARGB32), icon);
        QCOMPARE(QImage(fromFixture.filePath(name)).convertToFormat(QImage::Format_ARGB32), icon);
        const QRect box((size - picture) / 2, (size - picture) / 2, picture, picture);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb p = icon.pixel(x, y);
                const QString at = QStringLiteral("at %1,%2").arg(x).arg(y);
                QVERIFY2(qAlpha(p) == 0 || qAlpha(p) == 255, qPrintable(at));
                QVERIFY2(box.contains(x, y) || p == 0u, qPrintable(at));
                QVERIFY2(p == icon.pixel(size - 1 - x, y), qPrintable(at));
            }
        }
        constexpr QRgb cyan = 0xff00ffff;
        const QPoint middle = box.center();
        for (const QPoint side : {QPoint(box.left(), middle.y()), QPoint(box.right(), middle.y()),
                                  QPoint(middle.x(), box.top())}) {
            QCOMPARE(icon.pixel(side), cyan);
        }
        for (const QPoint corner :
             {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
            QCOMPARE(icon.pixel(corner), 0u);
        }
    }

    void icoHoldsEverySize() {
        QFile file(fromFixture.filePath("vorraks.ico"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray ico = file.readAll();
        const auto word = [&](int at) { return qFromLittleEndian<quint16>(ico.constData() + at); };
        const auto dword = [&](int at) { return qFromLittleEndian<quint32>(ico.constData() + at); };
        QCOMPARE(word(2), 1);
        QCOMPARE(word(4), 8);
        for (int i = 0; i < 8; ++i) {
            const int entry = 6 + 16 * i;
            const QImage image = fromPng(ico.mid(dword(entry + 12), dword(entry + 8)));
            const int size = image.width();
            QCOMPARE(quint8(ico[entry]), quint8(size % 256));
            QCOMPARE(image, pngOfSize(size));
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
        QCOMPARE(dword(4), quint32(icns.size()));
        const std::map<QByteArray, int> sizes{{"icp5", 32},  {"icp6", 64},  {"ic07", 128},
                                              {"ic08", 256}, {"ic09", 512}, {"ic12", 64},
                                              {"ic13", 256}, {"ic14", 512}};
        std::map<QByteArray, int> found;
        for (qsizetype at = 8; at < icns.size(); at += dword(at + 4)) {
            const QByteArray type = icns.mid(at, 4);
            const QImage image = fromPng(icns.mid(at + 8, dword(at + 4) - 8));
            // 512 px, which no hicolor icon has, is the picture twelve times in 384.
            QCOMPARE(image, image.width() == 512 ? expected(fixture(), 512, 12)
                                                 : pngOfSize(image.width()));
            found[type] = image.width();
        }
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
    QImage pngOfSize(int size) const {
        return QImage(fromFixture.filePath(QStringLiteral("%1x%1.png").arg(size)))
            .convertToFormat(QImage::Format_ARGB32);
    }

    static constexpr QRgb flatColour = 0xff20c0b0;
    QTemporaryDir dir;
    QTemporaryDir fromFlat;
    QTemporaryDir fromFixture;
    QTemporaryDir fromWindowIcon;
};

// QImage and QProcess need no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(MakeIconsTest)
#include "makeiconstest.moc"
