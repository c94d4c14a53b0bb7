#include "XSession.h"

#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

constexpr int StartTimeoutMs = 20000;

template <typename Reply> struct Freed
{
    Reply *reply;
    ~Freed() { std::free(reply); }
    Reply *operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

template <typename Reply> Freed(Reply *) -> Freed<Reply>;

void EndPolitely(QProcess *process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    // Ended politely, so that the server removes its socket and lock file.
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished();
    }
}

} // namespace

XSession::XSession() = default;

XSession::~XSession()
{
    if (m_connection)
        xcb_disconnect(m_connection);
    EndPolitely(m_tray.get());
    EndPolitely(m_windowManager.get());
    EndPolitely(m_server.get());
}

QString XSession::MissingTools(Tray tray)
{
    QStringList needed = {QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xdotool")};
    if (tray == Tray::Trayer)
        needed << QStringLiteral("trayer");
    QStringList missing;
    for (const QString &program : needed) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            missing << program;
    }
    return missing.isEmpty() ? QString() : missing.join(u", ") + QStringLiteral(" missing (scripts/install-deps)");
}

bool XSession::StartProcess(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.setProcessEnvironment(m_environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForStarted();
}

bool XSession::Start(Tray tray)
{
    // Xvfb picks a free display and writes its number once it accepts clients, so neither another server nor
    // the leftovers of a killed one can be mistaken for ours. Without -noreset it would reset whenever its last
    // client leaves, refusing connections meanwhile; the test's probes come and go all the time.
    m_server = std::make_unique<QProcess>();
    if (!StartProcess(*m_server, QStringLiteral("Xvfb"),
                      {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"}) ||
        !QTest::qWaitFor([this] { return m_server->canReadLine(); }, StartTimeoutMs))
        return false;
    m_display = ":" + m_server->readLine().trimmed();
    m_environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_connection = xcb_connect(m_display.constData(), nullptr);
    if (xcb_connection_has_error(m_connection))
        return false;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;

    // Keyboard focus, stacking and iconic windows behave as on a desktop only under a window manager.
    m_windowManager = std::make_unique<QProcess>();
    if (!StartProcess(*m_windowManager, QStringLiteral("openbox"), {"--sm-disable"}))
        return false;
    const xcb_atom_t wmCheck = Atom("_NET_SUPPORTING_WM_CHECK");
    const auto windowManagerUp = [this, wmCheck] {
        Freed reply{xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, wmCheck, XCB_ATOM_WINDOW, 0, 1), nullptr)};
        return reply && xcb_get_property_value_length(reply.reply) > 0;
    };
    if (!QTest::qWaitFor(windowManagerUp, StartTimeoutMs))
        return false;
    if (tray == Tray::None)
        return true;

    m_tray = std::make_unique<QProcess>();
    if (!StartProcess(*m_tray, QStringLiteral("trayer"),
                      {"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "120"}))
        return false;
    // The tray exists for clients once the host owns the screen's tray selection, which can be some time after
    // its window appears; the program asks for a tray as it starts.
    const xcb_atom_t selection = Atom("_NET_SYSTEM_TRAY_S0");
    return QTest::qWaitFor(
        [this, selection] {
            Freed reply{
                xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, selection), nullptr)};
            return reply && reply->owner != XCB_NONE;
        },
        StartTimeoutMs);
}

void XSession::StopTray()
{
    EndPolitely(m_tray.get());
}

quint32 XSession::Atom(const char *name) const
{
    Freed reply{xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name),
                                      nullptr)};
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QString XSession::Xdotool(const QStringList &arguments) const
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

quint32 XSession::VisibleWindow(const QString &title) const
{
    return Xdotool({"search", "--onlyvisible", "--name", title}).section(u'\n', 0, 0).toUInt();
}

QList<quint32> XSession::VisibleWindowsOfClass(const QByteArray &windowClass) const
{
    QList<quint32> windows;
    const QString found =
        Xdotool({"search", "--onlyvisible", "--class", QStringLiteral("^%1$").arg(QLatin1String(windowClass))});
    for (const QString &line : found.split(u'\n', Qt::SkipEmptyParts))
        windows << line.toUInt();
    return windows;
}

QByteArray XSession::WindowClass(quint32 window) const
{
    Freed reply{xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr)};
    if (!reply)
        return {};
    // "instance\0class\0": the class is the second part.
    const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply.reply)),
                           xcb_get_property_value_length(reply.reply));
    return value.split('\0').value(1);
}

bool XSession::IsViewable(quint32 window) const
{
    Freed reply{
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr)};
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

QList<quint32> XSession::Children(quint32 window) const
{
    Freed reply{xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr)};
    if (!reply)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(reply.reply);
    return QList<quint32>(children, children + xcb_query_tree_children_length(reply.reply));
}

quint32 XSession::TrayIcon(const QByteArray &windowClass) const
{
    // The icon is a window of the program that the tray host has reparented into its panel.
    QList<std::pair<quint32, bool>> pending = {{m_root, false}};
    while (!pending.isEmpty()) {
        const auto [window, inTray] = pending.takeLast();
        const QByteArray ownClass = WindowClass(window);
        if (inTray && ownClass == windowClass && IsViewable(window))
            return window;
        const bool childrenInTray = inTray || ownClass.compare("trayer", Qt::CaseInsensitive) == 0;
        for (quint32 child : Children(window))
            pending.append({child, childrenInTray});
    }
    return 0;
}

QRect XSession::Geometry(quint32 window) const
{
    Freed geometry{xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr)};
    Freed place{xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr)};
    if (!geometry || !place)
        return {};
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

bool XSession::IsIconic(quint32 window) const
{
    const xcb_atom_t state = Atom("WM_STATE");
    Freed reply{
        xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, state, state, 0, 2), nullptr)};
    constexpr quint32 IconicState = 3;
    return reply && xcb_get_property_value_length(reply.reply) >= 4 &&
           *static_cast<const quint32 *>(xcb_get_property_value(reply.reply)) == IconicState;
}

QString XSession::FocusedWindowName() const
{
    // The input focus, not _NET_ACTIVE_WINDOW: a manager may name the window active a moment before keys go to it.
    Freed focus{xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)};
    if (!focus)
        return {};
    Freed name{xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, focus->focus, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64), nullptr)};
    if (!name)
        return {};
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(name.reply)),
                             xcb_get_property_value_length(name.reply));
}

QImage XSession::Grab(const QRect &area) const
{
    Freed reply{
        xcb_get_image_reply(m_connection,
                            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(area.x()),
                                          int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()), ~0u),
                            nullptr)};
    if (!reply || reply->depth != 24)
        return {};
    // A 24-bit screen keeps each pixel in 32 bits, blue first: Qt's RGB32 on this little-endian server.
    const QImage view(xcb_get_image_data(reply.reply), area.width(), area.height(), QImage::Format_RGB32);
    return view.copy();
}

bool XSession::SendCloseRequest(quint32 window) const
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_generic_error_t *error =
        xcb_request_check(m_connection, xcb_send_event_checked(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                               reinterpret_cast<const char *>(&message)));
    const bool sent = error == nullptr;
    std::free(error);
    return sent;
}

void XSession::Click(quint32 window, const QPoint &point, int button) const
{
    // The pointer comes from elsewhere, so that a window that appeared under a resting pointer gets its enter.
    Xdotool({"mousemove", "--sync", "0", "0"});
    Xdotool({"mousemove", "--sync", "--window", QString::number(window), QString::number(point.x()),
             QString::number(point.y()), "click", QString::number(button)});
}

void XSession::Keys(const QStringList &keys) const
{
    // A pause between keys lets a menu that a key opens come up before the next key.
    Xdotool(QStringList{"key", "--delay", "150"} + keys);
}
