#pragma once
// What an X tool (xprop, xwininfo, xdotool) prints, for the tests that ask the display itself.

#include <QProcess>
#include <QString>
#include <QStringList>

// The program's standard output; empty if it did not finish within ten seconds.
inline QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}
