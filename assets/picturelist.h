#pragma once
// The game's pictures, each named once, in catalogue order. PICTURE(Name) stands for the
// enumerator Pic::Name, the picture "picName", its file assets/picName.png and the drawing
// tool's drawName(). C++ expands the list as an X-macro; assets/CMakeLists.txt reads the
// PICTURE lines for the resource list, so keep one entry to a line. Scenery is the river
// scene behind everything (picScenery); the creatures on it are Ripples to Crocodile.

// clang-format off
#define VORRAKS_PICTURES(PICTURE) \
    PICTURE(Scenery)              \
    PICTURE(PaletteDot)           \
    PICTURE(WindowIcon)           \
    PICTURE(Vorrak)               \
    PICTURE(RowingVorrak)         \
    PICTURE(Explorer)             \
    PICTURE(HullLeft)             \
    PICTURE(HullMiddle)           \
    PICTURE(HullRight)            \
    PICTURE(Oar)                  \
    PICTURE(Ripples)              \
    PICTURE(Lily)                 \
    PICTURE(Snake)                \
    PICTURE(Crocodile)            \
    PICTURE(ButtonUp)             \
    PICTURE(ButtonDown)           \
    PICTURE(Eaten)
// clang-format on
