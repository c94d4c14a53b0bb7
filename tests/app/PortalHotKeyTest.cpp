// The hot key through the desktop's GlobalShortcuts portal, against a portal of our own on a private session bus:
// the combination is offered as the preferred trigger, the state follows the portal's answers, only our own
// shortcut's activation counts, and a desktop whose portal lacks the interface is told apart from a refusal.
#include "app/widgets/PortalHotKey.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace {

const QString Service = "org.freedesktop.portal.Desktop";
const QString Path = "/org/freedesktop/portal/desktop";

} // namespace

// Outside the anonymous namespace: D-Bus finds a slot's parameter types by their names as moc wrote them.
struct Shortcut
{
    QString Id;
    QVariantMap Properties;
};

QDBusArgument &operator<<(QDBusArgument &argument, const Shortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.Id << shortcut.Properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Shortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.Id >> shortcut.Properties;
    argument.endStructure();
    return argument;
}

Q_DECLARE_METATYPE(Shortcut)

// A portal that binds what it is offered, or leaves the trigger empty when told the combination is taken.
class FakeShortcutsPortal final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")

public:
    explicit FakeShortcutsPortal(QDBusConnection bus) : m_bus(bus) {}

    bool Taken = false;
    QString Trigger;
    QString Session;
    QStringList Closed;

public slots:
    QDBusObjectPath CreateSession(const QVariantMap &options)
    {
        Session = Path + "/session/" + Sender() + "/" + options.value("session_handle_token").toString();
        m_bus.registerObject(Session, "org.freedesktop.portal.Session", this, QDBusConnection::ExportAllSlots);
        return Answer(options, {{"session_handle", Session}});
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath &session, const QList<Shortcut> &shortcuts,
                                  const QString &parentWindow, const QVariantMap &options)
    {
        Q_UNUSED(session)
        Q_UNUSED(parentWindow)
        Trigger = shortcuts.value(0).Properties.value("preferred_trigger").toString();
        Shortcut bound{shortcuts.value(0).Id, {{"description", "Show Snipvault"}}};
        bound.Properties.insert("trigger_description", Taken ? QString() : Trigger);
        return Answer(options, {{"shortcuts", QVariant::fromValue(QList<Shortcut>{bound})}});
    }

    void Close() { Closed << message().path(); }

    void Activate(const QString &session, const QString &id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(Path, "org.freedesktop.portal.GlobalShortcuts", "Activated");
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << quint64(1) << QVariantMap();
        m_bus.send(signal);
    }

private:
    QString Sender() const { return message().service().mid(1).replace('.', '_'); }

    QDBusObjectPath Answer(const QVariantMap &options, const QVariantMap &results)
    {
        const QString request = Path + "/request/" + Sender() + "/" + options.value("handle_token").toString();
        // The answer comes after the call returns, as from a portal that asked the user.
        QTimer::singleShot(50, this, [this, request, results] {
            QDBusMessage signal = QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
            signal << uint(0) << results;
            m_bus.send(signal);
        });
        return QDBusObjectPath(request);
    }

    QDBusConnection m_bus;
};

class PortalHotKeyTest final : public QObject
{
    Q_OBJECT

    QProcess m_bus;
    std::unique_ptr<FakeShortcutsPortal> m_portal;

    static HotKeyCombination CtrlAltD() { return HotKeyFromSettings(3, 'D'); }

    bool Reaches(PortalHotKey &key, GlobalHotKey::State state)
    {
        QSignalSpy changed(&key, &GlobalHotKey::StateChanged);
        if (key.Register(CtrlAltD()) != GlobalHotKey::State::Pending)
            return false;
        return QTest::qWaitFor([&] { return !changed.isEmpty(); }, 5000) &&
               changed.constLast().at(0).value<GlobalHotKey::State>() == state;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            QSKIP("dbus-daemon is not installed");
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address"});
        QVERIFY(m_bus.waitForReadyRead(10000));
        // The program's own connection is the session bus: it must be this one before it is first used.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.readLine().trimmed());
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<QList<Shortcut>>();
        qRegisterMetaType<GlobalHotKey::State>();
    }

    void cleanupTestCase()
    {
        m_portal.reset();
        m_bus.terminate();
        m_bus.waitForFinished();
    }

    void WithoutAPortalOnTheBusNoneIsOffered() { QVERIFY(!PortalHotKey::Offered()); }

    void ThePortalBindsTheCombinationAndOnlyOurActivationCounts()
    {
        QDBusConnection portalBus =
            QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "portal");
        m_portal = std::make_unique<FakeShortcutsPortal>(portalBus);
        QVERIFY(portalBus.registerObject(Path, m_portal.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(portalBus.registerService(Service));
        QVERIFY(PortalHotKey::Offered());

        PortalHotKey key;
        QVERIFY(Reaches(key, GlobalHotKey::State::Registered));
        QCOMPARE(m_portal->Trigger, QString("CTRL+ALT+d"));

        QSignalSpy activated(&key, &GlobalHotKey::Activated);
        m_portal->Activate(m_portal->Session + "-of-another-program", "show-snv");
        m_portal->Activate(m_portal->Session, "another-shortcut");
        m_portal->Activate(m_portal->Session, "show-snv");
        QTRY_COMPARE(activated.size(), 1);

        // A new combination means a new session; the old one is closed.
        const QString first = m_portal->Session;
        m_portal->Taken = true;
        QVERIFY(Reaches(key, GlobalHotKey::State::HeldByOther));
        // The portal's messages arrive in the order it sent them: the activations came before this answer.
        QCOMPARE(activated.size(), 1);
        QTRY_COMPARE(m_portal->Closed, QStringList{first});
        key.Release();
        QTRY_COMPARE(m_portal->Closed.size(), 2);
    }

    void APortalWithoutGlobalShortcutsLetsNoProgramSetAKey()
    {
        QDBusConnection portalBus = QDBusConnection("portal");
        portalBus.unregisterObject(Path);
        QObject bare;
        QVERIFY(portalBus.registerObject(Path, &bare, QDBusConnection::ExportAllSlots));
        PortalHotKey key;
        QVERIFY(Reaches(key, GlobalHotKey::State::Unsupported));
        portalBus.unregisterObject(Path);
    }
};

QTEST_MAIN(PortalHotKeyTest)
#include "PortalHotKeyTest.moc"
