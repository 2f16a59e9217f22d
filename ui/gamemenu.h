#pragma once
// The Game menu, every entry one row: its object name, its caption (whose "&" marks the access
// key), the command it gives and when it is available. The main window builds the menu from
// these rows, connects each entry to its command and makes it available or not; tests/ui's menu
// test reads the window's menu back against them. A new entry is a row here (and, for a new
// command, its case in MainWindow::perform).

#include "texts.h"

#include <array>

namespace menu {

enum class Command { None, Solution, Help, About, End };

// Always, or together with the game's six commands (GameState::commandsAvailable), which the
// automatic solution takes away.
enum class Available { Always, WithCommands };

// A separator has an empty caption and no command.
struct Entry {
    const char* name;
    const char* caption = "";
    Command command = Command::None;
    Available available = Available::Always;
};

// The menu itself, and its entry on the menu bar, which has an object name of its own.
struct Bar {
    const char* name;
    const char* caption;
    const char* barEntry;
    Available available;
};

inline constexpr Bar game{"Gioco", texts::gameMenuCaption, "GiocoMenu", Available::WithCommands};

inline constexpr std::array entries{
    Entry{"Soluzione", texts::solutionCaption, Command::Solution, Available::WithCommands},
    Entry{"rigaa"},
    Entry{"Aiuto", texts::helpEntryCaption, Command::Help, Available::WithCommands},
    Entry{"rigab"},
    Entry{"Info", texts::aboutEntryCaption, Command::About, Available::WithCommands},
    Entry{"rigac"},
    Entry{"Fine", texts::endEntryCaption, Command::End, Available::Always},
};

constexpr bool isSeparator(const Entry& entry) {
    return entry.caption[0] == '\0';
}

// The letter after the caption's "&", in upper case; 0 for none.
constexpr char accessKey(const char* caption) {
    for (; *caption; ++caption) {
        if (caption[0] == '&' && caption[1] && caption[1] != '&')
            return caption[1] >= 'a' && caption[1] <= 'z' ? char(caption[1] - 'a' + 'A')
                                                          : caption[1];
    }
    return 0;
}

// Every entry that gives a command has a caption with an access key of its own in the menu.
constexpr bool entriesWellFormed() {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if ((e.command == Command::None) != isSeparator(e))
            return false;
        if (isSeparator(e))
            continue;
        if (!accessKey(e.caption))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (!isSeparator(entries[j]) && accessKey(entries[j].caption) == accessKey(e.caption))
                return false;
        }
    }
    return true;
}
static_assert(entriesWellFormed(), "each entry a caption with an access key of its own, or none");

} // namespace menu
