/*
 * Drives the setup binding against a bare window holding a tab named ATS_Setup and a tip editor,
 * with scripted prompts and paths computed under a temporary folder. Each test prepares m_settings
 * and the store, builds the binding with Make, then acts on the page's widgets or calls the
 * binding while watching its signals. The checks cover how often SettingsChanged fires and what a
 * listener sees at that moment, how stored values are brought into range on the page, the order of
 * the language and code-page signals, and storing a chosen code page.
 */
#include "app/widgets/SetupBinding.h"

#include "ScriptedPrompts.h"
#include "app/Settings.h"
#include "archive/ArchivePaths.h"
#include "localization/MessageTable.h"
#include "setup/widgets/SetupPage.h"
#include "viewer/widgets/TipEditor.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The binding without a main window: a window holding the ATS_Setup tab and an editor.
class SetupBindingTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    MessageTable m_messages;
    ScriptedPrompts m_prompts;
    ArchivePaths m_paths;
    Settings m_settings;
    std::unique_ptr<QSettings> m_store;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<SetupBinding> m_binding;

    TSetupPage &Page() { return m_binding->Page(); }

    // qFatal ends the whole run, so a renamed widget shows as a hard stop that names it.
    template <typename Widget = QWidget> Widget *Child(const char *name)
    {
        auto *widget = Page().findChild<Widget *>(QLatin1String(name));
        if (!widget)
            qFatal("no component %s", name);
        return widget;
    }

    QString Remote(const char *name) const { return m_dir.filePath(QLatin1String(name)) + QLatin1Char('/'); }

    // Building the binding changes m_settings, as the range test shows, so settings and store have
    // to be prepared before this call.
    void Make()
    {
        m_window = std::make_unique<QWidget>();
        // The tab widget and editor are children of m_window and go with it.
        auto *pages = new QTabWidget(m_window.get());
        auto *host = new QWidget;
        host->setObjectName(QStringLiteral("ATS_Setup"));
        pages->addTab(host, QStringLiteral("Setup"));
        auto *editor = new TipEditor(m_messages, m_window.get());
        m_binding = std::make_unique<SetupBinding>(m_settings, *m_store, m_paths, m_messages, m_prompts,
                                                   SetupBinding::Targets{*m_window, *pages, *editor, nullptr, {}});
        m_window->resize(900, 700);
    }

private slots:
    void init()
    {
        m_prompts = ScriptedPrompts();
        m_paths = ComputeStartupPaths(m_dir.filePath("bin/SNV"), m_dir.filePath("share") + "/");
        QFile::remove(m_dir.filePath("store.conf"));
        m_store = std::make_unique<QSettings>(m_dir.filePath("store.conf"), QSettings::IniFormat);
        m_settings = Settings{};
        // Only "remote" is created, with its SNV.Tips folder; "gone" never exists, which drives
        // the fallback row.
        QVERIFY(QDir().mkpath(Remote("remote") + "SNV.Tips"));
    }

    void cleanup()
    {
        // The binding goes first, before the widgets it was given are destroyed with the window.
        m_binding.reset();
        m_window.reset();
    }

    void SettingsChangedComesOnceWithTheWholePage_data()
    {
        QTest::addColumn<bool>("localBefore");
        QTest::addColumn<QString>("pathBefore");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("changes");

        QTest::newRow("remote mode chosen") << true << Remote("remote") << "RB_Net" << 1;
        QTest::newRow("local mode chosen") << false << Remote("remote") << "RB_Local" << 1;
        QTest::newRow("a letter typed into the developer's name") << true << QString() << "E_Developer" << 1;
        QTest::newRow("a remote folder that is gone falls back to local mode")
            << false << Remote("gone") << "fallback" << 1;
        // Storing with nothing edited sends no signal at all.
        QTest::newRow("a save with nothing edited") << true << QString() << "store" << 0;
    }
    void SettingsChangedComesOnceWithTheWholePage()
    {
        QFETCH(bool, localBefore);
        QFETCH(QString, pathBefore);
        QFETCH(QString, action);
        QFETCH(int, changes);
        m_settings.Local = localBefore;
        m_settings.Path = pathBefore;
        Make();

        // A listener that reads the settings the moment it hears of them, as the history does.
        QList<SetupSettings> heard;
        QList<QString> tipsFolders;
        // Copies are taken at emission time, so the later checks show that settings and TipsFolder
        // were already updated when the signal came.
        connect(m_binding.get(), &SetupBinding::SettingsChanged, this, [this, &heard, &tipsFolders] {
            heard.append(m_settings);
            tipsFolders.append(m_paths.TipsFolder);
        });
        if (action.startsWith("RB_"))
            QTest::mouseClick(Child(qPrintable(action)), Qt::LeftButton);
        else if (action == "E_Developer")
            QTest::keyClicks(Child<QLineEdit>("E_Developer"), "A");
        else if (action == "fallback")
            QVERIFY(m_binding->CheckRemoteTipsFolder());
        else
            m_binding->StoreSettings();

        QCOMPARE(heard.size(), changes);
        if (changes == 0)
            return;
        QCOMPARE(heard.last(), static_cast<const SetupSettings &>(Page().Values()));
        // The tips folder for the new mode is already in m_paths when listeners hear the signal.
        QCOMPARE(tipsFolders.last(), m_paths.TipsFolder);
        // Only the SetupSettings slice is compared, the part the page edits.
        QCOMPARE(static_cast<const SetupSettings &>(m_settings), static_cast<const SetupSettings &>(Page().Values()));
        // What was heard is also what the store keeps.
        Settings stored;
        QVERIFY(LoadSettings(stored, *m_store, SettingsEnvironment{QSize(1920, 1080), QString()}));
        QCOMPARE(static_cast<const SetupSettings &>(stored), heard.last());
    }

    void TheStoredSettingsComeOntoThePageInRange()
    {
        m_settings.FSize = 500;
        m_settings.Developer = "Ada";
        m_settings.Skins = 99;
        Make();
        QCOMPARE(Page().Values().Developer, QString("Ada"));
        // 500 is lowered to MaximumFontSize and Skins 99 becomes -1, in m_settings itself.
        QCOMPARE(m_settings.FSize, MaximumFontSize);
        QCOMPARE(m_settings.Skins, -1);
    }

    void LanguageChangedComesWithTheLanguageInAndBeforeTheCodePage()
    {
        Make();
        QStringList order;
        connect(m_binding.get(), &SetupBinding::LanguageChanged, this, [this, &order] {
            QCOMPARE(m_settings.Language, QString("Deutsch"));
            QCOMPARE(m_binding->Language().CurrentLanguage, QString("Deutsch"));
            order.append("language");
        });
        connect(m_binding.get(), &SetupBinding::TipCodePageChanged, this, [this, &order](const QByteArray &codePage) {
            // The signal's payload is the code page now in force.
            QCOMPARE(codePage, m_binding->TipCodePageInForce());
            order.append("code page");
        });
        m_binding->ApplyInterfaceLanguage("Deutsch");
        QCOMPARE(order, (QStringList{"language", "code page"}));
    }

    void AChosenCodePageIsStoredAndInForce()
    {
        Make();
        QSignalSpy inForce(m_binding.get(), &SetupBinding::TipCodePageChanged);
        auto *box = Page().findChild<QComboBox *>(QStringLiteral("CB_CodePage"));
        QVERIFY(box);
        const int index = box->findData(QByteArray("windows-1250"));
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, the signal of a user's pick, so it is emitted
        // by hand to act as one.
        emit box->activated(index);
        QCOMPARE(inForce.count(), 1);
        QCOMPARE(inForce.first().first().toByteArray(), QByteArray("windows-1250"));
        QCOMPARE(LoadTipTextSettings(*m_store).CodePage, QByteArray("windows-1250"));
    }
};

// Widgets need a full QApplication.
QTEST_MAIN(SetupBindingTest)
#include "SetupBindingTest.moc"
