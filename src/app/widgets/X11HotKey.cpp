/*
 * Grabs a key combination on the X root window through xcb and turns matching presses into
 * Activated. The presses are seen by a native event filter installed on the application. Register
 * first drops the earlier grabs, then finds every key code that gives the combination's keysym and
 * grabs each one under each modifier state from X11GrabModifiers. m_grabs records the grabs that
 * succeeded, and both Ungrab and the event filter work from it. A keyboard mapping change runs
 * Register again and reports the result through StateChanged.
 */
#include "app/widgets/X11HotKey.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

Q_LOGGING_CATEGORY(lcX11HotKey, "snv.app.hotkey.x11")

namespace {

constexpr quint32 NumLockKeySym = 0xff7f; // XK_Num_Lock
constexpr quint8 BadAccess = 10;

// xcb replies and key code lists are allocated with malloc, so they are released with free.
struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

struct KeySymbolsDeleter
{
    void operator()(xcb_key_symbols_t *symbols) const { xcb_key_symbols_free(symbols); }
};

} // namespace

X11HotKey::X11HotKey(xcb_connection_t *connection, quint32 root, QObject *parent)
    : GlobalHotKey(parent), m_connection(connection), m_root(root)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKey::~X11HotKey()
{
    Release();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

quint16 X11HotKey::NumLockMask() const
{
    // Num Lock is Mod2 on most servers, but the modifier map says where it really is.
    const std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter> symbols(xcb_key_symbols_alloc(m_connection));
    // A list ended by XCB_NO_SYMBOL, since Num Lock may sit on more than one key.
    const XcbReply<xcb_keycode_t> numLockCodes(xcb_key_symbols_get_keycode(symbols.get(), NumLockKeySym));
    const XcbReply<xcb_get_modifier_mapping_reply_t> map(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    if (!numLockCodes || !map)
        return 0;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(map.get());
    const int perModifier = map->keycodes_per_modifier;
    // The eight rows of the modifier map run Shift, Lock, Control, Mod1 to Mod5, and row i is mask
    // bit 1 << i: Num Lock in Mod2's row (4) gives 0x10.
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int k = 0; k < perModifier; ++k) {
            const xcb_keycode_t code = codes[modifier * perModifier + k];
            // Code 0 marks an unused slot in the map and matches nothing.
            for (const xcb_keycode_t *n = numLockCodes.get(); code != 0 && *n != XCB_NO_SYMBOL; ++n) {
                if (*n == code)
                    return quint16(1 << modifier);
            }
        }
    }
    // When Num Lock is not mapped the mask is 0, and the grabs carry no Num Lock bit.
    return 0;
}

GlobalHotKey::State X11HotKey::Register(const HotKeyCombination &combination)
{
    // The old grabs go first, even when the new combination turns out unusable; the combination is
    // stored in either case.
    Ungrab();
    m_combination = combination;
    if (!IsUsableHotKey(combination))
        return State::Unusable;
    const std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter> symbols(xcb_key_symbols_alloc(m_connection));
    const XcbReply<xcb_keycode_t> keyCodes(xcb_key_symbols_get_keycode(symbols.get(), X11KeySym(combination)));
    // A keysym that no key on the current layout gives cannot be grabbed.
    if (!keyCodes || *keyCodes == XCB_NO_SYMBOL)
        return State::Unusable;

    // X compares a grab's modifiers exactly, so every state in the list needs a grab of its own.
    const QList<quint16> states = X11GrabModifiers(combination, NumLockMask());
    bool heldByOther = false;
    bool failed = false;
    for (const xcb_keycode_t *code = keyCodes.get(); *code != XCB_NO_SYMBOL; ++code) {
        for (const quint16 modifiers : states) {
            // The checked request with xcb_request_check waits for the server, so each refusal is
            // known before the next grab.
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 1, m_root, modifiers, *code,
                                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            const XcbReply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
            if (!error) {
                m_grabs.append({*code, modifiers});
                continue;
            }
            qCDebug(lcX11HotKey) << "grab refused, error" << error->error_code << "modifiers" << modifiers;
            (error->error_code == BadAccess ? heldByOther : failed) = true;
        }
    }
    // Half a hot key (working only with Num Lock off, say) would look like a bug: all lock states or none.
    if (heldByOther || failed) {
        // The grabs that did succeed are dropped too.
        Ungrab();
        return heldByOther ? State::HeldByOther : State::Failed;
    }
    return State::Registered;
}

void X11HotKey::Release()
{
    Ungrab();
    m_combination = {};
}

void X11HotKey::Ungrab()
{
    for (const Grab &grab : std::as_const(m_grabs))
        xcb_ungrab_key(m_connection, grab.KeyCode, m_root, grab.Modifiers);
    // Ungrab requests are unchecked and only queued, so they are flushed when there were any.
    if (!m_grabs.isEmpty())
        xcb_flush(m_connection);
    m_grabs.clear();
}

bool X11HotKey::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(result)
    if (eventType != QByteArrayLiteral("xcb_generic_event_t"))
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit marks events sent by another client; masking it treats those events like any
    // other.
    const quint8 type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        // Another layout may put the letter on another key code: the grabs follow it.
        if (IsUsableHotKey(m_combination))
            emit StateChanged(Register(m_combination));
        return false;
    }
    // With nothing grabbed, no key event can be ours.
    if (m_grabs.isEmpty())
        return false;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto *key = static_cast<const xcb_key_press_event_t *>(message);
    // The grabs are on the root window, so our key events name the root as their window.
    if (key->event != m_root)
        return false;
    // Only the modifier bits: the state also carries the mouse buttons held.
    const quint16 modifiers = key->state & 0xff;
    bool ours = false;
    // A match needs both the key code and the exact modifier bits of one grab.
    for (const Grab &grab : std::as_const(m_grabs))
        ours = ours || (grab.KeyCode == key->detail && grab.Modifiers == modifiers);
    if (!ours)
        return false;
    if (type == XCB_KEY_RELEASE) {
        // The release is consumed, and its time is kept to recognise an auto-repeat press with the
        // same timestamp.
        m_lastRelease = key->time;
        return true;
    }
    // Auto-repeat of a held key comes as a release and a press at the same time: one press, one action.
    if (key->time != m_lastRelease)
        emit Activated();
    return true;
}
