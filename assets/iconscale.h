#pragma once
// Pictures made smaller or larger by area: each new pixel is the mean of the part of the picture
// it covers, weighted by opacity. At a whole factor that is each pixel enlarged to a square
// block, exactly; elsewhere only the pixels that straddle an edge of the grid are mixed. Integer
// arithmetic throughout, so every Qt and every compiler makes the same bytes. Used by the
// program for the sizes of its window icon and by tools/makeicons for the desktops' icons.

#include <QImage>
#include <QRgb>
#include <QtGlobal>

#include <cstdint>

namespace iconscale {

// SOURCE resampled to SIZE x SIZE; SOURCE must be square.
inline QImage byArea(const QImage& source, int size) {
    const QImage from = source.convertToFormat(QImage::Format_ARGB32);
    const int n = from.width();
    QImage to(size, size, QImage::Format_ARGB32);
    // Source pixel i spans [i * size, (i + 1) * size) and new pixel j spans [j * n, (j + 1) * n)
    // on a grid of n * size units a side.
    const auto overlap = [&](int i, int j) {
        return qMax(0, qMin((i + 1) * size, (j + 1) * n) - qMax(i * size, j * n));
    };
    const std::int64_t area = std::int64_t(n) * n;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::int64_t a = 0, r = 0, g = 0, b = 0;
            for (int sy = y * n / size; sy < n && sy * size < (y + 1) * n; ++sy) {
                const auto* line = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
                for (int sx = x * n / size; sx < n && sx * size < (x + 1) * n; ++sx) {
                    const std::int64_t weight = std::int64_t(overlap(sx, x)) * overlap(sy, y);
                    const QRgb p = line[sx];
                    const std::int64_t alpha = weight * qAlpha(p);
                    a += alpha;
                    r += alpha * qRed(p);
                    g += alpha * qGreen(p);
                    b += alpha * qBlue(p);
                }
            }
            const auto colour = [&](std::int64_t sum) { return a ? int((sum + a / 2) / a) : 0; };
            const int alpha = int((a + area / 2) / area);
            to.setPixel(x, y, alpha ? qRgba(colour(r), colour(g), colour(b), alpha) : 0u);
        }
    }
    return to;
}

// SOURCE resampled to PICTURE x PICTURE and centred on a transparent SIZE x SIZE square.
inline QImage framed(const QImage& source, int size, int picture) {
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const QImage scaled = byArea(source, picture);
    const int margin = (size - picture) / 2;
    for (int y = 0; y < picture; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(icon.scanLine(margin + y)) + margin;
        for (int x = 0; x < picture; ++x) {
            to[x] = from[x];
        }
    }
    return icon;
}

} // namespace iconscale
