// korvel_x_key_floor: the floor of the X key road on this machine. A bare X client (no toolkit)
// with one window titled "Floor" that answers every key press by putting a band of pixels, a line
// of text's size, through shared memory as the program's backing store puts its repaint, and
// flushing. bench/key_latency_on_xvfb.py times it as it times the program: what is left of a key
// above this floor is the program's.
//
// Usage: korvel_x_key_floor (the display from DISPLAY); runs until it is killed or its window goes.
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint16_t kWidth = 900;
constexpr std::uint16_t kHeight = 700;
// A line of the script's text at the default zoom: the width of a Dialogue column, its height.
constexpr std::uint16_t kBandWidth = 381;
constexpr std::uint16_t kBandHeight = 35;
constexpr std::int16_t kBandX = 257;
constexpr std::int16_t kBandY = 396;
constexpr char kTitle[] = "Floor";

struct Free {
    void operator()(void* p) const { std::free(p); }
};

}  // namespace

int main() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "korvel_x_key_floor: no X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;

    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_EXPOSURE |
                                                             XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof(kTitle) - 1, kTitle);
    // The process's id on the window, by which a driver finds it.
    constexpr char kPidAtom[] = "_NET_WM_PID";
    if (auto* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof(kPidAtom) - 1, kPidAtom), nullptr)) {
        const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom->atom, XCB_ATOM_CARDINAL, 32, 1,
                            &pid);
        std::free(atom);
    }
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, window, 0, nullptr);

    // The band in shared memory, as the toolkit's backing store keeps its image.
    const std::size_t bytes = std::size_t{kBandWidth} * kBandHeight * 4;
    const int segmentId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segmentId < 0) {
        std::fprintf(stderr, "korvel_x_key_floor: no shared memory\n");
        return 1;
    }
    auto* pixels = static_cast<std::uint32_t*>(shmat(segmentId, nullptr, 0));
    const xcb_shm_seg_t segment = xcb_generate_id(connection);
    xcb_shm_attach(connection, segment, static_cast<std::uint32_t>(segmentId), 0);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    // Marked for removal once the server has attached it: it goes when both sides have detached,
    // however the client ends.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    shmctl(segmentId, IPC_RMID, nullptr);

    std::uint32_t shade = 0x202020;
    for (;;) {
        std::unique_ptr<xcb_generic_event_t, Free> event(xcb_wait_for_event(connection));
        if (!event) break;
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_DESTROY_NOTIFY) break;
        if (type != XCB_KEY_PRESS) continue;
        shade ^= 0x606060;
        for (std::size_t i = 0; i < bytes / 4; ++i) pixels[i] = shade;
        xcb_shm_put_image(connection, window, gc, kBandWidth, kBandHeight, 0, 0, kBandWidth, kBandHeight,
                          kBandX, kBandY, screen->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
        xcb_flush(connection);
    }
    xcb_shm_detach(connection, segment);
    shmdt(pixels);
    xcb_disconnect(connection);
    return 0;
}
