#include "app/Settings.h"
#include "app/widgets/MainFrm.h"
#include "archive/ArchivePaths.h"
#include "localization/LanguageState.h"
#include "localization/MessageTable.h"
#include "localization/widgets/LangFrm.h"
#include "localization/widgets/WindowLanguage.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QWidget>

class ShippedLanguageLinesTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ArchivePaths m_paths;
    Settings m_settings;
    MessageTable m_messages;
    std::unique_ptr<QSettings> m_store;

    static void Dump(QTextStream &out, QObject *root, int depth)
    {
        for (QObject *child : root->children()) {
            QString line =
                QString(depth * 2, ' ') + child->metaObject()->className() + " '" + child->objectName() + "'";
            const QString caption = ComponentCaption(child);
            if (!caption.isEmpty())
                line += " caption=[" + caption + "]";
            if (auto *a = qobject_cast<QAction *>(child)) {
                if (!a->toolTip().isEmpty())
                    line += " tip=[" + a->toolTip() + "|" + a->statusTip() + "]";
            }
            if (auto *w = qobject_cast<QWidget *>(child)) {
                if (!w->toolTip().isEmpty())
                    line += " tip=[" + w->toolTip() + "|" + w->statusTip() + "]";
            }
            out << line << "\n";
            Dump(out, child, depth + 1);
        }
    }

private slots:
    void DumpAll()
    {
        m_store = std::make_unique<QSettings>(m_dir.filePath("store.conf"), QSettings::IniFormat);
        m_store->setValue("Language", "English");
        m_store->sync();
        m_paths = ComputeStartupPaths(m_dir.filePath("bin/SNV"), m_dir.filePath("data") + "/");
        TMainForm form(m_paths, m_settings, *m_store, m_messages, {"SNV"});
        QFile file("/tmp/langlines/dump.txt");
        file.open(QIODevice::WriteOnly);
        QTextStream out(&file);
        out << "MainForm caption=" << form.windowTitle() << "\n";
        Dump(out, &form, 1);
        LanguageState state;
        state.LanguageFolder = QStringLiteral(SNV_SOURCE_DIR "/data/SNV.Lng/");
        state.CurrentLanguage = "English";
        QList<QPixmap> flags;
        TLangForm lang(state, m_messages, flags, {});
        out << "LangForm\n";
        Dump(out, &lang, 1);
    }
};

QTEST_MAIN(ShippedLanguageLinesTest)
#include "ShippedLanguageLinesTest.moc"
