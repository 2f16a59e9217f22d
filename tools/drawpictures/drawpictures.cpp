// drawpictures DIR: draws the game's pictures (assets/picturelist.h) and writes them into DIR
// as PNG files.
//
// The pictures in assets/ are this program's output; draw them again with
//   drawpictures assets
// after changing a drawing. Nothing here depends on the time, the machine or chance.

#include "drawings.h"
#include "picturelist.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {
QImage asImage(const Canvas& canvas) {
    return canvas.image();
}
QImage asImage(QImage image) {
    return image;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "drawpictures: no directory %s\n", argv[1]);
        return 1;
    }
    // One row per listed picture: a picture on the list without its drawing fails to build.
    const std::vector<std::pair<const char*, std::function<QImage()>>> pictures = {
#define VORRAKS_DRAW_ROW(name) {"pic" #name, [] { return asImage(draw##name()); }},
        VORRAKS_PICTURES(VORRAKS_DRAW_ROW)
#undef VORRAKS_DRAW_ROW
    };
    for (const auto& [name, draw] : pictures) {
        const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        if (!draw().save(path, "PNG")) {
            std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
