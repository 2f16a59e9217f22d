#pragma once
// Plays a short script of player actions on the game and describes the resulting state, so
// that a table row reads like what a player did and what they then see.
//
//   S3 / D3   click the left / right bank place 3
//   R0        click seat R(0)
//   row       click "&Row"
//   tick      one timer tick; tick*28 for 28 of them

#include "game.h"

#include <QStringList>

inline void playScript(Game& game, const QString& script) {
    for (const QString& word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("row")) {
            game.rowCommand();
        } else if (word.startsWith(QLatin1String("tick"))) {
            const int times =
                word.contains(QLatin1Char('*')) ? word.section(QLatin1Char('*'), 1).toInt() : 1;
            for (int t = 0; t < times; ++t)
                game.timerTick();
        } else {
            const int index = word.mid(1).toInt();
            switch (word.at(0).toLatin1()) {
            case 'S':
                game.clickLeftPlace(index);
                break;
            case 'D':
                game.clickRightPlace(index);
                break;
            case 'R':
                game.clickSeat(index);
                break;
            default:
                qFatal("bad script word %s", qPrintable(word));
            }
        }
    }
}

// The bank as the game numbers it, 0 for none yet.
inline int sideNumber(const std::optional<Bank>& bank) {
    return bank ? static_cast<int>(*bank) : 0;
}

// "L0124 R35 seats 3,- load1 rowers1 side1 count0 'No rower'"
inline QString describe(const GameState& s) {
    QString left, right;
    for (int i = 0; i < figureCount; ++i) {
        if (s.standsLeft[i])
            left += QString::number(i);
        if (s.standsRight[i])
            right += QString::number(i);
    }
    const auto seat = [&](int j) {
        return s.seatHolds[j] ? QString::number(*s.seatHolds[j]) : QStringLiteral("-");
    };
    return QStringLiteral("L%1 R%2 seats %3,%4 load%5 rowers%6 side%7 count%8 '%9'")
        .arg(left, right, seat(0), seat(1))
        .arg(s.boatLoad)
        .arg(s.rowersInBoat)
        .arg(sideNumber(s.boatSide))
        .arg(s.crossingCount)
        .arg(s.message);
}
