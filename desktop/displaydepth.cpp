/*
 * Ends the program on an X display depth that nothing here can paint, and takes over the painting
 * on an 8-bit one. There setUpDisplayDepth hangs an IndexedPainter on the application as an event
 * filter, and events that show, expose, resize or update a window put it on a waiting list. A
 * queued call then renders each listed window into an image, turns each pixel into the index of
 * the nearest colour in the window's colormap and sends the rows to the X server. Colormaps are
 * kept by visual, graphics contexts and palettes by window, and colour matches for as long as the
 * palette stays the same.
 */
#include "displaydepth.h"

#include "xcbcalls.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace desktop {

namespace {

// The depths Qt's X11 plugin paints on by itself.
bool qtPaints(int depth) {
    return depth == 15 || depth == 16 || depth == 24 || depth == 30 || depth == 32;
}

} // namespace

// Depth 8 passes although Qt cannot paint it, because IndexedPainter does. A depth of 4 or 12 ends
// the program.
void endOnUnpaintableDepth(int depth) {
    if (depth == 8 || qtPaints(depth))
        return;
    std::fprintf(stderr,
                 "%s: cannot draw on this X display's %d-bit colour; it draws at 8, 15, "
                 "16, 24 or 30 bits.\n",
                 qPrintable(QCoreApplication::applicationName()), depth);
    // _Exit runs no exit handlers and need not flush streams, so whatever is still buffered has to
    // go out first.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace desktop

#ifdef VORRAKS_XCB

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace desktop {

namespace {

// An image as Qt paints it on a grey screen.
QImage inGrey(const QImage& image) {
    // The way back to RGB32 lets callers go on reading pixels as QRgb, now with red, green and
    // blue equal.
    return image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
}

// The squared distance, without a root, as only the order of distances counts. Black to white
// gives 3 * 255 * 255 = 195075, well within an int.
int distance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// Paints the application's top-level windows through an 8-bit colormap.
class IndexedPainter : public QObject {
public:
    IndexedPainter(xcb_connection_t* connection, const xcb_screen_t* screen,
                   const QList<QRgb>& palette, QObject* parent)
        : QObject(parent), connection_(connection), root_(screen->root), colours_(palette) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
            if (it.data->depth == 8)
                pad_ = it.data->scanline_pad;
        }
        // The server's limit is counted in units of four bytes: 65535 units are 262140 bytes.
        maxRequestBytes_ = std::size_t(xcb_get_maximum_request_length(connection_)) * 4;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Expose:
        case QEvent::UpdateRequest:
        case QEvent::Show:
        case QEvent::Resize:
            if (QWidget* window = topLevelOf(watched))
                schedule(window);
            break;
        default:
            break;
        }
        // Events are only watched, never taken, so Qt handles each of them as usual.
        return false;
    }

private:
    struct Target {
        xcb_gcontext_t gc = 0;
        std::vector<QRgb> palette;
        // A grey visual shows each pixel's brightness only.
        bool grey = false;
    };

    // A widget and its native window lead to the same top-level widget, so events on either
    // schedule one painting. Child widgets give null.
    static QWidget* topLevelOf(QObject* watched) {
        if (auto* widget = qobject_cast<QWidget*>(watched))
            return widget->isWindow() ? widget : nullptr;
        if (auto* window = qobject_cast<QWindow*>(watched)) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->windowHandle() == window)
                    return widget;
            }
        }
        return nullptr;
    }

    void schedule(QWidget* window) {
        // After Qt has done its own painting and put its empty buffer on the window.
        const bool first = pending_.empty();
        // However many events arrive before the queued call runs, each window is listed once and
        // only the first entry posts the call.
        if (std::find(pending_.begin(), pending_.end(), window) == pending_.end())
            pending_.emplace_back(window);
        if (first)
            QMetaObject::invokeMethod(this, &IndexedPainter::presentPending, Qt::QueuedConnection);
    }

    void presentPending() {
        // The list is emptied before any painting, so a window scheduled while this runs finds it
        // empty and posts a new call. The QPointers turn null for windows destroyed while they
        // waited.
        const std::vector<QPointer<QWidget>> windows = std::exchange(pending_, {});
        for (const QPointer<QWidget>& window : windows) {
            if (window && window->isVisible() && window->windowHandle() &&
                window->windowHandle()->isExposed())
                present(*window);
        }
        xcb_flush(connection_);
    }

    Target& target(QWidget& window) {
        const auto id = xcb_window_t(window.winId());
        auto found = targets_.find(id);
        if (found != targets_.end())
            return *found;
        Target made;
        made.gc = xcb_generate_id(connection_);
        xcb_create_gc(connection_, made.gc, id, 0, nullptr);
        made.palette = paletteFor(id, made.grey);
        // The reference points into the hash and holds only until the next insertion, which may
        // move the entries.
        return *targets_.insert(id, made);
    }

    // The colours the window's pixels stand for: the game's palette (its greys on a grey
    // visual), where its visual lets the game choose them, and the display's own fixed ones where
    // it does not. `grey` says whether the visual is grey.
    std::vector<QRgb> paletteFor(xcb_window_t window, bool& grey) {
        const auto attributes = xcb::owned(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        // An empty palette tells present to leave the window alone.
        if (!attributes)
            return {};
        const xcb_visualid_t visual = attributes->visual;
        const int visualClass = classOf(visual);
        grey = visualClass == XCB_VISUAL_CLASS_GRAY_SCALE ||
               visualClass == XCB_VISUAL_CLASS_STATIC_GRAY;
        // Cells of these two classes can be written and are chosen by one index. Windows on other
        // visuals keep the colormap they have.
        const bool dynamic = visualClass == XCB_VISUAL_CLASS_PSEUDO_COLOR ||
                             visualClass == XCB_VISUAL_CLASS_GRAY_SCALE;
        if (!colormaps_.contains(visual) && dynamic) {
            const xcb_colormap_t colormap = xcb_generate_id(connection_);
            // ALLOC_ALL makes every cell writable from the start, so colours can be stored at any
            // index without allocating it first. One colormap serves all windows of a visual.
            xcb_create_colormap(connection_, XCB_COLORMAP_ALLOC_ALL, colormap, root_, visual);
            const int count = int(std::min<qsizetype>(colours_.size(), 256));
            // At least one pixel wide, so that an empty palette still makes a valid image.
            QImage colours(std::max(count, 1), 1, QImage::Format_RGB32);
            for (int i = 0; i < count; ++i)
                colours.setPixel(i, 0, colours_[i]);
            // Which primary drives a grey screen is the server's to choose: all three alike.
            if (grey)
                colours = inGrey(colours);
            std::vector<xcb_coloritem_t> items;
            for (int i = 0; i < count; ++i) {
                const QRgb c = colours.pixel(i, 0);
                // Times 257 spreads 8 bits over X's 16: 255 becomes 65535 and 128 becomes 32896.
                // The shift by 8 further down undoes it exactly.
                items.push_back({std::uint32_t(i), std::uint16_t(qRed(c) * 257),
                                 std::uint16_t(qGreen(c) * 257), std::uint16_t(qBlue(c) * 257),
                                 XCB_COLOR_FLAG_RED | XCB_COLOR_FLAG_GREEN | XCB_COLOR_FLAG_BLUE,
                                 0});
            }
            xcb_store_colors(connection_, colormap, std::uint32_t(items.size()), items.data());
            colormaps_.insert(visual, colormap);
        }
        xcb_colormap_t colormap = attributes->colormap;
        if (colormaps_.contains(visual)) {
            colormap = colormaps_.value(visual);
            xcb_change_window_attributes(connection_, window, XCB_CW_COLORMAP, &colormap);
            // With no window manager to install it, nobody would.
            xcb_install_colormap(connection_, colormap);
        }
        // The colours are read back from the server even after storing them, so that matching goes
        // by what the cells really hold. A colour's place in the result is its pixel value.
        std::vector<std::uint32_t> pixels(256);
        for (std::uint32_t i = 0; i < 256; ++i)
            pixels[i] = i;
        const auto colours = xcb::owned(xcb_query_colors_reply(
            connection_,
            xcb_query_colors(connection_, colormap, std::uint32_t(pixels.size()), pixels.data()),
            nullptr));
        std::vector<QRgb> palette;
        if (colours) {
            const xcb_rgb_t* rgb = xcb_query_colors_colors(colours.get());
            for (int i = 0; i < xcb_query_colors_colors_length(colours.get()); ++i)
                palette.push_back(qRgb(rgb[i].red >> 8, rgb[i].green >> 8, rgb[i].blue >> 8));
        }
        return palette;
    }

    // The visual's class, or -1 for a visual the server does not list.
    int classOf(xcb_visualid_t visual) const {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
            for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
                for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                    if (v.data->visual_id == visual)
                        return v.data->_class;
                }
            }
        }
        return -1;
    }

    // The cache is keyed by colour alone and so holds for one palette only; present clears it when
    // the palette changes. Of equally near colours the lowest index wins.
    std::uint8_t indexOf(QRgb colour, const std::vector<QRgb>& palette) {
        const auto cached = nearest_.constFind(colour);
        if (cached != nearest_.constEnd())
            return *cached;
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (int i = 0; i < int(palette.size()); ++i) {
            const int d = distance(colour, palette[i]);
            if (d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        nearest_.insert(colour, std::uint8_t(best));
        return std::uint8_t(best);
    }

    void present(QWidget& window) {
        Target& to = target(window);
        if (to.palette.empty())
            return;
        if (to.palette != lastPalette_) {
            nearest_.clear();
            lastPalette_ = to.palette;
        }
        const qreal ratio = window.devicePixelRatio();
        // The image is in device pixels: a 640 x 480 window at ratio 2 gets 1280 x 960, and the
        // ratio set on it makes render draw at that scale.
        QImage image(window.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, so the background goes in before the widgets paint.
        image.fill(window.palette().window().color());
        window.render(&image);
        if (to.grey)
            image = inGrey(image);

        const int width = image.width();
        // Each row is padded to the server's unit: 101 pixels at a padding of 32 bits are 808
        // bits, rounded up to 832, or 104 bytes.
        const int stride = ((width * 8 + pad_ - 1) / pad_) * pad_ / 8;
        const std::size_t header = sizeof(xcb_put_image_request_t);
        // An image too large for one request goes in bands. With 262140 bytes a request, a 24-byte
        // header and rows of 640 bytes, 409 rows fit, so 480 rows take two requests, of 409 and
        // 71.
        const int rowsPerRequest =
            std::max(1, int((maxRequestBytes_ - header) / std::size_t(stride)));
        std::vector<std::uint8_t> rows;
        for (int top = 0; top < image.height(); top += rowsPerRequest) {
            const int count = std::min(rowsPerRequest, image.height() - top);
            rows.assign(std::size_t(stride) * count, 0);
            for (int y = 0; y < count; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(top + y));
                std::uint8_t* out = rows.data() + std::size_t(stride) * y;
                // Full alpha gives each colour a single cache key, whatever its top byte held.
                for (int x = 0; x < width; ++x)
                    out[x] = indexOf(line[x] | 0xff000000u, to.palette);
            }
            xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window.winId()),
                          to.gc, std::uint16_t(width), std::uint16_t(count), 0, std::int16_t(top),
                          0, 8, std::uint32_t(rows.size()), rows.data());
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    QList<QRgb> colours_;
    // In bits; this value stands if the server lists no format for depth 8.
    int pad_ = 32;
    std::size_t maxRequestBytes_ = 0;
    std::vector<QPointer<QWidget>> pending_;
    QHash<xcb_window_t, Target> targets_;
    QHash<xcb_visualid_t, xcb_colormap_t> colormaps_;
    QHash<QRgb, std::uint8_t> nearest_;
    std::vector<QRgb> lastPalette_;
};

// The handler that was installed before quietPainter; null until setUpDisplayDepth has stored it,
// hence the check before the call.
QtMessageHandler passOn = nullptr;

// Qt still paints into its own empty buffer first, and says so for every widget it paints.
void quietPainter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("QPainter::")) ||
                                 message.startsWith(QLatin1String("QWidget::paintEngine"))))
        return;
    if (passOn)
        passOn(type, context, message);
}

} // namespace

void setUpDisplayDepth(QApplication& app, const QList<QRgb>& palette) {
    xcb_connection_t* connection = xcb::connection();
    if (!connection)
        return;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen)
        return;
    const int depth = screen->root_depth;
    // This comes first, so that past the next check only depth 8 is left.
    endOnUnpaintableDepth(depth);
    if (qtPaints(depth))
        return;
    passOn = qInstallMessageHandler(quietPainter);
    // The application owns the painter, and a filter on the application object sees the events of
    // all its windows.
    app.installEventFilter(new IndexedPainter(connection, screen, palette, &app));
}

} // namespace desktop

#else

// Without X11 there is no display of Qt's X11 plugin to mend.
void desktop::setUpDisplayDepth(QApplication&, const QList<QRgb>&) {}

#endif
