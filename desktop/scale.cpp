#include "scale.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace desktop {

int wholeScale(double factor, int largest) {
    // Compared before it is converted: a double beyond int's range has no int.
    if (!std::isfinite(factor) || !(factor >= 1.5) || largest <= 1)
        return 1;
    const double whole = std::floor(factor + 0.5);
    return whole >= double(largest) ? largest : static_cast<int>(whole);
}

int largestScale(QSize room, QSize window, QSize frame) {
    if (window.isEmpty())
        return 1;
    return std::max(1, std::min((room.width() - frame.width()) / window.width(),
                                (room.height() - frame.height()) / window.height()));
}

namespace {

struct ListedFactor {
    std::optional<QByteArray> name; // none for an entry that goes by its place
    double factor;
    QByteArray* text;
};

// The entries Qt reads, in order: "name=factor" (the name ends at the last '=') or a factor
// alone, each a number above 0; the rest are skipped.
std::vector<ListedFactor> readFactors(QList<QByteArray>& entries) {
    std::vector<ListedFactor> read;
    for (QByteArray& entry : entries) {
        const qsizetype equals = entry.lastIndexOf('=');
        bool ok = false;
        const double factor = entry.mid(equals + 1).toDouble(&ok);
        if (!ok || !(factor > 0))
            continue;
        read.push_back(
            {equals >= 0 ? std::optional(entry.left(equals)) : std::nullopt, factor, &entry});
    }
    return read;
}

} // namespace

QByteArray wholeScaleFactors(const QByteArray& factors) {
    QList<QByteArray> entries = factors.split(';');
    for (const ListedFactor& listed : readFactors(entries)) {
        const QByteArray whole = QByteArray::number(wholeScale(listed.factor, mostScale));
        *listed.text = listed.name ? *listed.name + '=' + whole : whole;
    }
    return entries.join(';');
}

double listedScaleFactor(const QByteArray& factors, qsizetype index, const QByteArray& name) {
    QList<QByteArray> entries = factors.split(';');
    double found = 0;
    qsizetype number = 0;
    for (const ListedFactor& listed : readFactors(entries)) {
        if (listed.name ? *listed.name == name : number == index)
            found = listed.factor;
        ++number;
    }
    return found;
}

} // namespace desktop
