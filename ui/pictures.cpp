/*
 * Builds each picture's resource path from its catalogue name and keeps two caches: images loaded
 * from PNG, then pixmaps converted from them. The first request to either fills it for the whole
 * catalogue; later calls only index an array.
 */
#include "pictures.h"

#include "iconscale.h"
#include "smallicons.h"

#include <array>

namespace pictures {

namespace {
// Expanded from the same list as Pic, so an enumerator's value is the index of its own name here
// and of its picture in both caches.
constexpr std::array<const char*, count> names = {
#define VORRAKS_PIC_NAME(name) "pic" #name,
    VORRAKS_PICTURES(VORRAKS_PIC_NAME)
#undef VORRAKS_PIC_NAME
};
} // namespace

QString name(Pic pic) {
    return QString::fromLatin1(names[static_cast<int>(pic)]);
}

const QImage& image(Pic pic) {
    static const std::array<QImage, count> images = [] {
        std::array<QImage, count> loaded;
        for (int i = 0; i < count; ++i)
            loaded[i] = QImage(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(names[i])));
        return loaded;
    }();
    return images[static_cast<int>(pic)];
}

const QPixmap& pixmap(Pic pic) {
    static const std::array<QPixmap, count> pixmaps = [] {
        std::array<QPixmap, count> converted;
        for (int i = 0; i < count; ++i)
            converted[i] = QPixmap::fromImage(image(all[i]));
        return converted;
    }();
    return pixmaps[static_cast<int>(pic)];
}

QIcon windowIcon() {
    QIcon icon;
    const QImage& drawn = image(Pic::WindowIcon);
    for (const int size : windowIconSizes) {
        QImage picture = smallicons::face(size);
        // The drawn picture wins at its own width, even over a face; a null face at another size
        // falls back to resampling.
        if (size == drawn.width())
            picture = drawn;
        else if (picture.isNull())
            picture = iconscale::byArea(drawn, size);
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace pictures
