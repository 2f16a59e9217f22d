// makeicons: the program's icons for the desktops, made from the 32 px window icon. Its output is
// kept in packaging/icons/, so the build only installs them; tools/makeicons/makeiconstest checks
// that the committed files are exactly what it makes.
//
//   makeicons DIR [SOURCE.png]
//
// writes DIR/SIZExSIZE.png for each hicolor size, DIR/vorraks.ico (Windows) and DIR/vorraks.icns
// (macOS) from SOURCE.png, by default this checkout's assets/picWindowIcon.png.
// Each icon from 32 px up is the picture resampled by area (assets/iconscale.h) and centred on a
// transparent square with the margin the icon guidelines ask for: three quarters of the square
// from 64 px up, as GNOME's square icons, where 128 and 256 px are the picture enlarged three and
// six times pixel for pixel; a margin of two to four pixels at 32 and 48 px. Below 32 px a
// shrunk copy blurred into a brown blob, so 16, 22 and 24 px are the same face drawn again pixel
// by pixel at their own size (assets/smallicons.h), with a margin of one pixel, whatever SOURCE
// is.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

#include "iconscale.h"
#include "smallicons.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The hicolor theme's sizes, each with the side of the picture on it.
struct Size {
    int size;
    int picture;
};
constexpr std::array<Size, 8> hicolorSizes{
    {{16, 14}, {22, 20}, {24, 22}, {32, 28}, {48, 40}, {64, 48}, {128, 96}, {256, 192}}};

// The picture on a SIZE icon: the hicolor size's, or three quarters of a larger one.
int pictureSide(int size) {
    for (const auto& entry : hicolorSizes) {
        if (entry.size == size) {
            return entry.picture;
        }
    }
    return size * 3 / 4;
}

QImage iconOfSize(const QImage& source, int size) {
    if (const QImage drawn = smallicons::face(size); !drawn.isNull()) {
        return drawn;
    }
    return iconscale::framed(source, size, pictureSide(size));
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
    for (const auto& entry : hicolorSizes) {
        const int size = entry.size;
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
    if (source.width() != source.height()) {
        std::fprintf(stderr, "makeicons: %s is not square\n", qPrintable(sourceName));
        return 1;
    }
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "makeicons: cannot make %s\n", argv[1]);
        return 1;
    }
    std::vector<std::pair<QString, QByteArray>> files;
    for (const auto& entry : hicolorSizes) {
        files.emplace_back(QStringLiteral("%1x%1.png").arg(entry.size),
                           pngOf(iconOfSize(source, entry.size)));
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
