#pragma once
// The catalogue of the game's seventeen pictures, built into the program as resources.

#include <QImage>
#include <QString>

enum class Pic {
    Scenery,
    PaletteDot,
    WindowIcon,
    Vorrak,
    RowingVorrak,
    Explorer,
    HullLeft,
    HullMiddle,
    HullRight,
    Oar,
    Ripples,
    Lily,
    Snake,
    Crocodile,
    ButtonUp,
    ButtonDown,
    Eaten,
};

namespace pictures {

inline constexpr int count = 17;

// The picture's name as the game calls it, e.g. "picScenery".
QString name(Pic pic);

// The picture itself, loaded from the resources once.
const QImage& image(Pic pic);

} // namespace pictures
