// makeicons: the program's icons for the desktops, made from the 32 px window icon. Its output is
// kept in packaging/icons/, so the build only installs them; tools/makeicons/makeiconstest checks
// that the committed files are exactly what it makes.
//
//   makeicons DIR [SOURCE.png]
//
// writes DIR/SIZExSIZE.png for each hicolor size, DIR/vorraks.ico (Windows) and DIR/vorraks.icns
// (macOS) from SOURCE.png, by default this checkout's assets/picWindowIcon.png.
// A picture is enlarged by the largest whole factor that fits, pixel for pixel, and centred on a
// transparent square: 64 px is the 32 px picture doubled, 48 px is it unscaled with a border.
// Pixel art must stay sharp, so nothing is ever smoothed or drawn anew.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The sizes of the hicolor theme's PNGs and of the pictures in the Windows icon.
constexpr std::array hicolorSizes{32, 48, 64, 128, 256};

QImage iconOfSize(const QImage& source, int size) {
    const int factor = size / qMax(source.width(), source.height());
    if (factor < 1) {
        return QImage();
    }
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const int left = (size - source.width() * factor) / 2;
    const int top = (size - source.height() * factor) / 2;
    for (int y = 0; y < source.height() * factor; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y / factor));
        auto* to = reinterpret_cast<QRgb*>(icon.scanLine(top + y)) + left;
        for (int x = 0; x < source.width() * factor; ++x) {
            to[x] = from[x / factor];
        }
    }
    return icon;
}

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void putBigEndian32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void putLittleEndian(QByteArray& out, quint32 value, int width) {
    for (int i = 0; i < width; ++i) {
        out.append(char((value >> (8 * i)) & 0xff));
    }
}

// An ICO holding PNG images, which every Windows since Vista reads at any size.
QByteArray icoOf(const QImage& source) {
    QByteArray directory;
    QByteArray images;
    const quint32 firstImage = 6 + 16 * hicolorSizes.size();
    for (const int size : hicolorSizes) {
        const QByteArray png = pngOf(iconOfSize(source, size));
        putLittleEndian(directory, size % 256, 1); // 0 stands for 256
        putLittleEndian(directory, size % 256, 1);
        putLittleEndian(directory, 0, 2);  // no palette, reserved
        putLittleEndian(directory, 1, 2);  // colour planes
        putLittleEndian(directory, 32, 2); // bits per pixel
        putLittleEndian(directory, png.size(), 4);
        putLittleEndian(directory, firstImage + images.size(), 4);
        images += png;
    }
    QByteArray ico;
    putLittleEndian(ico, 0, 2);
    putLittleEndian(ico, 1, 2); // an icon, not a cursor
    putLittleEndian(ico, hicolorSizes.size(), 2);
    return ico + directory + images;
}

// An ICNS holding PNG images for the ordinary and the doubled (Retina) sizes.
QByteArray icnsOf(const QImage& source) {
    struct Entry {
        const char* type;
        int size;
    };
    constexpr std::array<Entry, 8> entries{{{"icp5", 32},
                                            {"icp6", 64},
                                            {"ic07", 128},
                                            {"ic08", 256},
                                            {"ic09", 512},
                                            {"ic12", 64},
                                            {"ic13", 256},
                                            {"ic14", 512}}};
    QByteArray body;
    for (const auto& entry : entries) {
        const QByteArray png = pngOf(iconOfSize(source, entry.size));
        body.append(entry.type, 4);
        putBigEndian32(body, 8 + png.size());
        body += png;
    }
    QByteArray icns("icns");
    putBigEndian32(icns, 8 + body.size());
    return icns + body;
}

bool write(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: makeicons DIR [SOURCE.png]\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString sourceName =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(WINDOW_ICON);
    const QImage source = QImage(sourceName).convertToFormat(QImage::Format_ARGB32);
    if (source.isNull()) {
        std::fprintf(stderr, "makeicons: cannot read %s\n", qPrintable(sourceName));
        return 1;
    }
    if (source.width() > hicolorSizes.front() || source.height() > hicolorSizes.front()) {
        std::fprintf(stderr, "makeicons: %s is larger than %d px\n", qPrintable(sourceName),
                     hicolorSizes.front());
        return 1;
    }
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "makeicons: cannot make %s\n", argv[1]);
        return 1;
    }
    std::vector<std::pair<QString, QByteArray>> files;
    for (const int size : hicolorSizes) {
        files.emplace_back(QStringLiteral("%1x%1.png").arg(size), pngOf(iconOfSize(source, size)));
    }
    files.emplace_back(QStringLiteral("vorraks.ico"), icoOf(source));
    files.emplace_back(QStringLiteral("vorraks.icns"), icnsOf(source));
    for (const auto& [name, bytes] : files) {
        if (!write(dir.filePath(name), bytes)) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(dir.filePath(name)));
            return 1;
        }
    }
    return 0;
}
