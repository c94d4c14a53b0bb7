#pragma once

#include "app/Settings.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/OpenTipPane.h"
#include "archive/ArchivePaths.h"
#include "localization/MessageTable.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>
#include <memory>
#include <utility>

// The main window of a test on a private data folder, with the settings file the window reads and writes. Window
// tests derive from it beside QObject and call ResetStore in their init().
class MainFormFixture
{
protected:
    /// A new settings file holding Language=English and `values`, as the next form reads it.
    void ResetStore(std::initializer_list<std::pair<const char *, QVariant>> values = {})
    {
        QFile::remove(m_dir.filePath("store.conf"));
        m_store = std::make_unique<QSettings>(m_dir.filePath("store.conf"), QSettings::IniFormat);
        m_store->setValue("Language", "English");
        for (const auto &[key, value] : values)
            m_store->setValue(key, value);
        m_store->sync();
        m_tips = m_dir.filePath("data/ZOR/SNV/SNV.Tips/");
    }

    std::unique_ptr<TMainForm> NewForm(const QStringList &arguments = {"SNV"},
                                       TMainForm::Creation creation = TMainForm::Creation::Whole)
    {
        m_paths = ComputeStartupPaths(m_dir.filePath("bin/SNV"), m_dir.filePath("data") + "/");
        return std::make_unique<TMainForm>(m_paths, m_settings, *m_store, m_messages, arguments, creation);
    }

    /// A new form shown and active; null when it never became active.
    std::unique_ptr<TMainForm> ShownForm()
    {
        auto form = NewForm();
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return nullptr;
        return form;
    }

    /// The tip open in the form's editor pane.
    static QString OpenTipOf(const TMainForm &form)
    {
        const auto *pane = form.findChild<OpenTipPane *>();
        return pane ? pane->Path() : QString();
    }

    QTemporaryDir m_dir;
    ArchivePaths m_paths;
    Settings m_settings;
    MessageTable m_messages;
    std::unique_ptr<QSettings> m_store;
    QString m_tips; // the archive's tips folder, with its "/"
};
