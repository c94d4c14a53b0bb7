// Times the real program from launch until its main window is complete (painted, its tree filled and a key
// reaching the tree) against a minimal program of the same kind (bench_minimal_window), and until its first frame
// against a bare Qt Widgets window (bench_bare_window), in turns so that all see the same load, over several runs
// with one home holding an archive of the given number of tips. Run by hand under an X server, with or without a
// window manager:
//   build/bench/app/bench_startup [runs [tips]]
#include "ProgramHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>
#include <xcb/xcb.h>

namespace {

QString WindowName(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64), nullptr);
    QString name;
    if (reply)
        name = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
    free(reply);
    return name;
}

// The pixel at the given fraction of the window's width and height, as its bytes (0 0 0 while unpainted).
QByteArray PixelAt(xcb_connection_t *connection, xcb_window_t window, double x, double y)
{
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry)
        return {};
    xcb_get_image_reply_t *image =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(geometry->width * x),
                                          int16_t(geometry->height * y), 1, 1, ~0u),
                            nullptr);
    free(geometry);
    QByteArray pixel;
    if (image)
        pixel = QByteArray(reinterpret_cast<const char *>(xcb_get_image_data(image)), 3);
    free(image);
    return pixel;
}

// A mapped window shows black until the program paints it; the first painted pixel at its centre ends the wait.
bool CentrePainted(xcb_connection_t *connection, xcb_window_t window)
{
    const QByteArray pixel = PixelAt(connection, window, 0.5, 0.5);
    return !pixel.isEmpty() && pixel.count('\0') < pixel.size();
}

// The tree, on the left of both windows, shows its white ground.
bool TreePainted(xcb_connection_t *connection, xcb_window_t window)
{
    return PixelAt(connection, window, 0.1, 0.5) == QByteArray(3, '\xff');
}

// The tree shows rows: dark text where its second and third rows are, below the search field.
bool TreeRowsPainted(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry)
        return false;
    const QRect area(int(geometry->width * 0.03), int(geometry->height * 0.15), int(geometry->width * 0.09),
                     int(geometry->height * 0.05));
    free(geometry);
    xcb_get_image_reply_t *image =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(area.x()),
                                          int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()), ~0u),
                            nullptr);
    bool text = false;
    if (image) {
        // 24-bit colour comes as four bytes a pixel.
        const uint8_t *data = xcb_get_image_data(image);
        const int length = xcb_get_image_data_length(image);
        for (int i = 0; i + 2 < length && !text; i += 4)
            text = data[i] < 100 && data[i + 1] < 100 && data[i + 2] < 100;
    }
    free(image);
    return text;
}

struct StartTimes
{
    qint64 FirstFrame = -1;
    qint64 Complete = -1; // only when probed
    int KeysSent = 0;
};

// What is awaited after the first frame: nothing (the first frame alone), or the complete window, with
// `Rows` also the tree's first rows.
struct Probe
{
    bool Complete = false;
    bool Rows = false;
};

bool Viewable(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    return viewable;
}

// Menus are windows the window manager leaves alone.
bool OverrideRedirect(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool popup = attributes && attributes->override_redirect;
    free(attributes);
    return popup;
}

// The window that `event` tells was mapped, if any. A window manager puts each new window into a frame of its
// own, so the map of a program's window is not seen on the root: each window created there is followed by
// itself.
xcb_window_t MappedWindow(xcb_connection_t *connection, const xcb_generic_event_t *event)
{
    if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY) {
        const xcb_window_t created = reinterpret_cast<const xcb_create_notify_event_t *>(event)->window;
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, created, XCB_CW_EVENT_MASK, &mask);
        // Mapped before the mask took effect: its map event is gone.
        return Viewable(connection, created) ? created : xcb_window_t(XCB_WINDOW_NONE);
    }
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
        return reinterpret_cast<const xcb_map_notify_event_t *>(event)->window;
    return XCB_WINDOW_NONE;
}

xcb_keycode_t KeycodeOf(xcb_connection_t *connection, xcb_keysym_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr);
    xcb_keycode_t found = 0;
    if (mapping) {
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        const int perKeycode = mapping->keysyms_per_keycode;
        for (int i = 0; i < count * perKeycode && !found; ++i)
            if (keysyms[i] == keysym)
                found = xcb_keycode_t(setup->min_keycode + i / perKeycode);
    }
    free(mapping);
    return found;
}

// A press and release sent to `window`, as a window manager's focus would route them to the focused widget.
void SendKey(xcb_connection_t *connection, xcb_window_t window, xcb_keycode_t keycode)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t key{};
        key.response_type = type;
        key.detail = keycode;
        key.time = XCB_CURRENT_TIME;
        key.root = root;
        key.event = window;
        key.child = XCB_WINDOW_NONE;
        key.same_screen = 1;
        xcb_send_event(connection, 0, window,
                       type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char *>(&key));
    }
    xcb_flush(connection);
}

constexpr qint64 TimeLimit = 20000;

bool WaitFor(const QElapsedTimer &clock, const std::function<bool()> &condition)
{
    while (!condition()) {
        if (clock.elapsed() >= TimeLimit)
            return false;
        QThread::usleep(200);
    }
    return true;
}

// Milliseconds from launch of `program` until its window named `title` is mapped and painted (the first frame)
// and, when probed, until the window is complete: the tree's ground painted (with its first rows when they are
// expected) and the menu key, sent to the window once it has the input focus, reaching the tree, which shows
// this by opening its menu. A key that comes before the program can take it is sent again after half a second.
// -1 when a step takes more than 20 s in all.
StartTimes TimeOneStart(xcb_connection_t *connection, const QString &home, const QString &program, const QString &title,
                        Probe probe, xcb_keycode_t menuKey)
{
    QProcessEnvironment environment = ProgramEnvironment(home);
    environment.insert("QT_QPA_PLATFORM", "xcb");

    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program);
    StartTimes times;
    xcb_window_t window = XCB_WINDOW_NONE;
    qint64 keySent = -1;
    while (clock.elapsed() < TimeLimit && (probe.Complete ? times.Complete < 0 : times.FirstFrame < 0)) {
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            if (keySent >= 0 && clock.elapsed() - keySent > 500) {
                SendKey(connection, window, menuKey);
                keySent = clock.elapsed();
                ++times.KeysSent;
            }
            QThread::usleep(200);
            continue;
        }
        const xcb_window_t mapped = MappedWindow(connection, event);
        free(event);
        if (mapped == XCB_WINDOW_NONE)
            continue;
        if (window == XCB_WINDOW_NONE && WindowName(connection, mapped) == title) {
            window = mapped;
            if (!WaitFor(clock, [&] { return CentrePainted(connection, window); }))
                break;
            times.FirstFrame = clock.elapsed();
            if (!probe.Complete)
                break;
            // What a window manager does to a new window; without one the program would never have the focus.
            xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
            xcb_flush(connection);
            if (!WaitFor(clock, [&] {
                    return TreePainted(connection, window) && (!probe.Rows || TreeRowsPainted(connection, window));
                }))
                break;
            SendKey(connection, window, menuKey);
            keySent = clock.elapsed();
            times.KeysSent = 1;
        } else if (keySent >= 0 && mapped != window && OverrideRedirect(connection, mapped)) {
            times.Complete = clock.elapsed();
        }
    }
    process.kill();
    process.waitForFinished();
    return times;
}

template <typename T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double RatioOfPairs(const std::vector<qint64> &program, const std::vector<qint64> &reference)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < program.size(); ++i)
        ratios.push_back(double(program[i]) / double(reference[i]));
    return Median(ratios);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int tips = argc > 2 ? std::max(0, std::atoi(argv[2])) : 1000;

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display: run under xvfb-run\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    const xcb_keycode_t menuKey = KeycodeOf(connection, 0xff67); // XK_Menu
    if (!menuKey) {
        std::fprintf(stderr, "the display's keyboard has no menu key\n");
        return 1;
    }

    QTemporaryDir folder;
    PrepareProgramHome(folder.path(), tips, 10);
    struct Pairs
    {
        std::vector<qint64> Program, Reference;
    } complete, firstFrame;
    for (int run = 0; run < runs; ++run) {
        const StartTimes snv =
            TimeOneStart(connection, folder.path(), SNV_BIN_DIR "/SNV", "Snipvault", {true, tips > 0}, menuKey);
        const StartTimes minimal =
            TimeOneStart(connection, folder.path(), MINIMAL_WINDOW, "Minimal window", {true, false}, menuKey);
        const StartTimes bare = TimeOneStart(connection, folder.path(), BARE_WINDOW, "Bare window", {}, menuKey);
        std::printf("run %d: complete window: SNV %lld ms, minimal window %lld ms (menu keys sent %d, %d); "
                    "first frame: SNV %lld ms, bare window %lld ms\n",
                    run + 1, static_cast<long long>(snv.Complete), static_cast<long long>(minimal.Complete),
                    snv.KeysSent, minimal.KeysSent, static_cast<long long>(snv.FirstFrame),
                    static_cast<long long>(bare.FirstFrame));
        if (snv.Complete > 0 && minimal.Complete > 0) {
            complete.Program.push_back(snv.Complete);
            complete.Reference.push_back(minimal.Complete);
        }
        if (snv.FirstFrame > 0 && bare.FirstFrame > 0) {
            firstFrame.Program.push_back(snv.FirstFrame);
            firstFrame.Reference.push_back(bare.FirstFrame);
        }
    }
    xcb_disconnect(connection);
    if (complete.Program.empty() || firstFrame.Program.empty())
        return 1;
    const double budget = tips == 0 ? 1.3 : 1.5;
    const double ratio = RatioOfPairs(complete.Program, complete.Reference);
    std::printf("launch to complete window (painted, tree filled, a key reaching the tree), %d tips, median of %zu "
                "pairs: SNV %lld ms, minimal window %lld ms, ratio of pairs %.2f (budget %.1f: %s)\n",
                tips, complete.Program.size(), static_cast<long long>(Median(complete.Program)),
                static_cast<long long>(Median(complete.Reference)), ratio, budget, ratio <= budget ? "within" : "OVER");
    std::printf("launch to first frame, median of %zu pairs: SNV %lld ms, bare window %lld ms, ratio of pairs %.2f\n",
                firstFrame.Program.size(), static_cast<long long>(Median(firstFrame.Program)),
                static_cast<long long>(Median(firstFrame.Reference)),
                RatioOfPairs(firstFrame.Program, firstFrame.Reference));
    return ratio <= budget ? 0 : 2;
}
