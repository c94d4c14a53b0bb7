// Times the real program from launch until its main window is mapped and painted on the X display, in turns with
// a bare Qt Widgets window (bench_bare_window) so that both see the same load, over several runs with one home
// holding an archive of the given number of tips. Run by hand under an X server, with or without a window
// manager:
//   build/bench/app/bench_startup [runs [tips]]
#include "ProgramHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// SNV's whole window is on the screen once its tree, on the left, shows its white ground.
bool TreePainted(xcb_connection_t *connection, xcb_window_t window)
{
    return PixelAt(connection, window, 0.1, 0.5) == QByteArray(3, '\xff');
}

struct StartTimes
{
    qint64 FirstFrame = -1;
    qint64 WholeWindow = -1; // only when asked for
};

bool Viewable(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    return viewable;
}

// Milliseconds from launch of `program` until its window named `title` is mapped and painted, and with
// `whole` until its tree is painted too; -1 when that takes more than 20 s. A window manager puts each new
// window into a frame of its own, so the map of the program's window is not seen on the root: each window
// created there is followed by itself.
StartTimes TimeOneStart(xcb_connection_t *connection, const QString &home, const QString &program, const QString &title,
                        bool whole)
{
    QProcessEnvironment environment = ProgramEnvironment(home);
    environment.insert("QT_QPA_PLATFORM", "xcb");

    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program);
    StartTimes times;
    while (clock.elapsed() < 20000 && times.FirstFrame < 0) {
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            QThread::usleep(200);
            continue;
        }
        xcb_window_t mapped = XCB_WINDOW_NONE;
        if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY) {
            const xcb_window_t created = reinterpret_cast<xcb_create_notify_event_t *>(event)->window;
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection, created, XCB_CW_EVENT_MASK, &mask);
            // Mapped before the mask took effect: its map event is gone.
            if (Viewable(connection, created))
                mapped = created;
        } else if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            mapped = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
        }
        if (mapped != XCB_WINDOW_NONE && WindowName(connection, mapped) == title) {
            while (!CentrePainted(connection, mapped) && clock.elapsed() < 20000)
                QThread::usleep(200);
            times.FirstFrame = clock.elapsed();
            while (whole && !TreePainted(connection, mapped) && clock.elapsed() < 20000)
                QThread::usleep(200);
            if (whole && clock.elapsed() < 20000)
                times.WholeWindow = clock.elapsed();
        }
        free(event);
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

    QTemporaryDir folder;
    PrepareProgramHome(folder.path(), tips, 10);
    std::vector<qint64> program;
    std::vector<qint64> whole;
    std::vector<qint64> bare;
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run) {
        const StartTimes snv = TimeOneStart(connection, folder.path(), SNV_BIN_DIR "/SNV", "Snipvault", true);
        const qint64 reference = TimeOneStart(connection, folder.path(), BARE_WINDOW, "Bare window", false).FirstFrame;
        std::printf("run %d: SNV %lld ms (whole window %lld ms), bare window %lld ms\n", run + 1,
                    static_cast<long long>(snv.FirstFrame), static_cast<long long>(snv.WholeWindow),
                    static_cast<long long>(reference));
        if (snv.FirstFrame < 0 || snv.WholeWindow < 0 || reference <= 0)
            continue;
        program.push_back(snv.FirstFrame);
        whole.push_back(snv.WholeWindow);
        bare.push_back(reference);
        ratios.push_back(double(snv.FirstFrame) / double(reference));
    }
    xcb_disconnect(connection);
    if (ratios.empty())
        return 1;
    std::printf("launch to painted window, %d tips, median of %zu pairs: SNV %lld ms, bare window %lld ms, "
                "ratio of pairs %.2f; SNV's whole window (tree painted) %lld ms\n",
                tips, ratios.size(), static_cast<long long>(Median(program)), static_cast<long long>(Median(bare)),
                Median(ratios), static_cast<long long>(Median(whole)));
    return 0;
}
