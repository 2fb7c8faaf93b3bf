/*
 * Finds the frame a window will get before it is shown, and computes centred positions. When built
 * with TARVIK_X11_FRAME_EXTENTS and running on xcb, ExpectedFrameMargins first asks the window
 * manager; if a step of that fails or no answer comes in time, it uses the margins Qt reports. The
 * CentredOnScreen overloads work from sizes and margins alone, so a caller gets the margins first.
 */
#include "app/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#ifdef TARVIK_X11_FRAME_EXTENTS
#include <QDeadlineTimer>
#include <QThread>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace {

// The caller owns an xcb reply and must release it with free, not delete.
template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The window manager answers from its own process; it normally takes a few milliseconds.
constexpr int kAnswerMilliseconds = 200;

// The true argument asks for existing atoms only, so a name nobody has registered yields
// XCB_ATOM_NONE, as does a failed reply.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, true, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// `length` counts 32-bit units, not bytes. The result is null when the request fails.
XcbReply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t property, xcb_atom_t type,
                                            std::uint32_t length) {
    return {xcb_get_property_reply(
                connection, xcb_get_property(connection, false, window, property, type, 0, length),
                nullptr),
            &std::free};
}

// EWMH: a client may ask the window manager for the frame a window will get before mapping
// it; the answer arrives as the window's _NET_FRAME_EXTENTS (left, right, top, bottom).
std::optional<QMargins> AskWindowManager(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || supported == XCB_ATOM_NONE)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto features = Property(connection, root, supported, XCB_ATOM_ATOM, 4096);
    if (!features || features->format != 32)
        return {};
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(features.get()));
    // A window manager that does not list the request would not answer it, and the wait below
    // would run to its deadline.
    if (std::find(atoms, atoms + features->value_len, request) == atoms + features->value_len)
        return {};

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // Sent to the root window with the substructure masks, where a window manager listens;
    // message.window names the window meant.
    xcb_send_event(connection, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const QDeadlineTimer deadline(kAnswerMilliseconds);
    do {
        const auto answer = Property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
        if (answer && answer->format == 32 && answer->value_len == 4) {
            const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get()));
            // The property's order differs from that of QMargins (left, top, right, bottom), hence
            // the crossed indices: 4, 4, 24, 4 becomes QMargins(4, 24, 4, 4).
            return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                            static_cast<int>(e[3]));
        }
        QThread::msleep(1);
    } while (!deadline.hasExpired());
    return {};
}

} // namespace
#endif

QMargins ExpectedFrameMargins(QWidget& window) {
    window.winId(); // creates the platform window
#ifdef TARVIK_X11_FRAME_EXTENTS
    // Qt learns an X11 frame only once the window is mapped.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The X server counts device pixels, so its answer is divided by the pixel ratio: 48 at a
    // ratio of 2 becomes 24.
    if (QGuiApplication::platformName() == "xcb" && x11 != nullptr && x11->connection()) {
        if (const auto margins =
                AskWindowManager(x11->connection(), static_cast<xcb_window_t>(window.winId())))
            return *margins / window.devicePixelRatioF();
    }
#endif
    return window.windowHandle()->frameMargins();
}

QPoint CentredOnScreen(QSize outer) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // An outer width of 2000 on a screen of 1920 would give -40; max raises that to 0.
    return {screen.left() + std::max((screen.width() - outer.width()) / 2, 0),
            screen.top() + std::max((screen.height() - outer.height()) / 2, 0)};
}

QRect CentredOnScreen(QSize client, QMargins frame) {
    // The other overload returns the frame's corner; adding the left and top margins steps in to
    // the client's.
    return {CentredOnScreen(client.grownBy(frame)) + QPoint(frame.left(), frame.top()), client};
}
