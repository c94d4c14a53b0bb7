#pragma once

#include "app/widgets/GlobalHotKey.h"

#include <QDBusMessage>
#include <QVariantMap>

// The hot key on Wayland, where no program may grab keys: the desktop's GlobalShortcuts portal binds it for us
// (CreateSession, then BindShortcuts with the combination as the preferred trigger) and tells us through its
// Activated signal. Each step answers later through a Request object, so the state arrives by StateChanged.
class PortalHotKey final : public GlobalHotKey
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PortalHotKey)

public:
    explicit PortalHotKey(QObject *parent = nullptr);
    ~PortalHotKey() override;

    /// True when the session bus has a portal that offers GlobalShortcuts (it answers for its version).
    static bool Offered();

    State Register(const HotKeyCombination &combination) override;
    void Release() override;

private slots:
    void RequestAnswered(uint response, const QVariantMap &results);
    void ShortcutActivated(const QDBusMessage &message);

private:
    enum class Step
    {
        Idle,
        CreatingSession,
        Binding,
    };
    /// Calls `method` with `arguments` and an options map that carries a fresh handle_token; the answer comes to
    /// RequestAnswered. False when the call itself failed.
    bool CallWithRequest(const QString &method, QVariantList arguments, QVariantMap options);
    void StopListening();
    void Bind();

    Step m_step = Step::Idle;
    QString m_trigger;
    QString m_requestPath;
    QString m_sessionPath;
    int m_token = 0;
};
