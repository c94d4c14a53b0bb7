#pragma once

#include "RealProgram.h"
#include "XSession.h"

#include <QObject>
#include <QString>
#include <QStringList>

// What a test of the real program needs of the desktop besides the display and its window manager.
struct RealProgramNeeds
{
    XSession::Tray Tray = XSession::Tray::None;
    QStringList Tools; // programs the tests call, such as xclip
};

// The base of the tests that drive the real program as a user does: one private X display for the whole test
// program (skipped when a tool it needs is missing), the program on it ended after each test, and the tips
// folder of the program's local archive, inside the test's private data folder.
class RealProgramTest : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RealProgramTest)

protected:
    /// `executable`: the program m_program starts; empty when the test starts its own.
    explicit RealProgramTest(const QString &executable, RealProgramNeeds needs = {});

    /// Called once the display is up, for what every test of the program needs besides; a failed check in it
    /// fails the whole test program.
    virtual void PrepareTestCase() {}

    /// What the clipboard of the session holds (xclip reads it).
    QByteArray Clipboard() const;

    /// What pressing `keys` puts on the clipboard; empty when nothing reached it. A mark put there first tells a
    /// copy from what was there before.
    QString CopiedText(const QStringList &keys) const;

    XSession m_session;
    RealProgram m_program;
    QString m_tips; // ends with "/"

private slots:
    void initTestCase();
    void cleanup();

private:
    RealProgramNeeds m_needs;
};
