#pragma once
// The product's words for the real-window tests, taken from game/narration and game/texts.h:
// these tests check that the window says the right thing at the right moment; test_narration
// checks the words themselves.

#include "events.h"
#include "narration.h"
#include "texts.h"

#include <QStringList>

#include <initializer_list>

namespace words {

inline QString text(const char* t) {
    return QString::fromUtf8(t);
}

// What a screen reader is told of these events, in order.
template <typename... Happened> QStringList told(Happened... happened) {
    return narration::tell(Events{Event(happened)...});
}

// "at the left bank", or "crossing".
inline QString boatAt(Bank bank) {
    return text(texts::boatAt).arg(narration::bankName(bank));
}
inline const QString crossing = text(texts::boatCrossing);
inline const QString emptyBoat = text(texts::emptyBoat);

// A seat's spoken name, counted from 1, with where the boat lies and who sits there.
inline QString seat(int number, const QString& where, const QString& who) {
    return text(number == 1 ? texts::seatOne : texts::seatTwo).arg(where, who);
}
inline QString hull(const QString& where, const QString& who) {
    return text(texts::hull).arg(where, who);
}
inline QString figures(std::initializer_list<int> figures) {
    return narration::figureList(figures, text(texts::emptyBoat));
}
inline QString position(std::initializer_list<int> left, const QString& where,
                        std::initializer_list<int> aboard, std::initializer_list<int> right,
                        int crossings) {
    return text(texts::position)
        .arg(narration::bankHolds(left), where, figures(aboard), narration::bankHolds(right))
        .arg(crossings);
}
// A bank's head count: "3 Vorraks against 2 explorers"; both banks', as the boat gives them.
inline QString headcount(int vorraks, int explorers) {
    const auto count = [](int n, const char* one, const char* many) {
        return text(texts::countOf).arg(n).arg(text(n == 1 ? one : many));
    };
    return text(texts::headcount)
        .arg(count(vorraks, texts::oneVorrak, texts::manyVorraks),
             count(explorers, texts::oneExplorer, texts::manyExplorers));
}
inline QString headcounts(const QString& left, const QString& right) {
    return text(texts::headcounts).arg(left, right);
}
// The eaten dialog as a screen reader hears it opening: its caption and its words.
inline QString eatenDialog() {
    return text(texts::eatenCaption) + QStringLiteral(": ") + texts::eatenDescription;
}

} // namespace words
