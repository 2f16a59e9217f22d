// A solver of its own for the puzzle as a player plays it from bank to bank, apart from the
// Game class: it proves that thirteen crossings are the fewest that win and that the fixed
// solution is one of them.
//
// A crossing goes from dock to dock with one or two figures aboard, at least one of whom rows.
// Passengers count for neither bank when the boat leaves, and for the bank they land on.

#include "solution.h"

#include <QTest>

#include <array>
#include <bit>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

namespace {

using RowerRule = std::function<bool(int figure)>;

constexpr unsigned allSix = 0b111111;
constexpr unsigned vorrakBits = 0b000111;   // figures 0-2
constexpr unsigned explorerBits = 0b111000; // figures 3-5

bool safe(unsigned bank) {
    const int vorraks = std::popcount(bank & vorrakBits);
    const int explorers = std::popcount(bank & explorerBits);
    return explorers == 0 || vorraks <= explorers;
}

// Who stands on the right bank (one bit per figure) and where the boat lies.
struct Position {
    unsigned right = 0;
    bool boatRight = false;

    unsigned left() const { return allSix & ~right; }
    unsigned boatBank() const { return boatRight ? right : left(); }
    int index() const { return static_cast<int>(right) * 2 + (boatRight ? 1 : 0); }
};

// Why these passengers may not make the next crossing, or nothing if they may.
std::optional<QString> refusal(const Position& at, unsigned passengers, const RowerRule& rows) {
    const int aboard = std::popcount(passengers);
    if (aboard < 1 || aboard > 2)
        return QStringLiteral("the boat takes one or two");
    if ((passengers & ~at.boatBank()) != 0)
        return QStringLiteral("a passenger is not on the boat's bank");
    bool rower = false;
    for (int figure = 0; figure < 6; ++figure)
        rower = rower || ((passengers >> figure & 1U) != 0 && rows(figure));
    if (!rower)
        return QStringLiteral("no rower");
    const unsigned from = at.boatBank() & ~passengers;
    const unsigned other = allSix & ~at.boatBank();
    if (!safe(from) || !safe(other))
        return QStringLiteral("eaten as the boat leaves");
    if (!safe(other | passengers))
        return QStringLiteral("eaten at the landing");
    return std::nullopt;
}

Position cross(const Position& at, unsigned passengers) {
    return {at.boatRight ? at.right & ~passengers : at.right | passengers, !at.boatRight};
}

// The fewest crossings from all six on the left to all six on the right, if any win.
std::optional<int> fewestCrossings(const RowerRule& rows) {
    std::array<int, 128> crossings;
    crossings.fill(-1);
    std::queue<Position> ahead;
    const Position start;
    crossings[start.index()] = 0;
    ahead.push(start);
    while (!ahead.empty()) {
        const Position at = ahead.front();
        ahead.pop();
        if (at.right == allSix)
            return crossings[at.index()];
        for (unsigned passengers = 1; passengers <= allSix; ++passengers) {
            if (refusal(at, passengers, rows))
                continue;
            const Position next = cross(at, passengers);
            if (crossings[next.index()] >= 0)
                continue;
            crossings[next.index()] = crossings[at.index()] + 1;
            ahead.push(next);
        }
    }
    return std::nullopt;
}

// Plays a table of crossings; names the first crossing that breaks a rule, or the end short of
// the right bank.
std::optional<QString> firstBreach(const std::vector<solution::Crossing>& table,
                                   const RowerRule& rows) {
    Position at;
    int k = 0;
    for (const auto& c : table) {
        ++k;
        if (c.toBank != (at.boatRight ? Bank::Left : Bank::Right))
            return QStringLiteral("crossing %1: the boat is already at that bank").arg(k);
        unsigned passengers = 0;
        for (int figure : c.passengers()) {
            if (passengers & (1U << figure))
                return QStringLiteral("crossing %1: one figure on both seats").arg(k);
            passengers |= 1U << figure;
        }
        if (const auto why = refusal(at, passengers, rows))
            return QStringLiteral("crossing %1: %2").arg(k).arg(*why);
        at = cross(at, passengers);
    }
    if (at.right != allSix)
        return QStringLiteral("not all six on the right bank after %1 crossings").arg(k);
    return std::nullopt;
}

const RowerRule gameRowers = [](int figure) { return figure == 0 || figure >= 3; };

std::vector<solution::Crossing> fixedSolution() {
    return {solution::crossings.begin(), solution::crossings.end()};
}

} // namespace

Q_DECLARE_METATYPE(RowerRule)
Q_DECLARE_METATYPE(std::vector<solution::Crossing>)

class TestShortest : public QObject {
    Q_OBJECT
private slots:
    void fewestCrossings_data();
    void fewestCrossings();
    void solutionTable_data();
    void solutionTable();
};

void TestShortest::fewestCrossings_data() {
    QTest::addColumn<RowerRule>("rows");
    QTest::addColumn<int>("fewest"); // -1: no crossing ever wins
    QTest::newRow("the rowing Vorrak and the explorers row") << gameRowers << 13;
    QTest::newRow("every figure rows") << RowerRule([](int) { return true; }) << 11;
    QTest::newRow("nobody rows") << RowerRule([](int) { return false; }) << -1;
}

void TestShortest::fewestCrossings() {
    QFETCH(RowerRule, rows);
    QFETCH(int, fewest);
    QCOMPARE(::fewestCrossings(rows).value_or(-1), fewest);
}

void TestShortest::solutionTable_data() {
    QTest::addColumn<std::vector<solution::Crossing>>("table");
    QTest::addColumn<QString>("breach"); // empty: a winning solution

    QTest::newRow("the fixed solution") << fixedSolution() << QString();

    // The solver's own checks must be able to fail.
    auto explorerFirst = fixedSolution();
    explorerFirst[0] = solution::to(Bank::Right, 5);
    QTest::newRow("an explorer alone first")
        << explorerFirst << QStringLiteral("crossing 1: eaten as the boat leaves");
    auto otherBank = fixedSolution();
    otherBank[2] = solution::to(Bank::Right, 1, 2);
    QTest::newRow("a figure from the other bank")
        << otherBank << QStringLiteral("crossing 3: a passenger is not on the boat's bank");
    auto noRower = fixedSolution();
    noRower[0] = solution::to(Bank::Right, 1, 2);
    QTest::newRow("no rower") << noRower << QStringLiteral("crossing 1: no rower");
    auto eatenAtLanding = fixedSolution();
    eatenAtLanding[2] = solution::to(Bank::Right, 0, 3);
    QTest::newRow("two Vorraks meet an explorer")
        << eatenAtLanding << QStringLiteral("crossing 3: eaten at the landing");
    auto twice = fixedSolution();
    twice[1] = solution::to(Bank::Right, 5);
    QTest::newRow("the same way twice")
        << twice << QStringLiteral("crossing 2: the boat is already at that bank");
    auto short12 = fixedSolution();
    short12.pop_back();
    QTest::newRow("one crossing short")
        << short12 << QStringLiteral("not all six on the right bank after 12 crossings");
}

void TestShortest::solutionTable() {
    QFETCH(std::vector<solution::Crossing>, table);
    QFETCH(QString, breach);
    QCOMPARE(firstBreach(table, gameRowers).value_or(QString()), breach);
    if (breach.isEmpty())
        QCOMPARE(static_cast<int>(table.size()), ::fewestCrossings(gameRowers).value_or(-1));
}

QTEST_APPLESS_MAIN(TestShortest)
#include "test_shortest.moc"
