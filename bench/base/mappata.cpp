// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and ends it as soon as it maps its first window on the X display, so that
// timing this whole (for example with /usr/bin/time) times a program's start to its first
// window. Used on the program and on the hello-world (base_ciao) alike.
//
//   xvfb-run -a base_mappata PROGRAM [ARGUMENTS...]
//
// Exits 0 once a window was mapped, 1 when the program ended first or nothing was mapped
// within 30 seconds.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "base_mappata PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x) != 0) {
        std::fprintf(stderr, "base_mappata: no X display\n");
        return 2;
    }
    const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const std::uint32_t eventi = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, radice, XCB_CW_EVENT_MASK, &eventi);
    xcb_flush(x);

    const pid_t figlio = fork();
    if (figlio == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        std::_Exit(127);
    }
    pollfd attesa{xcb_get_file_descriptor(x), POLLIN, 0};
    for (int volte = 0; volte < 300; ++volte) {
        while (xcb_generic_event_t* evento = xcb_poll_for_event(x)) {
            const bool mappata = (evento->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(evento);
            if (mappata) {
                kill(figlio, SIGKILL);
                waitpid(figlio, nullptr, 0);
                return 0;
            }
        }
        if (waitpid(figlio, nullptr, WNOHANG) == figlio) {
            std::fprintf(stderr, "base_mappata: %s ended before mapping a window\n", argv[1]);
            return 1;
        }
        poll(&attesa, 1, 100);
    }
    kill(figlio, SIGKILL);
    waitpid(figlio, nullptr, 0);
    return 1;
}
