// On an X display of any depth the game takes, the screen shows each window as it paints it:
// the pictures in their own colours, which the palette dot's palette holds at 8 bits, and the
// rest in the display's nearest colours. Read back from the X server, not from Qt.

#include "application.h"
#include "stillwindows.h"

#include <QApplication>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* connection() {
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

const xcb_visualtype_t* visualOf(xcb_visualid_t id) {
    for (auto s = xcb_setup_roots_iterator(xcb_get_setup(connection())); s.rem;
         xcb_screen_next(&s)) {
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id == id)
                    return v.data;
            }
        }
    }
    return nullptr;
}

// A colour channel of `mask` bits, widened to 8.
int channel(quint32 pixel, quint32 mask) {
    if (!mask)
        return 0;
    const int shift = qCountTrailingZeroBits(mask);
    const quint32 top = mask >> shift;
    return int(((pixel & mask) >> shift) * 255 / top);
}

// What the X server holds in the window, as colours.
QImage onScreen(QWidget& window) {
    xcb_connection_t* c = connection();
    const auto id = xcb_window_t(window.winId());
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr), &std::free);
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!attributes || !geometry)
        return {};
    const xcb_visualtype_t* visual = visualOf(attributes->visual);
    const Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, 0, geometry->width,
                                          geometry->height, ~0u),
                            nullptr),
        &std::free);
    if (!visual || !image)
        return {};
    const int depth = geometry->depth;
    int bitsPerPixel = 0;
    int pad = 0;
    for (auto f = xcb_setup_pixmap_formats_iterator(xcb_get_setup(c)); f.rem; xcb_format_next(&f)) {
        if (f.data->depth == depth) {
            bitsPerPixel = f.data->bits_per_pixel;
            pad = f.data->scanline_pad;
        }
    }
    if (bitsPerPixel == 0)
        return {};
    const int stride = ((geometry->width * bitsPerPixel + pad - 1) / pad) * pad / 8;
    const uint8_t* data = xcb_get_image_data(image.get());

    QList<QRgb> colormap;
    if (bitsPerPixel == 8) {
        std::vector<uint32_t> pixels(256);
        for (uint32_t i = 0; i < 256; ++i)
            pixels[i] = i;
        const Reply<xcb_query_colors_reply_t> colours(
            xcb_query_colors_reply(c, xcb_query_colors(c, attributes->colormap, 256, pixels.data()),
                                   nullptr),
            &std::free);
        if (!colours)
            return {};
        const xcb_rgb_t* rgb = xcb_query_colors_colors(colours.get());
        for (int i = 0; i < xcb_query_colors_colors_length(colours.get()); ++i)
            colormap.append(qRgb(rgb[i].red >> 8, rgb[i].green >> 8, rgb[i].blue >> 8));
    }
    QImage shown(geometry->width, geometry->height, QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y) {
        const uint8_t* row = data + std::size_t(stride) * y;
        for (int x = 0; x < shown.width(); ++x) {
            quint32 pixel = 0;
            for (int b = bitsPerPixel / 8 - 1; b >= 0; --b)
                pixel = pixel << 8 | row[x * bitsPerPixel / 8 + b];
            shown.setPixel(x, y,
                           bitsPerPixel == 8 ? colormap.value(int(pixel))
                                             : qRgb(channel(pixel, visual->red_mask),
                                                    channel(pixel, visual->green_mask),
                                                    channel(pixel, visual->blue_mask)));
        }
    }
    return shown;
}

// What Qt's painter said that would have reached stderr.
QStringList painterWords;
QtMessageHandler printer = nullptr;

void listen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QPainter")) ||
        message.startsWith(QLatin1String("QWidget::paintEngine")))
        painterWords.append(message);
    if (printer)
        printer(type, context, message);
}

} // namespace

class TestDepth : public QObject {
    Q_OBJECT
private slots:
    void showsWhatItPaints_data();
    void showsWhatItPaints();
    // Last, after every window has been painted.
    void painterSaysNothing();
};

void TestDepth::showsWhatItPaints_data() {
    QTest::addColumn<QString>("window");
    // A control of the window, or the whole window; and within it only `within`, if given.
    QTest::addColumn<QString>("part");
    QTest::addColumn<QRect>("within");
    // How far a channel on the screen may be from the painted one: a picture's colours are all
    // in the palette, and 5 bits a channel are within 4 of 8.
    QTest::addColumn<int>("tolerance");
    QTest::newRow("the scene") << "Vorraki"
                               << "Immagine" << QRect() << 4;
    // Above the button: the eaten picture is 228 rows high.
    QTest::newRow("the eaten picture") << "VorGnam"
                                       << "" << QRect(0, 0, 261, 228) << 4;
    // The rest of the colours, antialiased text among them, take the nearest the palette has.
    QTest::newRow("the main window") << "Vorraki"
                                     << "" << QRect() << 48;
    QTest::newRow("the eaten dialog") << "VorGnam"
                                      << "" << QRect() << 48;
    QTest::newRow("the game-over dialog") << "vorFG"
                                          << "" << QRect() << 48;
}

void TestDepth::showsWhatItPaints() {
    QFETCH(QString, window);
    QFETCH(QString, part);
    QFETCH(QRect, within);
    QFETCH(int, tolerance);
    const std::unique_ptr<QWidget> shown = stillWindow(window);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // The images are in device pixels.
    const int ratio = int(shown->devicePixelRatio());
    QCOMPARE(ratio, std::max(1, qEnvironmentVariableIntValue("QT_SCALE_FACTOR")));
    QRect area(QPoint(0, 0), shown->size());
    if (!part.isEmpty()) {
        auto* control = shown->findChild<QWidget*>(part);
        QVERIFY(control);
        area = QRect(control->mapTo(shown.get(), QPoint(0, 0)), control->size()) & area;
    }
    if (!within.isNull())
        area &= within;
    area = QRect(area.topLeft() * ratio, area.size() * ratio);

    // What the window paints against what the X server shows, until what is painted (the focus
    // mark that comes with the window's activation too) has reached the server and come back.
    const auto mismatch = [&]() -> QString {
        const QImage painted = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage screen = onScreen(*shown);
        if (screen.size() != painted.size())
            return QStringLiteral("the screen shows %1x%2, painted %3x%4")
                .arg(screen.width())
                .arg(screen.height())
                .arg(painted.width())
                .arg(painted.height());
        const QRect compared = area & painted.rect();
        int wrong = 0;
        QString first;
        for (int y = compared.top(); y <= compared.bottom(); ++y) {
            for (int x = compared.left(); x <= compared.right(); ++x) {
                const QRgb a = painted.pixel(x, y);
                const QRgb b = screen.pixel(x, y);
                const int off =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                if (off > tolerance && wrong++ == 0)
                    first = QStringLiteral("(%1, %2) is %3 on the screen, painted %4")
                                .arg(x)
                                .arg(y)
                                .arg(QColor(b).name(), QColor(a).name());
            }
        }
        return wrong == 0 ? QString()
                          : QStringLiteral("%1 pixels off; the first: %2").arg(wrong).arg(first);
    };
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT((why = mismatch()).isEmpty(), qPrintable(why), 5000);
}

void TestDepth::painterSaysNothing() {
    QVERIFY2(painterWords.isEmpty(), qPrintable(painterWords.value(0)));
}

int main(int argc, char* argv[]) {
    // Beneath the game's own handlers, so it hears only what they pass on.
    printer = qInstallMessageHandler(listen);
    ui::prepareApplication(argc, argv);
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    TestDepth test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_depth.moc"
