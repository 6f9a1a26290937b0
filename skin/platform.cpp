#include "platform.h"

#include "sApplication.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#if ZARVIN_HAVE_XCB
#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#endif

namespace zarvin::platform {
namespace {

bool isPlatform(const char* name) {
    return QGuiApplication::platformName() == QLatin1String(name);
}

bool isWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

#if ZARVIN_HAVE_XCB
// A window's visible frame and its whole size, in device pixels.
struct X11Frame {
    QRect frame;
    QSize window;
};
#endif

// Hears from the window system beside Qt, once for the application: when
// compositing starts or stops, and (X11) when a window manager takes one of
// our windows into a frame of its own.
class Watcher : public QObject {
    Q_OBJECT
public:
    static Watcher* instance();

#if ZARVIN_HAVE_XCB
    // The windows that have a shadow margin now.
    QHash<xcb_window_t, X11Frame> x11Frames;
    // The windows that draw their own shadow.
    QSet<xcb_window_t> x11OwnShadows;
#endif

signals:
    void compositingChanged();

private:
    using QObject::QObject;
};

#if ZARVIN_HAVE_XCB
xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t x11Root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The atoms the program names, asked of the server once and together: each
// question alone would wait for its answer.
constexpr const char* atomNames[] = {"_NET_WM_CM_S0", "_GTK_FRAME_EXTENTS", "_COMPTON_SHADOW"};

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    constexpr std::size_t count = std::size(atomNames);
    static xcb_connection_t* asked = nullptr;
    static xcb_atom_t atoms[count] = {};
    if (asked != connection) {
        xcb_intern_atom_cookie_t cookies[count];
        for (std::size_t i = 0; i < count; ++i)
            cookies[i] = xcb_intern_atom(
                connection, 0, static_cast<std::uint16_t>(std::strlen(atomNames[i])), atomNames[i]);
        for (std::size_t i = 0; i < count; ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
        }
        asked = connection;
    }
    for (std::size_t i = 0; i < count; ++i)
        if (std::strcmp(atomNames[i], name) == 0)
            return atoms[i];
    return XCB_ATOM_NONE;
}

void setCardinals(xcb_connection_t* connection, xcb_window_t window, const char* property,
                  std::initializer_list<std::uint32_t> values) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, internAtom(connection, property),
                        XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(values.size()),
                        values.begin());
}

// An X11 compositing manager owns the selection _NET_WM_CM_S<screen>.
xcb_atom_t compositorSelection(xcb_connection_t* connection) {
    return internAtom(connection, "_NET_WM_CM_S0");
}

bool x11CompositorRunning() {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return false;
    const xcb_atom_t selection = compositorSelection(connection);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool running = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return running;
}

// Compositors that shadow every window (picom, compton) leave this one to
// its own; where a window manager frames it, they look at the frame.
void noCompositorShadow(xcb_connection_t* connection, xcb_window_t window) {
    if (window == x11Root(connection))
        return;
    setCardinals(connection, window, "_COMPTON_SHADOW", {0});
    xcb_flush(connection);
}

// Input falls through outside the frame, and the window manager learns of the
// margin: (left, right, top, bottom) in _GTK_FRAME_EXTENTS. No frame: input
// and placement follow the window's bounds again.
void applyX11Frame(xcb_connection_t* connection, xcb_window_t id, const X11Frame* f) {
    if (!f) {
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, id, 0, 0, XCB_NONE);
        xcb_delete_property(connection, id, internAtom(connection, "_GTK_FRAME_EXTENTS"));
    } else {
        const xcb_rectangle_t rectangle{static_cast<std::int16_t>(f->frame.x()),
                                        static_cast<std::int16_t>(f->frame.y()),
                                        static_cast<std::uint16_t>(f->frame.width()),
                                        static_cast<std::uint16_t>(f->frame.height())};
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                             XCB_CLIP_ORDERING_UNSORTED, id, 0, 0, 1, &rectangle);
        setCardinals(connection, id, "_GTK_FRAME_EXTENTS",
                     {std::uint32_t(f->frame.left()),
                      std::uint32_t(f->window.width() - f->frame.right() - 1),
                      std::uint32_t(f->frame.top()),
                      std::uint32_t(f->window.height() - f->frame.bottom() - 1)});
    }
    xcb_flush(connection);
}

class X11Filter : public QAbstractNativeEventFilter {
public:
    X11Filter(xcb_connection_t* connection, Watcher* watcher)
        : connection_(connection), watcher_(watcher), selection_(compositorSelection(connection)) {
        // The server reports each change of the compositor selection's owner.
        const xcb_query_extension_reply_t* xfixes =
            xcb_get_extension_data(connection, &xcb_xfixes_id);
        if (!xfixes || !xfixes->present || selection_ == XCB_ATOM_NONE)
            return;
        notifyEvent_ = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
        std::free(xcb_xfixes_query_version_reply(
            connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
        xcb_xfixes_select_selection_input(
            connection, x11Root(connection), selection_,
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        xcb_flush(connection);
    }

    // Qt sees every event too.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t" && watcher_)
            TApplication::guarded([&] { watch(static_cast<const xcb_generic_event_t*>(message)); });
        return false;
    }

private:
    void watch(const xcb_generic_event_t* event) {
        const int kind = event->response_type & 0x7f;
        if (notifyEvent_ != 0 && kind == notifyEvent_) {
            const auto* notify =
                reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
            // Windows resize in answer; not from inside Qt's event reading.
            if (notify->selection == selection_)
                QMetaObject::invokeMethod(watcher_, &Watcher::compositingChanged,
                                          Qt::QueuedConnection);
        } else if (kind == XCB_REPARENT_NOTIFY) {
            // A window manager that copies our input shape into its frame
            // (xfwm4) does so when it hears of a change; it only listens once
            // it has the window, so the shape is told again.
            const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            const auto found = watcher_->x11Frames.constFind(reparent->window);
            if (found != watcher_->x11Frames.cend())
                applyX11Frame(connection_, reparent->window, &found.value());
            if (watcher_->x11OwnShadows.contains(reparent->window))
                noCompositorShadow(connection_, reparent->parent);
        } else if (kind == XCB_DESTROY_NOTIFY) {
            const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            watcher_->x11Frames.remove(destroyed->window);
            watcher_->x11OwnShadows.remove(destroyed->window);
        }
    }

    xcb_connection_t* connection_;
    QPointer<Watcher> watcher_;
    xcb_atom_t selection_;
    int notifyEvent_ = 0;
};

void x11SetVisibleFrame(QWidget* window, const QRect& frame) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    QHash<xcb_window_t, X11Frame>& frames = Watcher::instance()->x11Frames;
    if (frame.isEmpty()) {
        frames.remove(id);
        applyX11Frame(connection, id, nullptr);
        return;
    }
    // X11 counts device pixels.
    const qreal ratio = window->devicePixelRatioF();
    const auto device = [ratio](int logical) { return qRound(logical * ratio); };
    const X11Frame f{QRect(QPoint(device(frame.left()), device(frame.top())),
                           QPoint(device(frame.right() + 1) - 1, device(frame.bottom() + 1) - 1)),
                     QSize(device(window->width()), device(window->height()))};
    frames.insert(id, f);
    applyX11Frame(connection, id, &f);
}
#endif

Watcher* Watcher::instance() {
    static QPointer<Watcher> watcher;
    if (!watcher) {
        watcher = new Watcher(QCoreApplication::instance());
#if ZARVIN_HAVE_XCB
        if (xcb_connection_t* connection = isPlatform("xcb") ? x11Connection() : nullptr) {
            // Lives as long as the application, which owns the watcher.
            auto* filter = new X11Filter(connection, watcher);
            QCoreApplication::instance()->installNativeEventFilter(filter);
            QObject::connect(watcher, &QObject::destroyed, [filter] {
                if (auto* app = QCoreApplication::instance())
                    app->removeNativeEventFilter(filter);
                delete filter;
            });
        }
#endif
    }
    return watcher;
}

} // namespace

bool supportsTranslucentWindows() {
    return isPlatform("xcb") || isWayland();
}

bool windowSystemComposites() {
    // A Wayland compositor is the display server itself.
    if (isWayland())
        return true;
#if ZARVIN_HAVE_XCB
    if (isPlatform("xcb"))
        return x11CompositorRunning();
#endif
    return false;
}

void onCompositingChanged(QObject* context, std::function<void()> callback) {
    QObject::connect(Watcher::instance(), &Watcher::compositingChanged, context,
                     [callback = std::move(callback)] { TApplication::guarded(callback); });
}

void drawsOwnShadow([[maybe_unused]] QWidget* window) {
#if ZARVIN_HAVE_XCB
    // Before the window maps, and again on the frame a window manager puts
    // it in.
    if (xcb_connection_t* connection = isPlatform("xcb") ? x11Connection() : nullptr) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        Watcher::instance()->x11OwnShadows.insert(id);
        noCompositorShadow(connection, id);
    }
#endif
}

void castSystemShadow([[maybe_unused]] QWidget* window) {
#ifdef Q_OS_WIN
    // The drop shadow of menus and tooltips, which takes no clicks. It is a
    // style of the window class, which Qt shares among its frameless windows.
    const auto handle = reinterpret_cast<HWND>(window->winId());
    const ULONG_PTR style = GetClassLongPtrW(handle, GCL_STYLE);
    if (!(style & CS_DROPSHADOW))
        SetClassLongPtrW(handle, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DROPSHADOW));
#endif
}

void setVisibleFrame(QWidget* window, const QRect& frame) {
#if ZARVIN_HAVE_XCB
    // Qt's window mask on X11 would cut the visible shape as well, shadow and all.
    if (isPlatform("xcb"))
        return x11SetVisibleFrame(window, frame);
#endif
    // On Wayland a window's mask only limits its input.
    if (isWayland()) {
        if (QWindow* handle = window->windowHandle())
            handle->setMask(frame.isEmpty() ? QRegion() : QRegion(frame));
    }
}

} // namespace zarvin::platform

#include "platform.moc"
