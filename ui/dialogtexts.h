#pragma once
// The fixed texts of the Help and About windows.

#include <QString>
#include <QStringList>

namespace texts {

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
