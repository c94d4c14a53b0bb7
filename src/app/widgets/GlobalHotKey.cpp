/*
 * Chooses the global hot-key back-end from the Qt platform plug-in name: X11 when the native
 * connection and a root screen exist, the portal on Wayland when it is offered, and otherwise a
 * stub whose Register answers Unsupported and whose Release does nothing.
 */
#include "app/widgets/GlobalHotKey.h"

#include "app/widgets/PortalHotKey.h"
#include "app/widgets/X11HotKey.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace {

// Where neither X11 nor a portal is there (the offscreen plug-in, a Wayland desktop without the portal).
class UnsupportedHotKey final : public GlobalHotKey
{
public:
    using GlobalHotKey::GlobalHotKey;
    State Register(const HotKeyCombination &) override { return State::Unsupported; }
    void Release() override {}
};

} // namespace

std::unique_ptr<GlobalHotKey> GlobalHotKey::Create(QObject *parent)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        // The X11 back-end needs the xcb connection and the root window of the first screen;
        // without either, the xcb case ends in the stub.
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t *connection = x11->connection();
            const xcb_setup_t *setup = xcb_get_setup(connection);
            const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
            if (screen)
                return std::make_unique<X11HotKey>(connection, screen->root, parent);
        }
    }
    if (platform.startsWith(QLatin1String("wayland")) && PortalHotKey::Offered())
        return std::make_unique<PortalHotKey>(parent);
    return std::make_unique<UnsupportedHotKey>(parent);
}
