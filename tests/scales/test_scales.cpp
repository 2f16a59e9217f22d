// At scale r every window is its scale-1 picture with each pixel made an r x r block: borders r
// pixels wide, pictures sharp, nothing a pixel out of place. Text alone is drawn anew at each
// scale, from the font's outlines, so the pixels of lines of text are left out of the
// comparison; the borders and backgrounds around them are not.

#include "application.h"
#include "stillwindows.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr char dumpOption[] = "-scale1";

// The windows, by the names their pictures are saved under; Gioco is the Game menu, open.
const char* const windows[] = {"Vorraki", "Gioco", "VorGnam", "vorFG", "VorAiuto", "QMInfo"};

QImage picture(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where lines of text lie in the window, in its own pixels, with a pixel's margin for the
// font's smoothing.
QRegion textAreas(QWidget& window) {
    QRegion text;
    const auto add = [&](QWidget* control, const QRect& area) {
        if (control->isVisible())
            text +=
                QRect(control->mapTo(&window, area.topLeft()), area.size()).adjusted(-1, -1, 1, 1);
    };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // A label's text may reach any part of the inside of its border.
        if (!label->text().isEmpty())
            add(label, label->contentsRect().adjusted(1, 1, -1, -1));
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        const QString shown = QString(button->text()).remove(QLatin1Char('&'));
        add(button, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                        button->fontMetrics().size(0, shown), button->rect()));
    }
    for (QListWidget* list : window.findChildren<QListWidget*>())
        add(list->viewport(), list->viewport()->rect());
    if (auto* menu = qobject_cast<QMenu*>(&window)) {
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                add(menu, menu->actionGeometry(action));
        }
    }
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        for (QAction* action : bar->actions())
            add(bar, bar->actionGeometry(action));
    }
    return text;
}

QString where(const QPoint& p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

} // namespace

class TestScales : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void enlargedByWholePixels_data();
    void enlargedByWholePixels();

private:
    QTemporaryDir scale1;
    int ratio = 0;
};

void TestScales::initTestCase() {
    ratio = qEnvironmentVariableIntValue("VORRAKS_EXPECTED_RATIO");
    QVERIFY2(ratio >= 2, "VORRAKS_EXPECTED_RATIO names the scale under test");
    QCOMPARE(qApp->devicePixelRatio(), qreal(ratio));
    QVERIFY(scale1.isValid());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(dumpOption), scale1.path()});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

void TestScales::enlargedByWholePixels_data() {
    QTest::addColumn<QString>("window");
    for (const char* name : windows)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestScales::enlargedByWholePixels() {
    QFETCH(QString, window);
    const QImage small(QDir(scale1.path()).filePath(window + QStringLiteral(".png")));
    QVERIFY(!small.isNull());
    const std::unique_ptr<QWidget> shown = stillWindow(window);
    const QImage large = picture(*shown);
    QCOMPARE(large.size(), small.size() * ratio);
    const QRegion text = textAreas(*shown);
    int wrong = 0;
    QString first;
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            const QPoint at(x / ratio, y / ratio);
            if (text.contains(at))
                continue;
            if (large.pixel(x, y) != small.pixel(at)) {
                if (wrong++ == 0)
                    first = QStringLiteral("device pixel %1 is %2; at scale 1 %3 is %4")
                                .arg(where(QPoint(x, y)), QColor(large.pixel(x, y)).name(),
                                     where(at), QColor(small.pixel(at)).name());
            }
        }
    }
    QVERIFY2(
        wrong == 0,
        qPrintable(QStringLiteral("%1 device pixels differ; the first: %2").arg(wrong).arg(first)));
}

int main(int argc, char* argv[]) {
    ui::prepareApplication(argc, argv);
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    if (argc == 3 && qstrcmp(argv[1], dumpOption) == 0) {
        // The child: each window's picture at scale 1.
        const QDir into(QString::fromLocal8Bit(argv[2]));
        for (const char* name : windows) {
            const std::unique_ptr<QWidget> shown = stillWindow(QString::fromLatin1(name));
            const QImage image = picture(*shown);
            if (image.isNull() || !image.save(into.filePath(QString::fromLatin1(name) + ".png")))
                return 1;
        }
        return 0;
    }
    TestScales test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_scales.moc"
