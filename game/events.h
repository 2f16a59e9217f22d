#pragma once
// What happened in play, as the rules record it: the window tells a screen reader from these,
// never from a difference of two states.

#include "vocabulary.h"

#include <QString>

#include <variant>
#include <vector>

namespace event {

// A new game has begun, perhaps in the very position the last one left.
struct NewGame {};
// The rules put a text on the message line, perhaps the same one again.
struct MessageShown {
    QString text;
};
// A figure took a seat from a bank, or left it for the bank where the boat lies.
struct Boarded {
    int figure;
    int seat;
    Bank bank;
};
struct Landed {
    int figure;
    int seat;
    Bank bank;
};
// A press on a figure or a seat that did nothing: the boat was full, or the seat empty.
struct Ignored {
    enum class Why { BoatFull, SeatEmpty } why;
};
// Row: the boat leaves a bank with its passengers, seat 1 first, or turns back in mid-river.
struct Departed {
    Bank from;
    std::vector<int> aboard;
};
struct TurnedBack {
    Bank toward;
};
// The boat came to rest at a bank, after this many crossings.
struct Arrived {
    Bank bank;
    int crossings;
};
// The automatic solution carried these figures over, in the order of their numbers.
struct Crossed {
    std::vector<int> figures;
    Bank bank;
};
// All six stand on the right bank after this many crossings; the game-over dialog says so.
struct Won {
    int crossings;
};
// A bank's explorers were outnumbered.
struct Eaten {
    Bank bank;
    int vorraks;
    int explorers;
};

} // namespace event

using Event = std::variant<event::NewGame, event::MessageShown, event::Boarded, event::Landed,
                           event::Departed, event::TurnedBack, event::Arrived, event::Crossed,
                           event::Won, event::Eaten, event::Ignored>;
using Events = std::vector<Event>;
