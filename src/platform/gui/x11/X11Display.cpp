/*
 * Talks to the X server through Qt's own xcb connection, to set transient-for, ask the window
 * manager to activate a window and check which window holds the input focus. Where Qt is not on
 * X11, these fall back to Qt calls or do nothing. The bit depth is read over a separate
 * connection.
 */
#include "gui/x11/X11Display.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>

#include <xcb/xcb.h>

namespace fw {

namespace {

// Qt's connection to the X display; null on any other platform.
xcb_connection_t* QtConnection()
{
    // The X11 native interface is null on other platforms.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}

void SetTransientFor(QWidget& window, QWidget* parent)
{
    xcb_connection_t* connection = QtConnection();
    if (!connection)
        return;
    // winId gives the widget a native window if it has none yet.
    auto child = xcb_window_t(window.winId());
    if (parent) {
        auto parentWindow = xcb_window_t(parent->winId());
        // One 32-bit window id replaces the property; a null parent deletes it instead.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, child, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &parentWindow);
    } else {
        xcb_delete_property(connection, child, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(connection);
}

void AskToActivate(QWidget& window, QWidget* from)
{
    xcb_connection_t* connection = QtConnection();
    if (!connection) {
        window.activateWindow();
        return;
    }
    // 18 is the length of the atom's name, which xcb takes without a terminator. With
    // only_if_exists at 0, the atom is created if missing.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 18, "_NET_ACTIVE_WINDOW"), nullptr);
    if (!atom) {
        window.activateWindow();
        return;
    }
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window.winId());
    message.type = atom->atom;
    // A request from a pager, for the user.
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = from ? xcb_window_t(from->winId()) : xcb_window_t(XCB_WINDOW_NONE);
    // Freed only after its atom has been copied into the message.
    std::free(atom);
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Sent to the root window with the substructure masks, as EWMH asks for client messages meant
    // for the window manager.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

void MapWithoutKeyboard(QWidget& window)
{
    window.setAttribute(Qt::WA_ShowWithoutActivating);
}

bool HasKeyboard(QWidget& window)
{
    xcb_connection_t* connection = QtConnection();
    // Off X11, Qt's active window stands for the keyboard.
    if (!connection)
        return QApplication::activeWindow() == &window;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    // A failed request counts as not focused.
    const bool focused = reply && reply->focus == xcb_window_t(window.winId());
    std::free(reply);
    return focused;
}

int DisplayBitsPerPixel()
{
    int screenNumber = 0;
    // A separate connection to the default display, which also gives its screen number.
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    int bits = 0;
    if (!xcb_connection_has_error(connection)) {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
        // Steps to the default screen; if it is not found, the result stays 0.
        for (int i = 0; i < screenNumber && screen.rem; ++i)
            xcb_screen_next(&screen);
        if (screen.rem) {
            for (xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format)) {
                // The last pixmap format with the root depth decides.
                if (format.data->depth == screen.data->root_depth)
                    bits = format.data->bits_per_pixel;
            }
        }
    }
    // The connection is closed in every case, and 0 means that no depth was found.
    xcb_disconnect(connection);
    return bits;
}

}
