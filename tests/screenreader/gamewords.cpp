// gamewords FILE: writes the game's words as the screen-reader tests read them (figures.py): the
// figures' spoken names, the shortest win, and every text and pattern of game/texts.h they use.

#include "gamemenu.h"
#include "narration.h"
#include "solution.h"
#include "texts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

// Everything is gathered in memory before the file is opened, so a wrong call leaves an existing
// file untouched. The exit code is 2 for a wrong number of arguments and 1 when the file cannot be
// opened or reports an error.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gamewords FILE\n");
        return 2;
    }
    // A name's position in this array is the figure's number, and the crossings below refer to
    // figures by that number. The order must therefore stay that of the figure indexes.
    QJsonArray figures;
    for (int i = 0; i < figureCount; ++i)
        figures.append(narration::figureName(i));
    // The crossings keep the order in which they are played. Each is a pair of the bank the boat
    // heads for and the list of figures aboard: figures 0 and 3 going right become ["right", [0,
    // 3]].
    QJsonArray crossings;
    for (const solution::Crossing& c : solution::crossings) {
        QJsonArray aboard;
        for (int figure : c.passengers())
            aboard.append(figure);
        // The passenger list goes in as a single nested element, so the pair has two elements
        // however many are aboard.
        crossings.append(QJsonArray{c.toBank == Bank::Left ? "left" : "right", aboard});
    }
    // Reads the text as UTF-8, so letters outside ASCII reach the JSON whole.
    const auto text = [](const char* t) { return QString::fromUtf8(t); };
    // The Game menu's entries in order, each as a screen reader names it and its access key.
    QJsonArray entries;
    // Separators are left out, so an entry's position here counts only the entries that have a
    // caption to speak and can differ from its row in the menu table.
    for (const menu::Entry& row : menu::entries) {
        if (!menu::isSeparator(row))
            entries.append(
                QJsonObject{{"name", QString(text(row.caption)).remove(QLatin1Char('&'))},
                            {"key", QString(QLatin1Char(menu::accessKey(row.caption))).toLower()}});
    }
    // The menu's own key is found in the same way as those of its entries, so a reader of the file
    // can open the menu and then choose an entry by keys alone.
    const QJsonObject gameMenu{
        {"key", QString(QLatin1Char(menu::accessKey(menu::game.caption))).toLower()},
        {"entries", entries}};
    // One array element for each help line, in the order the help gives them.
    const QJsonArray help = QJsonArray::fromStringList(texts::helpLines());
    // The keys on the left are what the reading side looks up, so renaming one here means renaming
    // it there. Their order is free, since a JSON object is read by key. Button and entry captions
    // lose their ampersands, to match what is spoken. The winning text is the one entry filled in
    // here with a number, the length of the shortest solution, so it fits only a game won in
    // exactly that many crossings.
    const QJsonObject words{
        {"noRower", texts::noRower},
        {"leftBankRefused", texts::leftBankRefused},
        {"rightBankRefused", texts::rightBankRefused},
        {"beCareful", texts::beCareful},
        {"automaticSolution", texts::automaticSolution},
        {"won", texts::gameCompleted(int(solution::crossings.size()))},
        {"eatenDescription", texts::eatenDescription},
        {"mainCaption", text(texts::mainCaption)},
        {"helpCaption", text(texts::helpCaption)},
        {"solutionEntry", QString(text(texts::solutionCaption)).remove(QLatin1Char('&'))},
        {"helpEntry", QString(text(texts::helpEntryCaption)).remove(QLatin1Char('&'))},
        {"aboutCaption", text(texts::aboutCaption)},
        {"aboutEntry", QString(text(texts::aboutEntryCaption)).remove(QLatin1Char('&'))},
        {"aboutIcon", text(texts::aboutIconSpoken)},
        {"aboutUpFace", text(texts::aboutUpFaceSpoken)},
        {"aboutDownFace", text(texts::aboutDownFaceSpoken)},
        {"blank", text(texts::blankLine)},
        // The creatures' spoken names, by the names the main window's creature rows give them.
        {"ripplesSpoken", text(texts::ripplesSpoken)},
        {"lilySpoken", text(texts::lilySpoken)},
        {"snakeSpoken", text(texts::snakeSpoken)},
        {"crocodileSpoken", text(texts::crocodileSpoken)},
        {"row", QString(text(texts::rowCaption)).remove(QLatin1Char('&'))},
        {"end", QString(text(texts::endCaption)).remove(QLatin1Char('&'))},
        {"river", text(texts::riverSpoken)},
        {"ok", QString(text(texts::okCaption)).remove(QLatin1Char('&'))},
        {"leftBank", text(texts::leftBank)},
        {"rightBank", text(texts::rightBank)},
        {"onLeftBank", text(texts::onLeftBank)},
        {"onRightBank", text(texts::onRightBank)},
        {"seatOne", text(texts::seatOne)},
        {"seatTwo", text(texts::seatTwo)},
        {"crossings", text(texts::crossings)},
        {"boatAt", text(texts::boatAt)},
        {"emptyBoat", text(texts::emptyBoat)},
        {"nobody", text(texts::nobody)},
        {"listSeparator", text(texts::listSeparator)},
        {"listLast", text(texts::listLast)},
        {"headcount", text(texts::headcount)},
        {"bankHolds", text(texts::bankHolds)},
        {"headcounts", text(texts::headcounts)},
        {"position", text(texts::position)},
        {"boarded", text(texts::boarded)},
        {"landed", text(texts::landed)},
        {"arrived", text(texts::arrived)},
        {"gameBegun", text(texts::gameBegun)},
        {"departed", text(texts::departed)},
        {"crossed", text(texts::crossed)},
        {"crossedAlone", text(texts::crossedAlone)},
        {"outnumbered", text(texts::outnumbered)},
        {"countOf", text(texts::countOf)},
        {"oneVorrak", text(texts::oneVorrak)},
        {"manyVorraks", text(texts::manyVorraks)},
        {"oneExplorer", text(texts::oneExplorer)},
        {"manyExplorers", text(texts::manyExplorers)},
        {"boatFull", text(texts::boatFull)},
        {"seatEmpty", text(texts::seatEmpty)},
        {"solutionPlaying", text(texts::solutionPlaying)},
        {"closesByOk", text(texts::closesByOk)},
        {"pressKeys", text(texts::pressKeys)},
        {"keysSpoken", text(texts::keysSpoken)},
        {"rowKey", QString(QLatin1Char(menu::accessKey(texts::rowCaption))).toLower()},
        {"nobodyOn", text(texts::nobodyOn)},
        {"nothingFurtherLeft", text(texts::nothingFurtherLeft)},
        {"nothingFurtherRight", text(texts::nothingFurtherRight)},
    };
    // The argument arrives in the system's local encoding, unlike the game's texts, so it is
    // decoded separately.
    QFile out(QString::fromLocal8Bit(argv[1]));
    // Truncating empties an older file first; otherwise a shorter result would leave the old tail
    // behind it and the JSON would not parse.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "gamewords: cannot write %s\n", argv[1]);
        return 1;
    }
    // The five top-level keys are part of the format too. The figures and the solution belong
    // together, as the numbers in the second index the first.
    out.write(QJsonDocument(QJsonObject{{"figures", figures},
                                        {"solution", crossings},
                                        {"help", help},
                                        {"menu", gameMenu},
                                        {"words", words}})
                  .toJson());
    return out.error() == QFileDevice::NoError ? 0 : 1;
}
