#pragma once

#include "app/widgets/GlobalHotKey.h"

#include <QAbstractNativeEventFilter>
#include <QList>

struct xcb_connection_t;

// The hot key on X11: passive grabs of the key on the root window, one per lock state, read by a native event
// filter on the GUI thread. A grab that another client holds fails with BadAccess, which we check per grab.
class X11HotKey final : public GlobalHotKey, public QAbstractNativeEventFilter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(X11HotKey)

public:
    /// `connection` and `root` are the application's own (QNativeInterface::QX11Application).
    X11HotKey(xcb_connection_t *connection, quint32 root, QObject *parent = nullptr);
    ~X11HotKey() override;

    State Register(const HotKeyCombination &combination) override;
    void Release() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct Grab
    {
        quint8 KeyCode;
        quint16 Modifiers;
    };
    quint16 NumLockMask() const;
    void Ungrab();

    xcb_connection_t *m_connection;
    quint32 m_root;
    QList<Grab> m_grabs;
    HotKeyCombination m_combination; // registered; grabbed again when the keyboard mapping changes
    quint32 m_lastRelease = 0;       // server time of the last release of the key
};
