#pragma once

#include <QMainWindow>
#include <QStringList>

class MessageTable;
class QSettings;
struct ArchivePaths;
struct Settings;

// The main window: owns the widgets and the shared state, and hands each command to its subsystem.
class TMainForm final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    TMainForm(ArchivePaths &paths, Settings &settings, QSettings &store, MessageTable &messages,
              QWidget *parent = nullptr);
    ~TMainForm() override;

    bool IsFirstStart() const { return m_firstStart; }

    /// A later start of the program woke this copy: bring the window back and to the front.
    void HandleApplicationMessage(const QStringList &forwardedLines);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void ApplyWindowSettings();
    void FormDestroy();

    ArchivePaths &m_paths;
    Settings &m_settings;
    QSettings &m_store;
    MessageTable &m_messages;
    bool m_firstStart = false;
    bool m_destroyed = false;
};
