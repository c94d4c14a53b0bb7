#pragma once

#include "app/HotKeyCombination.h"

#include <QObject>

#include <memory>

// A key combination that works in every program: the desktop tells us when it is pressed. One back-end per
// windowing system; which one runs is decided once, by the platform plug-in in use.
class GlobalHotKey : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GlobalHotKey)

public:
    enum class State
    {
        Off,         // nothing registered
        Registered,  // the combination works
        Pending,     // the desktop has been asked and has not answered yet
        HeldByOther, // another program holds the combination
        Unusable,    // no key, or no modifier: not registered
        Unsupported, // this desktop does not let programs set a global key
        Failed,      // the desktop refused for another reason
    };

    explicit GlobalHotKey(QObject *parent = nullptr) : QObject(parent) {}
    ~GlobalHotKey() override = default;

    /// Replaces what was registered before with `combination`; the state it reaches (at once, or later
    /// through StateChanged).
    virtual State Register(const HotKeyCombination &combination) = 0;
    /// Gives the combination back to the desktop.
    virtual void Release() = 0;

    /// The back-end for the platform plug-in in use ("xcb" or "wayland"); one that always answers
    /// Unsupported elsewhere.
    static std::unique_ptr<GlobalHotKey> Create(QObject *parent = nullptr);

signals:
    void Activated();
    /// The desktop answered a registration late (the portal does).
    void StateChanged(GlobalHotKey::State state);
};
