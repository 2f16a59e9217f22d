#pragma once
// The catalogue of the game's pictures, built into the program as resources. The list itself
// is assets/picturelist.h; everything here follows from it.

#include "picturelist.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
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

// The picture itself, loaded from the resources once, as it is stored: 8-bit, with its palette.
const QImage& image(Pic pic);

// The same picture in the form the screen paints fastest, converted once at first use. An 8-bit
// picture drawn as it is takes Qt's slow path, which for a large one wakes a pool of threads.
// Only on the GUI thread.
const QPixmap& pixmap(Pic pic);

// The window's icon at the sizes task bars, switchers and docks draw, so none of them enlarges a
// small one: picWindowIcon as drawn at 32 px, the desktops' own small faces (smallicons.h) at
// 16 and 24 px, where a resampled copy blurs, resampled by area at the others.
inline constexpr int windowIconSizes[] = {16, 24, 32, 48, 64, 128};
QIcon windowIcon();

} // namespace pictures
