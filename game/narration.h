#pragma once
// The game in words for a screen reader: what happened, and the position as it stands, from
// the rules' events and state alone. Pure functions; the words themselves are in texts.h.

#include "events.h"
#include "game.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace narration {

QString figureName(int figure);
QString bankName(Bank bank);
// "Vorrak 1, Vorrak 2 and Explorer 1"; `none` for nobody.
QString figureList(const std::vector<int>& figures, const QString& none);

// The bank the boat lies at; none while it crosses.
std::optional<Bank> boatLiesAt(const GameState& s);
// "at the left bank" or "crossing".
QString whereBoatLies(const GameState& s);

// The spoken names of the controls that follow the game.
QString placeName(int figure, Bank bank);
QString hullName(const GameState& s);
QString seatName(const GameState& s, int seat);
QString crossingsName(int crossings);
// A bank's head count ("3 Vorraks against 2 explorers", or "nobody"); both banks' ("Left bank,
// ... Right bank, ..."); and a bank with these figures on it, its head count first.
QString headcount(const GameState& s, Bank bank);
QString headcounts(const GameState& s);
QString bankHolds(const std::vector<int>& figures);
// The whole position, as a glance at the window gives it.
QString position(const GameState& s);
// The position followed by the keys a screen reader's player walks the scene with: what Row,
// which has the focus first, describes until they have been heard.
QString positionAndKeys(const GameState& s);

// What a screen reader is told of what happened, in order.
QStringList tell(const Event& happened);
QStringList tell(const Events& happened);

} // namespace narration
