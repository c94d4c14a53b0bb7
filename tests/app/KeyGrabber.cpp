// Another X client that takes a key combination first: grabs Ctrl+Alt+<letter> on the root window of $DISPLAY
// in every lock state, says "grabbed", says "pressed" for every press of the combination (which then went to no
// other client) and holds the grab until its standard input closes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

int main(int argc, char *argv[])
{
    const unsigned letter = argc > 1 ? unsigned(argv[1][0]) : 'd';
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(connection);
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, letter);
    if (!codes)
        return 1;
    const uint16_t ctrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    const uint16_t lockStates[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
    for (const uint16_t locks : lockStates) {
        xcb_generic_error_t *error =
            xcb_request_check(connection, xcb_grab_key_checked(connection, 1, root, uint16_t(ctrlAlt | locks), codes[0],
                                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error)
            return 1;
    }
    std::free(codes);
    xcb_key_symbols_free(symbols);
    std::puts("grabbed");
    std::fflush(stdout);
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {xcb_get_file_descriptor(connection), POLLIN, 0}};
    for (bool open = true; open && poll(watched, 2, -1) >= 0;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
                std::puts("pressed");
                std::fflush(stdout);
            }
            std::free(event);
        }
        char buffer[64];
        if (watched[0].revents != 0)
            open = read(STDIN_FILENO, buffer, sizeof buffer) > 0;
        if (xcb_connection_has_error(connection))
            open = false;
    }
    xcb_disconnect(connection);
    return 0;
}
