#pragma once
// A QtTest row that may end the program (End, if something let it through) is run again in a
// child process of the same test program, so that the end of the child is what is judged.

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

// How the child ended and what it printed.
struct ChildRow {
    bool finished = false;
    bool normalExit = false;
    int exitCode = -1;
    QString output;
};

// The current test function's current row, run alone in a child with `variable` set, so that
// the child knows to run the row itself.
inline ChildRow runRowInChild(const char* variable) {
    const QString row =
        QStringLiteral("%1:%2").arg(QString::fromLatin1(QTest::currentTestFunction()),
                                    QString::fromLatin1(QTest::currentDataTag()));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {row});
    ChildRow ended;
    ended.finished = child.waitForFinished(30000);
    ended.normalExit = child.exitStatus() == QProcess::NormalExit;
    ended.exitCode = child.exitCode();
    ended.output = QString::fromUtf8(child.readAll());
    return ended;
}
