// On an X display of any depth the game takes, the screen shows each window as it paints it:
// the pictures in their own colours, which the palette dot's palette holds at 8 bits, and the
// rest in the display's nearest colours. Read back from the X server, not from Qt.

#include "application.h"
#include "stillwindows.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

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

xcb_window_t rootOf(xcb_window_t window) {
    xcb_connection_t* c = connection();
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    return geometry ? geometry->root : xcb_window_t(XCB_NONE);
}

// The colormaps the screen shows its windows through: with no window manager to install each
// window's own, whatever the program installed.
QList<xcb_colormap_t> installedColormaps(xcb_window_t window) {
    xcb_connection_t* c = connection();
    const Reply<xcb_list_installed_colormaps_reply_t> installed(
        xcb_list_installed_colormaps_reply(c, xcb_list_installed_colormaps(c, rootOf(window)),
                                           nullptr),
        &std::free);
    QList<xcb_colormap_t> colormaps;
    if (installed) {
        const xcb_colormap_t* each = xcb_list_installed_colormaps_cmaps(installed.get());
        for (int i = 0; i < xcb_list_installed_colormaps_cmaps_length(installed.get()); ++i)
            colormaps.append(each[i]);
    }
    return colormaps;
}

Reply<xcb_get_window_attributes_reply_t> attributesOf(QWidget& window) {
    xcb_connection_t* c = connection();
    return Reply<xcb_get_window_attributes_reply_t>(
        xcb_get_window_attributes_reply(
            c, xcb_get_window_attributes(c, xcb_window_t(window.winId())), nullptr),
        &std::free);
}

// Whether the program chooses the colours of the visual's pixels, by its colormap.
bool dynamicVisual(const xcb_visualtype_t* visual) {
    return visual && (visual->_class == XCB_VISUAL_CLASS_PSEUDO_COLOR ||
                      visual->_class == XCB_VISUAL_CLASS_GRAY_SCALE);
}

bool greyVisual(const xcb_visualtype_t* visual) {
    return visual && (visual->_class == XCB_VISUAL_CLASS_GRAY_SCALE ||
                      visual->_class == XCB_VISUAL_CLASS_STATIC_GRAY);
}

// What the screen shows of the window, as colours: its pixels as the X server holds them, seen
// through the colormap installed (the window's own where that is installed).
QImage onScreen(QWidget& window) {
    xcb_connection_t* c = connection();
    const auto id = xcb_window_t(window.winId());
    const auto attributes = attributesOf(window);
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!attributes || !geometry)
        return {};
    const QList<xcb_colormap_t> installed = installedColormaps(id);
    if (installed.isEmpty())
        return {};
    const xcb_colormap_t shownThrough =
        installed.contains(attributes->colormap) ? attributes->colormap : installed.first();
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
            xcb_query_colors_reply(c, xcb_query_colors(c, shownThrough, 256, pixels.data()),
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

// Covers the window with another client's, and takes that away again: what it covered is the
// window's to paint again. False where the other client cannot connect.
bool coverAndUncover(QWidget& window) {
    const auto id = xcb_window_t(window.winId());
    xcb_connection_t* c = connection();
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!geometry)
        return false;
    const Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, geometry->root, 0, 0),
                                        nullptr),
        &std::free);
    if (!at)
        return false;
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = nullptr;
    for (auto s = xcb_setup_roots_iterator(xcb_get_setup(other)); s.rem; xcb_screen_next(&s)) {
        if (s.data->root == geometry->root)
            screen = s.data;
    }
    if (xcb_connection_has_error(other) || !screen) {
        xcb_disconnect(other);
        return false;
    }
    const xcb_window_t cover = xcb_generate_id(other);
    const uint32_t values[] = {screen->black_pixel, 1};
    xcb_create_window(other, XCB_COPY_FROM_PARENT, cover, geometry->root, at->dst_x, at->dst_y,
                      geometry->width, geometry->height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    const auto sync = [other] {
        std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    };
    xcb_map_window(other, cover);
    sync();
    xcb_unmap_window(other, cover);
    sync();
    xcb_disconnect(other);
    return true;
}

// The class of visual named, as libxcb numbers them; -1 for a name that is none.
int visualClass(const QByteArray& name) {
    const QByteArrayList names{"StaticGray",  "GrayScale", "StaticColor",
                               "PseudoColor", "TrueColor", "DirectColor"};
    return int(names.indexOf(name));
}

// The id of a visual of that class at the default screen's depth, as Qt's -visual takes it;
// empty where the display has none.
QByteArray visualOfClass(const QByteArray& name) {
    int number = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &number);
    QByteArray id;
    if (!xcb_connection_has_error(c)) {
        auto s = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (; s.rem && number > 0; --number)
            xcb_screen_next(&s);
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); s.rem && d.rem && id.isEmpty();
             xcb_depth_next(&d)) {
            if (d.data->depth != s.data->root_depth)
                continue;
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->_class == visualClass(name)) {
                    id = "0x" + QByteArray::number(v.data->visual_id, 16);
                    break;
                }
            }
        }
    }
    xcb_disconnect(c);
    return id;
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
    // Whether the part shows pictures only, whose colours are all in the palette.
    QTest::addColumn<bool>("pictures");
    QTest::newRow("the scene") << "Vorraki"
                               << "Immagine" << QRect() << true;
    // Above the button: the eaten picture is 228 rows high.
    QTest::newRow("the eaten picture") << "VorGnam"
                                       << "" << QRect(0, 0, 261, 228) << true;
    // The rest of the colours, antialiased text among them, take the nearest the palette has.
    QTest::newRow("the main window") << "Vorraki"
                                     << "" << QRect() << false;
    QTest::newRow("the eaten dialog") << "VorGnam"
                                      << "" << QRect() << false;
    QTest::newRow("the game-over dialog") << "vorFG"
                                          << "" << QRect() << false;
}

void TestDepth::showsWhatItPaints() {
    QFETCH(QString, window);
    QFETCH(QString, part);
    QFETCH(QRect, within);
    QFETCH(bool, pictures);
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

    const auto attributes = attributesOf(*shown);
    QVERIFY(attributes);
    const xcb_visualtype_t* visual = visualOf(attributes->visual);
    QVERIFY(visual);
    // Where a visual class is asked for, the windows have it.
    if (const QByteArray asked = qgetenv("VORRAKS_TEST_VISUAL"); !asked.isEmpty())
        QCOMPARE(int(visual->_class), visualClass(asked));
    // How far a channel on the screen may be from the painted one: a picture's colours (or their
    // greys) are the very colours of the colormap where the game chooses them, and 5 bits a
    // channel are within 4 of 8.
    const int tolerance = !pictures ? 48 : dynamicVisual(visual) ? 0 : 4;

    // What the window paints against what the X server shows, until what is painted (the focus
    // mark that comes with the window's activation too) has reached the server and come back.
    const auto mismatch = [&]() -> QString {
        QImage painted = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A grey screen shows each colour's brightness, as Qt paints it there.
        if (greyVisual(visual))
            painted = painted.convertToFormat(QImage::Format_Grayscale8)
                          .convertToFormat(QImage::Format_RGB32);
        // Whichever colormap is installed now, a window manager installs the window's own.
        const auto now = attributesOf(*shown);
        if (dynamicVisual(visual) &&
            (!now || !installedColormaps(xcb_window_t(shown->winId())).contains(now->colormap)))
            return QStringLiteral("the window's own colormap is not the one installed");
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
    // Five seconds of the clock at most, however long each comparison takes.
    const auto settled = [&mismatch]() {
        const QDeadlineTimer deadline(5000);
        QString why;
        while (!(why = mismatch()).isEmpty() && !deadline.hasExpired())
            QTest::qWait(50);
        return why;
    };
    QString why = settled();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // And once more after another window has lain over it.
    QVERIFY2(coverAndUncover(*shown), "a second client could not connect to the display");
    why = settled();
    QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("uncovered: ") + why));
}

void TestDepth::painterSaysNothing() {
    QVERIFY2(painterWords.isEmpty(), qPrintable(painterWords.value(0)));
}

int main(int argc, char* argv[]) {
    // VORRAKS_TEST_VISUAL names a visual class the windows are to have, as on a display that
    // offers no other at its depth: Qt's X11 plugin takes the visual's id as -visual.
    std::vector<char*> arguments(argv, argv + argc);
    QByteArray visual;
    if (const QByteArray asked = qgetenv("VORRAKS_TEST_VISUAL"); !asked.isEmpty()) {
        visual = visualOfClass(asked);
        if (visual.isEmpty()) {
            std::fprintf(stderr, "test_depth: the display has no %s visual at its depth\n",
                         asked.constData());
            return 1;
        }
        static char option[] = "-visual";
        arguments.push_back(option);
        arguments.push_back(visual.data());
    }
    arguments.push_back(nullptr);
    int count = int(arguments.size()) - 1;
    // Beneath the game's own handlers, so it hears only what they pass on.
    printer = qInstallMessageHandler(listen);
    ui::prepareApplication(count, arguments.data());
    QApplication app(count, arguments.data());
    ui::setUpApplication(app);
    TestDepth test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "test_depth.moc"
