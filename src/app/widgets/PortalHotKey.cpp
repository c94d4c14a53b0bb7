/*
 * Registers the hot key through the desktop's GlobalShortcuts portal over the session bus.
 * Register first releases any old session, then sends CreateSession. RequestAnswered receives the
 * session handle and calls Bind, which sends BindShortcuts. The answer to BindShortcuts becomes
 * the final StateChanged. Each step goes through CallWithRequest, which listens on exactly one
 * request path at a time. m_token names each request and marks its generation, so answers from a
 * released registration are dropped. ShortcutActivated turns the portal's Activated signal into
 * Activated only for our session and shortcut id.
 */
#include "app/widgets/PortalHotKey.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPortalHotKey, "snv.app.hotkey.portal")

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString ShortcutId = QStringLiteral("show-snv");
// Each asynchronous call is bounded: a portal that never replies produces an error reply after
// this time, and that reply is reported as Failed.
constexpr int CallTimeoutMs = 3000;

// One entry of BindShortcuts' a(sa{sv}).
struct PortalShortcut
{
    QString Id;
    QVariantMap Properties;
};

// Writes and reads one (sa{sv}) structure. The registration in the constructor needs both
// operators.
QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.Id << shortcut.Properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.Id >> shortcut.Properties;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

PortalHotKey::PortalHotKey(QObject *parent) : GlobalHotKey(parent)
{
    // Must run before Bind marshals a QList<PortalShortcut> and before RequestAnswered reads one
    // back.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // Subscribes to Activated from the portal for this object's whole life; ShortcutActivated
    // filters out other sessions.
    QDBusConnection::sessionBus().connect(PortalService, PortalPath, ShortcutsInterface, QStringLiteral("Activated"),
                                          this, SLOT(ShortcutActivated(QDBusMessage)));
}

PortalHotKey::~PortalHotKey()
{
    Release();
}

bool PortalHotKey::Offered()
{
    // Asked of the bus, never of the portal itself: a portal that is slow to start must not hold up ours. Whether
    // it offers GlobalShortcuts shows when the first call is answered.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // A running portal answers at once; one that is only activatable is found by the second query.
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(PortalService);
    if (registered.isValid() && registered.value())
        return true;
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(PortalService);
}

bool PortalHotKey::CallWithRequest(const QString &method, QVariantList arguments, QVariantMap options)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Each call gets a distinct handle_token, for example m_token 4 becomes "snv5", and m_token
    // doubles as this request's generation.
    const QString token = QStringLiteral("snv%1").arg(++m_token);
    options.insert(QStringLiteral("handle_token"), token);
    arguments << options;
    // The answer may come before the call returns, so we listen on the request path the portal will use.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    // Only the latest request is listened to; any earlier Response subscription is dropped first.
    StopListening();
    m_requestPath = PortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    bus.connect(PortalService, m_requestPath, RequestInterface, QStringLiteral("Response"), this,
                SLOT(RequestAnswered(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, ShortcutsInterface, method);
    call.setArguments(arguments);
    // Never a blocking call: the window stays live while the desktop thinks (or asks the user).
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, CallTimeoutMs), this);
    const int generation = m_token;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, method, generation] {
        watcher->deleteLater();
        // Release and every later CallWithRequest raise m_token, so a reply that finishes after
        // either is ignored.
        if (generation != m_token)
            return; // a later registration took over
        const QDBusMessage reply = watcher->reply();
        if (reply.type() != QDBusMessage::ReplyMessage) {
            qCWarning(lcPortalHotKey) << method << "failed:" << reply.errorName() << reply.errorMessage();
            StopListening();
            m_step = Step::Idle;
            // These three errors mean the portal or its GlobalShortcuts interface is absent, which
            // gives Unsupported. Any other error, a timeout included, gives Failed.
            const bool missing = reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod") ||
                                 reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface") ||
                                 reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown");
            emit StateChanged(missing ? State::Unsupported : State::Failed);
            return;
        }
        // The reply's first argument is the request handle the portal actually uses.
        const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
        if (!path.isEmpty() && path != m_requestPath) {
            // An older portal picks its own path.
            StopListening();
            m_requestPath = path;
            QDBusConnection::sessionBus().connect(PortalService, m_requestPath, RequestInterface,
                                                  QStringLiteral("Response"), this,
                                                  SLOT(RequestAnswered(uint, QVariantMap)));
        }
    });
    return true;
}

void PortalHotKey::StopListening()
{
    // Nothing is subscribed while no request is pending.
    if (m_requestPath.isEmpty())
        return;
    QDBusConnection::sessionBus().disconnect(PortalService, m_requestPath, RequestInterface, QStringLiteral("Response"),
                                             this, SLOT(RequestAnswered(uint, QVariantMap)));
    m_requestPath.clear();
}

GlobalHotKey::State PortalHotKey::Register(const HotKeyCombination &combination)
{
    // Release raises the token and closes any bound session, so nothing from the previous
    // combination can still change the state.
    Release();
    if (!IsUsableHotKey(combination))
        return State::Unusable;
    m_trigger = PortalTrigger(combination);
    // A bound session keeps its trigger: a new combination needs a new session.
    QVariantMap options{{QStringLiteral("session_handle_token"), QStringLiteral("snv_session%1").arg(m_token + 1)}};
    if (!CallWithRequest(QStringLiteral("CreateSession"), {}, options))
        return State::Failed;
    m_step = Step::CreatingSession;
    // The outcome arrives later through StateChanged.
    return State::Pending;
}

void PortalHotKey::Bind()
{
    // A single shortcut with the fixed id, offering the combination as the preferred trigger. The
    // empty string leaves the parent window unnamed.
    PortalShortcut shortcut{ShortcutId,
                            {{QStringLiteral("description"), QStringLiteral("Show Snipvault")},
                             {QStringLiteral("preferred_trigger"), m_trigger}}};
    const QVariantList arguments{QVariant::fromValue(QDBusObjectPath(m_sessionPath)),
                                 QVariant::fromValue(QList<PortalShortcut>{shortcut}), QString()};
    if (!CallWithRequest(QStringLiteral("BindShortcuts"), arguments, {})) {
        m_step = Step::Idle;
        emit StateChanged(State::Failed);
        return;
    }
    m_step = Step::Binding;
}

void PortalHotKey::RequestAnswered(uint response, const QVariantMap &results)
{
    StopListening();
    // The step is read and reset in one move, so a Response that arrives with no step pending
    // neither binds nor reports success.
    const Step step = std::exchange(m_step, Step::Idle);
    // A non-zero response at either step ends the registration as Failed.
    if (response != 0) {
        qCWarning(lcPortalHotKey) << "the portal answered" << response;
        emit StateChanged(State::Failed);
        return;
    }
    if (step == Step::CreatingSession) {
        // The session handle is read as a string first, and as an object path when the string
        // comes out empty.
        m_sessionPath = results.value(QStringLiteral("session_handle")).toString();
        if (m_sessionPath.isEmpty())
            m_sessionPath = results.value(QStringLiteral("session_handle")).value<QDBusObjectPath>().path();
        Bind();
        return;
    }
    if (step == Step::Binding) {
        // The desktop may bind the shortcut without a trigger when the combination is taken.
        const QDBusArgument bound = results.value(QStringLiteral("shortcuts")).value<QDBusArgument>();
        QList<PortalShortcut> shortcuts;
        // The list is extracted only when the value really is an array.
        if (bound.currentType() == QDBusArgument::ArrayType)
            bound >> shortcuts;
        const bool triggered =
            !shortcuts.isEmpty() &&
            !shortcuts.constFirst().Properties.value(QStringLiteral("trigger_description")).toString().isEmpty();
        // An empty list counts as Registered. So does a list whose first entry has a
        // trigger_description such as "Ctrl+Alt+S". A first entry with an empty description means
        // the desktop kept the combination for something else, which gives HeldByOther.
        emit StateChanged(shortcuts.isEmpty() || triggered ? State::Registered : State::HeldByOther);
    }
}

void PortalHotKey::ShortcutActivated(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    // Activation signals are ignored until a session exists, and so are malformed ones.
    if (m_sessionPath.isEmpty() || arguments.size() < 2)
        return;
    // Only our session together with our shortcut id counts; other programs' sessions are ignored.
    if (arguments.at(0).value<QDBusObjectPath>().path() == m_sessionPath && arguments.at(1).toString() == ShortcutId)
        emit Activated();
}

void PortalHotKey::Release()
{
    ++m_token; // answers still on their way belong to nothing now
    StopListening();
    m_step = Step::Idle;
    if (m_sessionPath.isEmpty())
        return;
    // Close is sent without waiting for a reply; clearing the path makes ShortcutActivated ignore
    // any later signal.
    QDBusMessage close = QDBusMessage::createMethodCall(
        PortalService, m_sessionPath, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close"));
    QDBusConnection::sessionBus().send(close);
    m_sessionPath.clear();
}
