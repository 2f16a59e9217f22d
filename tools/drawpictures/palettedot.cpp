/*
 * Builds a table of 256 colours and attaches it to a one-pixel indexed image, which serves to
 * carry the palette. The table fills from entry 0 upwards in blocks: fixed system colours, wheels
 * of hues that wheel() lays with hsl(), greys, pale tints and a closing run of fixed colours. Each
 * block starts where the one before ends, so changing a wheel's number of hues shifts what follows
 * against the fixed indices.
 */
#include "drawings.h"

#include <QList>

#include <array>
#include <cstdlib>

namespace {

// Hue in degrees, saturation and lightness out of 1000, in whole numbers only.
QRgb hsl(int hue, int saturation, int lightness) {
    const int chroma = (1000 - std::abs(2 * lightness - 1000)) * saturation / 1000;
    const int sector = (hue % 360) / 60;
    const int within = (hue % 360) % 60;
    // The middle channel climbs in even sectors and falls in odd ones: hue 15 gives a quarter of
    // the chroma, hue 75 three quarters.
    const int rising = chroma * (sector % 2 == 0 ? within : 60 - within) / 60;
    int r = 0, g = 0, b = 0;
    switch (sector) {
    case 0:
        r = chroma, g = rising;
        break;
    case 1:
        r = rising, g = chroma;
        break;
    case 2:
        g = chroma, b = rising;
        break;
    case 3:
        g = rising, b = chroma;
        break;
    case 4:
        r = rising, b = chroma;
        break;
    default:
        r = chroma, b = rising;
        break;
    }
    // Centres the channels on the lightness; the darkest one gets exactly this value.
    const int lowest = lightness - chroma / 2;
    const auto byte = [lowest](int part) { return ((part + lowest) * 255 + 500) / 1000; };
    return qRgb(byte(r), byte(g), byte(b));
}

// Lays a wheel of `hues` colours starting at `entry`, the first hue at `from` degrees.
int wheel(QList<QRgb>& table, int entry, int hues, int from, int saturation, int lightness) {
    // Hues that run past 360 wrap round in hsl(): with 24 hues from 15 degrees, the last is 360,
    // which is hue 0.
    for (int i = 0; i < hues; ++i)
        table[entry + i] = hsl(from + 360 * i / hues, saturation, lightness);
    return entry + hues;
}

} // namespace

QImage drawPaletteDot() {
    QList<QRgb> table(256, qRgb(0, 0, 0));
    // The sixteen of the system: the bright ones at 192, two pale ones, then the dark ones.
    const std::array<QRgb, 16> system = {
        qRgb(0, 0, 0),       qRgb(192, 0, 0),     qRgb(0, 192, 0),   qRgb(192, 192, 0),
        qRgb(0, 0, 192),     qRgb(192, 0, 192),   qRgb(0, 192, 192), qRgb(192, 192, 192),
        qRgb(192, 220, 192), qRgb(164, 200, 240), qRgb(128, 0, 0),   qRgb(0, 128, 0),
        qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),
    };
    for (int i = 0; i < 16; ++i)
        table[i] = system[i];

    // Eight wheels from pale tints to dark shades: 24 hues in the four palest, fewer below.
    struct Wheel {
        int hues, saturation, lightness;
    };
    constexpr std::array<Wheel, 8> wheels = {{{24, 780, 810},
                                              {24, 760, 700},
                                              {24, 740, 600},
                                              {24, 760, 500},
                                              {22, 800, 420},
                                              {22, 780, 350},
                                              {21, 760, 290},
                                              {20, 760, 230}}};
    int entry = 16;
    for (const Wheel& w : wheels)
        entry = wheel(table, entry, w.hues, 15, w.saturation, w.lightness);
    // Must follow the wheels, which would overwrite it: hsl() gives (244, 188, 169) here.
    table[16] = qRgb(244, 189, 170);
    table[196] = qRgb(103, 14, 58);

    // Nine even greys from 48 to 238, in entries 197 to 205.
    for (int i = 0; i <= 8; ++i) {
        const int grey = 48 + (190 * i + 4) / 8;
        table[197 + i] = qRgb(grey, grey, grey);
    }

    entry = wheel(table, 206, 24, 15, 850, 900);
    table[206] = qRgb(249, 219, 208);
    wheel(table, entry, 6, 30, 600, 940);

    const std::array<QRgb, 10> top = {
        qRgb(255, 251, 240), qRgb(160, 160, 164), qRgb(128, 128, 128), qRgb(255, 0, 0),
        qRgb(0, 255, 0),     qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(255, 0, 255),
        qRgb(0, 255, 255),   qRgb(255, 255, 255),
    };
    // The ten colours go in twice, at 236 to 245 and 246 to 255, which completes the table.
    for (int i = 0; i < 10; ++i)
        table[236 + i] = table[246 + i] = top[i];

    QImage dot(1, 1, QImage::Format_Indexed8);
    dot.setColorTable(table);
    // An index, not a colour: entry 255 is white. The table has to be set first, as QImage refuses
    // an index beyond it.
    dot.setPixel(0, 0, 255);
    return dot;
}
