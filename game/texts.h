#pragma once
// Every text the rules put on the message line or into the game-over dialog.

#include <QString>

namespace texts {

inline const QString noRower = QStringLiteral("No rower");
inline const QString leftBankRefused = QStringLiteral("Rowing-boat on opposite bank");
inline const QString rightBankRefused = QStringLiteral("La barca è sull'altro lato");
inline const QString beCareful = QStringLiteral("Be careful!");
inline const QString bravo = QStringLiteral("Bravo");
inline const QString automaticSolution = QStringLiteral("Automatic solution");

inline QString gameCompleted(int crossings) {
    return QStringLiteral("Game completed. ") + QString::number(crossings) +
           QStringLiteral(" passages");
}

} // namespace texts
