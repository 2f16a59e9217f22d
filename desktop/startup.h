#pragma once
// A program's start on the desktop, from before its QApplication is made until its first
// window: whole-number scale factors only; everything Qt and the display libraries write on
// stderr held back until a platform has started; one plain line instead of Qt's abort when no
// desktop can be opened; and the scale checked against the screens once they are known, with a
// second start where the window would not fit.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>

#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace desktop {

class Startup {
public:
    // Before the QApplication is made, with the arguments it will be given; `program` begins the
    // lines written on stderr. One at a time: Qt's message handler is one for the process.
    Startup(int argc, char* argv[], const char* program);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // Once the QApplication exists, before any window: `window` gives the main window's place and
    // size at scale 1, frame left out, asked only where a screen's scale is above 1 or its text is
    // not at its scale's size. Where the window would not fit the screen it opens on at the scale
    // asked for, or a scale is not whole, or the text there is off the scale, the program starts
    // once more with the largest whole scale that fits that screen; where it cannot start again,
    // it goes on at the scale it has and says so in one line. Then what was held back is passed
    // on. Later calls change nothing.
    void finish(const std::function<QRect()>& window);
    // The same for a window that opens at the screen's top-left corner.
    void finish(const std::function<QSize()>& window) {
        finish([&window] { return QRect(QPoint(0, 0), window()); });
    }

    // What the program starts again as: itself, by /proc/self/exe, where the system has that
    // (Linux); empty where it has no such way.
    void setRestartProgram(QByteArray program) { restartProgram_ = std::move(program); }

private:
    class HeldErrors {
    public:
        void hold();
        QByteArray release(); // stderr as it was, and what was held back
        void passOn();

    private:
        std::FILE* file_ = nullptr;
        int real_ = -1;
    };

    // Environment variables, each with its value or none for unset.
    using Settings = std::vector<std::pair<const char*, std::optional<QByteArray>>>;

    void checkScale(const std::function<QRect()>& window);
    // Why the program could not start again with `changes` made to its environment, once it has
    // tried; it returns only then.
    QString startAgain(const Settings& changes);
    void noteFailure(const QString& message);
    [[noreturn]] void noDesktop();
    QString failedAttempt(const QString& message) const;

    static void handleMessage(QtMsgType type, const QMessageLogContext& context,
                              const QString& message);

    const char* program_;
    // The display Qt's X11 plugin was told to open with -display, which wins over DISPLAY.
    QString displayArgument_;
    // The arguments as given, for starting again; Qt takes its own out of argv.
    std::vector<QByteArray> arguments_;
    // The launcher's ids, which Qt takes out of the environment once it reads them: a second
    // start must find them there again, so that the launch completes.
    std::optional<QByteArray> startupId_;
    std::optional<QByteArray> activationToken_;
    int restarts_ = 0;
    // The factors as Qt was given them, made whole.
    double globalFactor_ = 1.0;
    QByteArray screenFactors_;
    QByteArray restartProgram_;
    std::atomic<bool> starting_ = true;
    // Qt's word on each platform plugin it could not start, so that the line can say what was
    // tried.
    QStringList triedPlatforms_;
    HeldErrors held_;
};

} // namespace desktop
