#pragma once
// Every text the game shows or speaks, in one place: the message line, the game-over text, the
// dialogs' fixed texts, and the words a screen reader hears (composed in narration.h). A
// pattern's %1, %2, ... are filled in where it is used.

#include <QString>
#include <QStringList>

namespace texts {

// The message line and the game-over dialog.
inline const QString noRower = QStringLiteral("No rower");
inline const QString leftBankRefused = QStringLiteral("Rowing-boat on opposite bank");
inline const QString rightBankRefused = QStringLiteral("La barca è sull'altro lato");
inline const QString beCareful = QStringLiteral("Be careful!");
inline const QString bravo = QStringLiteral("Bravo");
inline const QString automaticSolution = QStringLiteral("Automatic solution");
// Every text the message line shows (the tests hold each against its width).
inline const QStringList messageLine{noRower,   leftBankRefused, rightBankRefused,
                                     beCareful, bravo,           automaticSolution};

inline QString gameCompleted(int crossings) {
    return QStringLiteral("Game completed. ") + QString::number(crossings) +
           QStringLiteral(" passages");
}

// Window captions, and the captions of buttons and menu entries, whose "&" marks the access key.
inline constexpr char mainCaption[] = "Vorraks";
inline constexpr char eatenCaption[] = "Gnam Gnam";
inline constexpr char gameOverCaption[] = "Game over";
inline constexpr char helpCaption[] = "Help";
inline constexpr char aboutCaption[] = "About";
inline constexpr char rowCaption[] = "&Row";
inline constexpr char endCaption[] = "&End";
inline constexpr char okCaption[] = "&OK";
inline constexpr char gameMenuCaption[] = "&Game";
inline constexpr char solutionCaption[] = "&Solution";
inline constexpr char helpEntryCaption[] = "&Help";
inline constexpr char aboutEntryCaption[] = "&About";
inline constexpr char endEntryCaption[] = "&End";

// Fixed spoken names of pictures with no words of their own, and of an empty Help line.
inline constexpr char riverSpoken[] = "The river";
inline constexpr char ripplesSpoken[] = "Ripples";
inline constexpr char lilySpoken[] = "Water lily";
inline constexpr char snakeSpoken[] = "Snake";
inline constexpr char crocodileSpoken[] = "Crocodile";
inline constexpr char oarSpoken[] = "Oar";
inline constexpr char aboutIconSpoken[] = "Vorraks icon";
// The About window's two faces of its icon, held out of sight.
inline constexpr char aboutUpFaceSpoken[] = "Vorraks icon, raised";
inline constexpr char aboutDownFaceSpoken[] = "Vorraks icon, pressed";
inline constexpr char blankLine[] = "blank";

// What a screen reader calls the figures and the banks.
inline constexpr char rowingVorrak[] = "Rowing Vorrak";
inline constexpr char vorrakNumbered[] = "Vorrak %1";
inline constexpr char explorerNumbered[] = "Explorer %1";
inline constexpr char leftBank[] = "left bank";
inline constexpr char rightBank[] = "right bank";

// Spoken names of the main window's controls that follow the game: a place's %1 is its figure;
// the hull's %1 is where the boat lies, %2 who is aboard; a seat's %2 is its figure.
inline constexpr char onLeftBank[] = "%1 on the left bank";
inline constexpr char onRightBank[] = "%1 on the right bank";
inline constexpr char hull[] = "Boat hull, %1: %2";
inline constexpr char seatOne[] = "Boat seat 1, %1: %2";
inline constexpr char seatTwo[] = "Boat seat 2, %1: %2";
inline constexpr char crossings[] = "Crossings: %1";
inline constexpr char boatAt[] = "at the %1";
inline constexpr char boatCrossing[] = "crossing";
// What an empty boat or seat, and an empty bank, are called.
inline constexpr char emptyBoat[] = "empty";
inline constexpr char nobody[] = "nobody";
// Names in a list: "Vorrak 1, Vorrak 2 and Explorer 1".
inline constexpr char listSeparator[] = ", ";
inline constexpr char listLast[] = " and ";
// A bank's head count, as a glance at it gives it: "3 Vorraks against 2 explorers"; a bank with
// someone on it in the position: its head count, then who stands there.
inline constexpr char headcount[] = "%1 against %2";
inline constexpr char bankHolds[] = "%1: %2";
// The whole position, as a glance at the window gives it: each bank as a bank is told.
inline constexpr char position[] = "Left bank, %1. Boat %2: %3. Right bank, %4. Crossings: %5";
// Both banks' head counts, as the boat's seats and hull give them.
inline constexpr char headcounts[] = "Left bank, %1. Right bank, %2";

// What a screen reader hears of what happens, besides the message line's own texts.
inline constexpr char boarded[] = "%1 boards seat %2 at the %3";
inline constexpr char landed[] = "%1 lands from seat %2 on the %3";
inline constexpr char arrived[] = "The boat reached the %1. Crossings: %2";
inline constexpr char gameBegun[] = "New game";
inline constexpr char departed[] = "The boat leaves the %1 with %2";
inline constexpr char turnedBack[] = "The boat turns back to the %1";
inline constexpr char crossed[] = "%1 cross to the %2";
inline constexpr char crossedAlone[] = "%1 crosses to the %2";
inline constexpr char outnumbered[] = "On the %1, %2"; // %2: the bank's head count
inline constexpr char countOf[] = "%1 %2";
inline constexpr char oneVorrak[] = "Vorrak";
inline constexpr char manyVorraks[] = "Vorraks";
inline constexpr char oneExplorer[] = "explorer";
inline constexpr char manyExplorers[] = "explorers";
// Why a key did nothing, where a screen reader would otherwise hear nothing at all.
inline constexpr char boatFull[] = "The boat is full";
inline constexpr char seatEmpty[] = "The seat is empty";
inline constexpr char solutionPlaying[] = "The automatic solution is playing";
inline constexpr char pressKeys[] = "Space or Enter presses it";
inline constexpr char closesByOk[] = "Alt+O closes this window";

// The keys a screen reader's player walks the scene with, said after the position on Row when
// it first has the focus; and what an arrow key says where it moves no focus (%1 a bank).
inline constexpr char keysSpoken[] =
    "Keys: Left and Right go between the banks and the boat, Up and Down along them, "
    "Space seats or lands, Alt+R rows";
inline constexpr char positionAndKeys[] = "%1. %2";
inline constexpr char nothingFurtherLeft[] = "Nothing further left";
inline constexpr char nothingFurtherRight[] = "Nothing further right";
inline constexpr char nobodyOn[] = "Nobody on the %1";

// The Help and About windows, and the eaten dialog's spoken words.

// The maker, as the About window and the Help window name it.
inline constexpr char makerName[] = "The Vorraks project";
inline const QString maker = QString::fromUtf8(makerName);

// The About window's title and version lines, which openAbout writes in as it opens the window.
inline const QString aboutTitle = QStringLiteral("Vorraks for Windows 95");
inline const QString aboutVersion = QStringLiteral("Versione 1.00 - 1998");

// The author's credit the About window's icon reveals while it is held down: ten characters.
inline const QString credit = QStringLiteral("By Vorraks");

// What a screen reader says of the eaten dialog, whose picture has no words.
inline const QString eatenDescription =
    QStringLiteral("The Vorraks have eaten the explorers. A new game begins.");

// The Help window's 33 lines, one list entry each; an empty string is an empty line.
inline QStringList helpLines() {
    const QString rule(54, QLatin1Char('_'));
    return {
        QStringLiteral("VORRAKS for Windows 95"),
        QStringLiteral("Release 1.0"),
        QStringLiteral("Rights in the program: ") + maker,
        QStringLiteral("Copyright (c) 2026 ") + maker,
        QString(),
        QStringLiteral("VORRAKS is free software (MIT licence):"),
        QStringLiteral("pass it on freely, with this notice."),
        QString(),
        QStringLiteral("The program is provided \"as is\", without"),
        QStringLiteral("warranty of any kind, express or implied,"),
        QStringLiteral("including but not limited to the"),
        QStringLiteral("warranties of merchantability, fitness"),
        QStringLiteral("for a particular purpose and"),
        QStringLiteral("noninfringement. In no event shall the"),
        QStringLiteral("authors or copyright holders be liable"),
        QStringLiteral("for any claim, damages or other liability,"),
        QStringLiteral("whether in contract, tort or otherwise,"),
        QStringLiteral("arising from, out of or in connection with it."),
        rule,
        QString(),
        QStringLiteral("VORRAKS is a challenge to death."),
        QStringLiteral("You must lead the explorers to the opposite"),
        QStringLiteral("bank of the Potutu river, with vorraks!"),
        QStringLiteral("Vorraks eats explorers if vorraks are"),
        QStringLiteral("superiority in numbers!!!"),
        rule,
        QString(),
        maker,
        QStringLiteral("Street address: none — no office"),
        QStringLiteral("Postcode and town: none"),
        QStringLiteral("Telephone: none"),
        QStringLiteral("E-mail: none"),
        QStringLiteral("Web: none"),
    };
}

} // namespace texts
