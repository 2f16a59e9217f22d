#include "pictures.h"

#include <array>

namespace pictures {

namespace {
constexpr std::array<const char*, count> names = {
    "picScenery",    "picPaletteDot", "picWindowIcon", "picVorrak",    "picRowingVorrak",
    "picExplorer",   "picHullLeft",   "picHullMiddle", "picHullRight", "picOar",
    "picRipples",    "picLily",       "picSnake",      "picCrocodile", "picButtonUp",
    "picButtonDown", "picEaten",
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

} // namespace pictures
