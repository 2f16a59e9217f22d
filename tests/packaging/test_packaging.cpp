// The release notes in debian/changelog and in the built metainfo say what CHANGELOG.md says,
// word for word and every punctuation mark kept, release by release.

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QXmlStreamReader>

namespace {

QString contents(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Each release as "VERSION DATE" followed by its items, every item on one line.
using Notes = QStringList;

// Items begin with BULLET; their further lines are indented; a line of anything else ends them.
void readItems(const QStringList& lines, qsizetype& at, const QString& bullet, Notes& notes) {
    QString item;
    const auto close = [&] {
        if (!item.isEmpty()) {
            notes << item;
        }
        item.clear();
    };
    for (; at < lines.size(); ++at) {
        const QString& line = lines[at];
        if (line.startsWith(bullet)) {
            close();
            item = line.mid(bullet.size()).trimmed();
        } else if (!item.isEmpty() && line.startsWith(QLatin1String("  ")) &&
                   !line.trimmed().isEmpty()) {
            item += QLatin1Char(' ') + line.trimmed();
        } else if (line.trimmed().isEmpty()) {
            close();
        } else {
            break;
        }
    }
    close();
}

Notes fromChangelogMd(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QRegularExpression heading(QStringLiteral(R"(^## (\S+) \((\d{4}-\d\d-\d\d)\)$)"));
    Notes notes;
    for (qsizetype at = 0; at < lines.size();) {
        const auto match = heading.match(lines[at]);
        ++at;
        if (match.hasMatch()) {
            notes << match.captured(1) + QLatin1Char(' ') + match.captured(2);
            readItems(lines, at, QStringLiteral("- "), notes);
        }
    }
    return notes;
}

// Debian's format: "vorraks (VERSION) DIST; urgency=...", the "  * " items, then the trailer
// " -- NAME <MAIL>  DATE", whose date must be the release's own day.
Notes fromDebianChangelog(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QRegularExpression heading(QStringLiteral(R"(^vorraks \((\S+)\) \S+; urgency=\S+$)"));
    const QRegularExpression trailer(QStringLiteral(R"(^ -- .+ <.*>  (.+)$)"));
    Notes notes;
    for (qsizetype at = 0; at < lines.size();) {
        const auto match = heading.match(lines[at]);
        ++at;
        if (!match.hasMatch()) {
            continue;
        }
        Notes items;
        readItems(lines, at, QStringLiteral("  * "), items);
        const auto signature = trailer.match(at < lines.size() ? lines[at] : QString());
        const QDateTime signedAt =
            QDateTime::fromString(signature.captured(1), Qt::RFC2822Date).toUTC();
        notes << match.captured(1) + QLatin1Char(' ') +
                     (signedAt.isValid() ? signedAt.date().toString(Qt::ISODate)
                                         : QStringLiteral("unsigned"));
        notes << items;
    }
    return notes;
}

Notes fromMetainfo(const QString& text) {
    QXmlStreamReader xml(text);
    Notes notes;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("release")) {
            notes << xml.attributes().value(QLatin1String("version")).toString() +
                         QLatin1Char(' ') +
                         xml.attributes().value(QLatin1String("date")).toString();
        } else if (xml.name() == QLatin1String("li")) {
            notes << xml.readElementText().simplified();
        }
    }
    return xml.hasError() ? Notes{xml.errorString()} : notes;
}

} // namespace

class PackagingTest : public QObject {
    Q_OBJECT
private slots:
    void notesAsInChangelog_data() {
        QTest::addColumn<Notes>("notes");
        QTest::newRow("debian/changelog")
            << fromDebianChangelog(contents(QStringLiteral(SOURCE_DIR "/debian/changelog")));
        QTest::newRow("metainfo") << fromMetainfo(contents(QStringLiteral(METAINFO)));
    }
    void notesAsInChangelog() {
        QFETCH(Notes, notes);
        const Notes want = fromChangelogMd(contents(QStringLiteral(SOURCE_DIR "/CHANGELOG.md")));
        QVERIFY(!want.isEmpty());
        // The semicolons are the marks a CMake list would lose.
        QVERIFY(want.join(QString()).contains(QLatin1Char(';')));
        QCOMPARE(notes, want);
    }

    void newestIsTheProjectVersion() {
        const Notes notes =
            fromDebianChangelog(contents(QStringLiteral(SOURCE_DIR "/debian/changelog")));
        QVERIFY(!notes.isEmpty());
        QCOMPARE(notes.front().section(QLatin1Char(' '), 0, 0), QStringLiteral(PROJECT_VERSION));
    }
};

QTEST_GUILESS_MAIN(PackagingTest)
#include "test_packaging.moc"
