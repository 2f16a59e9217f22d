// drawpictures DIR: draws the game's seventeen pictures and writes them into DIR as PNG files.
//
// The pictures in assets/ are this program's output; draw them again with
//   drawpictures assets
// after changing a drawing. Nothing here depends on the time, the machine or chance.

#include "drawings.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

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
    const auto icon = [](Canvas (*draw)()) { return [draw] { return draw().image(); }; };
    const std::vector<std::pair<const char*, std::function<QImage()>>> pictures = {
        {"picScenery", icon(drawScenery)},
        {"picPaletteDot", drawPaletteDot},
        {"picWindowIcon", icon(drawWindowIcon)},
        {"picVorrak", icon(drawVorrak)},
        {"picRowingVorrak", icon(drawRowingVorrak)},
        {"picExplorer", icon(drawExplorer)},
        {"picHullLeft", icon(drawHullLeft)},
        {"picHullMiddle", icon(drawHullMiddle)},
        {"picHullRight", icon(drawHullRight)},
        {"picOar", icon(drawOar)},
        {"picRipples", icon(drawRipples)},
        {"picLily", icon(drawLily)},
        {"picSnake", icon(drawSnake)},
        {"picCrocodile", icon(drawCrocodile)},
        {"picButtonUp", icon(drawButtonUp)},
        {"picButtonDown", icon(drawButtonDown)},
        {"picEaten", icon(drawEaten)},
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
