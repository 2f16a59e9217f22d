/*
 * Builds the spoken sentences by filling the numbered patterns of texts with figures, banks and
 * counts. Short phrases such as a name, a list or a head count are made first and set into longer
 * ones, up to the whole position. One path reads a GameState and describes how things stand; the
 * other, tell, reads only what an event carries and gives a list of sentences, which may be empty.
 * Nothing is kept between calls.
 */
#include "narration.h"

#include "texts.h"

#include <algorithm>
#include <type_traits>

namespace narration {

namespace {

QString words(const char* text) {
    return QString::fromUtf8(text);
}

// Seat 1 comes first. This reads seatHolds, not boatLoad, because the automatic solution fills the
// seats without touching boatLoad.
std::vector<int> aboard(const GameState& s) {
    std::vector<int> figures;
    for (const auto& held : s.seatHolds) {
        if (held)
            figures.push_back(*held);
    }
    return figures;
}

std::vector<int> standingOn(const GameState& s, Bank bank) {
    std::vector<int> figures;
    for (int i = 0; i < figureCount; ++i) {
        if (s.standsOn(bank)[i])
            figures.push_back(i);
    }
    return figures;
}

// Only a count of exactly 1 takes the singular, so zero gives "0 explorers".
QString countOf(int count, const char* one, const char* many) {
    return words(texts::countOf).arg(count).arg(words(count == 1 ? one : many));
}

QString counted(int vorraks, int explorers) {
    return words(texts::headcount)
        .arg(countOf(vorraks, texts::oneVorrak, texts::manyVorraks),
             countOf(explorers, texts::oneExplorer, texts::manyExplorers));
}

} // namespace

QString figureName(int figure) {
    switch (kindOf(figure)) {
    case FigureKind::RowingVorrak:
        return words(texts::rowingVorrak);
    case FigureKind::Vorrak:
        return words(texts::vorrakNumbered).arg(numberWithinKind(figure));
    case FigureKind::Explorer:
        return words(texts::explorerNumbered).arg(numberWithinKind(figure));
    }
    return {};
}

QString bankName(Bank bank) {
    return words(bank == Bank::Left ? texts::leftBank : texts::rightBank);
}

// With three names the last is taken off before the other two are joined by commas, so that it can
// follow " and ". One name stands alone, and `none` is used only for an empty list.
QString figureList(const std::vector<int>& figures, const QString& none) {
    QStringList names;
    for (int figure : figures)
        names.append(figureName(figure));
    if (names.size() < 2)
        return names.isEmpty() ? none : names.front();
    const QString last = names.takeLast();
    return names.join(words(texts::listSeparator)) + words(texts::listLast) + last;
}

std::optional<Bank> boatLiesAt(const GameState& s) {
    // This must be asked before the positions: after Row the pieces still lie on the dock until
    // the first tick, though the boat has left. boatSide would not serve either, since Row already
    // sets it to the bank ahead.
    if (s.boatMoving)
        return std::nullopt;
    // All six left edges must match a dock exactly. The solution's boat does so as well, as its 28
    // steps of 70 twips make the 1960 between the docks.
    if (s.pieceLeft == layout::leftDock)
        return Bank::Left;
    if (s.pieceLeft == layout::rightDock)
        return Bank::Right;
    return std::nullopt;
}

QString whereBoatLies(const GameState& s) {
    const std::optional<Bank> bank = boatLiesAt(s);
    return bank ? words(texts::boatAt).arg(bankName(*bank)) : words(texts::boatCrossing);
}

QString placeName(int figure, Bank bank) {
    return words(bank == Bank::Left ? texts::onLeftBank : texts::onRightBank)
        .arg(figureName(figure));
}

QString hullName(const GameState& s) {
    return words(texts::hull).arg(whereBoatLies(s), figureList(aboard(s), words(texts::emptyBoat)));
}

QString seatName(const GameState& s, int seat) {
    const auto& held = s.seatHolds[seat];
    return words(seat == 0 ? texts::seatOne : texts::seatTwo)
        .arg(whereBoatLies(s), held ? figureName(*held) : words(texts::emptyBoat));
}

QString crossingsName(int crossings) {
    return words(texts::crossings).arg(crossings);
}

QString headcount(const GameState& s, Bank bank) {
    const Headcount count = headcountOn(s, bank);
    // A bank with one kind only still gets both counts, such as "0 Vorraks against 2 explorers";
    // only a total of zero is "nobody".
    if (count.vorraks + count.explorers == 0)
        return words(texts::nobody);
    return counted(count.vorraks, count.explorers);
}

QString headcounts(const GameState& s) {
    return words(texts::headcounts).arg(headcount(s, Bank::Left), headcount(s, Bank::Right));
}

QString bankHolds(const std::vector<int>& figures) {
    if (figures.empty())
        return words(texts::nobody);
    // Whoever is not a Vorrak counts as an explorer: three figures with two Vorraks among them
    // leave 3 - 2 = 1.
    const auto vorraks = static_cast<int>(std::ranges::count_if(figures, isVorrak));
    return words(texts::bankHolds)
        .arg(counted(vorraks, static_cast<int>(figures.size()) - vorraks), figureList(figures, {}));
}

QString position(const GameState& s) {
    // The first call fills %1 to %4 together, which leaves %5 as the lowest marker for the number
    // of crossings.
    return words(texts::position)
        .arg(bankHolds(standingOn(s, Bank::Left)), whereBoatLies(s),
             figureList(aboard(s), words(texts::emptyBoat)), bankHolds(standingOn(s, Bank::Right)))
        .arg(s.crossingCount);
}

QString positionAndKeys(const GameState& s) {
    return words(texts::positionAndKeys).arg(position(s), words(texts::keysSpoken));
}

QStringList tell(const Event& happened) {
    // Each event type has fields of its own, so the branches are chosen at compile time and only
    // the matching one is compiled for a type.
    return std::visit(
        [](const auto& e) -> QStringList {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, event::NewGame>) {
                return {words(texts::gameBegun)};
            } else if constexpr (std::is_same_v<E, event::MessageShown>) {
                // Exactly as shown, and again when the rules show the same text again.
                return {e.text};
            } else if constexpr (std::is_same_v<E, event::Boarded>) {
                // Seats are counted from 0 in the rules and from 1 in speech.
                return {words(texts::boarded)
                            .arg(figureName(e.figure))
                            .arg(e.seat + 1)
                            .arg(bankName(e.bank))};
            } else if constexpr (std::is_same_v<E, event::Landed>) {
                return {words(texts::landed)
                            .arg(figureName(e.figure))
                            .arg(e.seat + 1)
                            .arg(bankName(e.bank))};
            } else if constexpr (std::is_same_v<E, event::Departed>) {
                return {words(texts::departed).arg(bankName(e.from), figureList(e.aboard, {}))};
            } else if constexpr (std::is_same_v<E, event::TurnedBack>) {
                return {words(texts::turnedBack).arg(bankName(e.toward))};
            } else if constexpr (std::is_same_v<E, event::Arrived>) {
                return {words(texts::arrived).arg(bankName(e.bank)).arg(e.crossings)};
            } else if constexpr (std::is_same_v<E, event::Crossed>) {
                // Without this an empty group would give a sentence with no subject.
                if (e.figures.empty())
                    return {};
                return {words(e.figures.size() == 1 ? texts::crossedAlone : texts::crossed)
                            .arg(figureList(e.figures, {}), bankName(e.bank))};
            } else if constexpr (std::is_same_v<E, event::Ignored>) {
                return {words(e.why == event::Ignored::Why::BoatFull ? texts::boatFull
                                                                     : texts::seatEmpty)};
            } else if constexpr (std::is_same_v<E, event::Won>) {
                // The game-over dialog tells it, in its own words, as it opens.
                return {};
            } else {
                // A type added to Event without a branch above stops the build here instead of
                // being told as Eaten.
                static_assert(std::is_same_v<E, event::Eaten>);
                return {words(texts::outnumbered)
                            .arg(bankName(e.bank), counted(e.vorraks, e.explorers))};
            }
        },
        happened);
}

// Sentences keep the order of the events: a boat arriving with two aboard gives the arrival, then
// the two landings.
QStringList tell(const Events& happened) {
    QStringList all;
    for (const Event& e : happened)
        all += tell(e);
    return all;
}

} // namespace narration
