#pragma once
// The catalogue of the game's pictures, built into the program as resources. The list itself
// is assets/picturelist.h; everything here follows from it.

#include "picturelist.h"

#include <QImage>
#include <QString>

#include <iterator>

enum class Pic {
#define VORRAKS_PIC_ENUMERATOR(name) name,
    VORRAKS_PICTURES(VORRAKS_PIC_ENUMERATOR)
#undef VORRAKS_PIC_ENUMERATOR
};

namespace pictures {

// Every picture, in catalogue order.
inline constexpr Pic all[] = {
#define VORRAKS_PIC_ENTRY(name) Pic::name,
    VORRAKS_PICTURES(VORRAKS_PIC_ENTRY)
#undef VORRAKS_PIC_ENTRY
};

inline constexpr int count = int(std::size(all));

// The picture's name as the game calls it, e.g. "picScenery".
QString name(Pic pic);

// The picture itself, loaded from the resources once.
const QImage& image(Pic pic);

} // namespace pictures
