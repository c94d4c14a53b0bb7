/*
 * Drives the real main window, built by the fixture's NewForm over its settings store, to check
 * word wrap and zoom, the status line's tip panel and the translated help. Each test starts from
 * ResetStore. It then writes tips into the fixture's temporary data folder and, through
 * RememberTip, has the form reopen one of them. Values stored before NewForm are what the form
 * starts with. A restart is a reset of the form followed by a new form over the same store.
 */
#include "MainFormFixture.h"
#include "TestFiles.h"
#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/StatusLine.h"
#include "archive/ArchivePaths.h"
#include "archive/TipsTreeModel.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/TipEditor.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

// Lets EditorSettings be a column of QTest's data tables.
Q_DECLARE_METATYPE(EditorSettings)

// The editor's comforts in the main window: word wrap and zoom kept across a restart, and the status line's
// panel for the open tip.
class EditorComfortsFormTest final : public QObject, MainFormFixture
{
    Q_OBJECT

    QString Tips() const { return m_dir.filePath("data/ZOR/SNV/SNV.Tips/"); }

    // Reopened at the start, as the last tip the user had open.
    void RememberTip(const QString &path)
    {
        m_store->setValue("Local", 1);
        m_store->setValue("RememberTip", 1);
        m_store->setValue("LastTip", path);
        // sync puts the values in the file before the form is built.
        m_store->sync();
    }

    // Searches every level from the first top-level row for an exact, case-sensitive path in
    // PathRole, and stops at the first hit; with no hit, value(0) gives an invalid index, which
    // clears the selection.
    static QModelIndex IndexOf(QTreeView *tree, const QString &path)
    {
        return tree->model()
            ->match(tree->model()->index(0, 0), TipsTreeModel::PathRole, path, 1,
                    Qt::MatchFixedString | Qt::MatchCaseSensitive | Qt::MatchRecursive | Qt::MatchWrap)
            .value(0);
    }

private slots:
    void init() { ResetStore(); }

    // The loaded values are clamped: 99 comes back as 20 and -4000 as -10. A string that is no
    // number leaves the defaults of no wrap and zoom 0.
    void EditorSettingsRoundTrip_data()
    {
        QTest::addColumn<QVariant>("wrap");
        QTest::addColumn<QVariant>("zoom");
        QTest::addColumn<EditorSettings>("loaded");
        QTest::newRow("stored values come back") << QVariant(1) << QVariant(-3) << EditorSettings{true, -3};
        QTest::newRow("nothing stored: no wrap, no zoom") << QVariant() << QVariant() << EditorSettings{};
        QTest::newRow("a zoom beyond the editor's range is brought into it")
            << QVariant(0) << QVariant(99) << EditorSettings{false, 20};
        QTest::newRow("and below it") << QVariant(0) << QVariant(-4000) << EditorSettings{false, -10};
        QTest::newRow("values of the wrong kind keep the defaults")
            << QVariant("yes") << QVariant("big") << EditorSettings{};
    }
    void EditorSettingsRoundTrip()
    {
        QFETCH(QVariant, wrap);
        QFETCH(QVariant, zoom);
        QFETCH(EditorSettings, loaded);
        // An invalid variant writes nothing, so the key is absent and the defaults are tested.
        if (wrap.isValid())
            m_store->setValue("Editor/WordWrap", wrap);
        if (zoom.isValid())
            m_store->setValue("Editor/Zoom", zoom);
        m_store->sync();
        QSettings reread(m_store->fileName(), QSettings::IniFormat); // as the next start reads it
        QCOMPARE(LoadEditorSettings(reread), loaded);
        // Writing the clamped values back and reading them through the other object shows that a
        // save stores 20, not 99.
        SaveEditorSettings(loaded, reread);
        reread.sync();
        QCOMPARE(LoadEditorSettings(*m_store), loaded);
        // The store's other values, such as the language, survive the editor's save.
        QCOMPARE(m_store->value("Language").toString(), QString("English")); // the other values stay
    }

    void ZoomAndWordWrapSurviveARestart()
    {
        const QString tip = Tips() + "C++/Strings/Wrap.cpp";
        // The line is 414 characters long, so with wrap on it must wrap.
        QVERIFY(TestFiles::Write(tip, "int a = 1; // " + QByteArray("long ").repeated(80) + "\n"));
        RememberTip(tip);
        auto form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto *editor = form->findChild<TipEditor *>("AMemo1");
        auto *wrap = form->findChild<QAction *>("WordWrap1");
        QVERIFY(editor && wrap);
        QTRY_VERIFY(editor->isVisible());
        // The wrap action is also offered in the editor's own menu.
        QVERIFY(form->Surfaces()->EditorMenu()->actions().contains(wrap));
        QCOMPARE(wrap->text(), QString("Word wrap"));
        QVERIFY(wrap->isCheckable() && !wrap->isChecked() && !editor->WordWrap());

        wrap->trigger();
        QVERIFY(editor->WordWrap());
        editor->setFocus();
        // Three steps in and one out: 3 - 1 = 2.
        for (int step = 0; step < 3; ++step)
            QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(editor->ZoomLevel(), 2);
        // Destroying the form must leave zoom 2 and wrap on stored for the next form.
        form.reset();

        form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        editor = form->findChild<TipEditor *>("AMemo1");
        QTRY_VERIFY(editor->isVisible());
        QCOMPARE(editor->ZoomLevel(), 2);
        QVERIFY(editor->WordWrap());
        QVERIFY(form->findChild<QAction *>("WordWrap1")->isChecked());
        // Ctrl+0 sets the zoom back to 0 and stores it at once, while wrap stays on.
        QTest::keyClick(editor, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(LoadEditorSettings(*m_store), (EditorSettings{true, 0}));
    }

    void StatusLineTellsAboutTheOpenTextTipOnly()
    {
        const QString category = Tips() + "C++/Strings/";
        const QString tip = category + "Bom.cpp";
        // The three leading bytes are what the panel reports as "UTF-8 with BOM", and the lines
        // end in CR LF.
        QVERIFY(TestFiles::Write(tip, "\xEF\xBB\xBF"
                                      "int a;\r\nint b;\r\n"));
        // A small picture gives the tree a tip that is not text and shows in the image box.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(category + "Photo.jpg"));
        RememberTip(tip);
        m_store->setValue("Skins", 2); // a skin of its own colours: the tip's panel takes the line's
        m_store->sync();
        auto form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto *editor = form->findChild<TipEditor *>("AMemo1");
        auto *tree = form->findChild<QTreeView *>("TreeTips");
        auto *panel = form->StatusLine()->findChild<QLabel *>("HT_StatusTip");
        QVERIFY(editor && tree && panel);
        QTRY_COMPARE(form->StatusLine()->TipText(), QString("Ln 1, Col 1  UTF-8 with BOM  CR LF"));
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->palette().color(QPalette::Window), form->StatusLine()->palette().color(QPalette::Window));
        QVERIFY(!panel->autoFillBackground()); // the line's own background shows through

        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
        // Down then Shift+End on "int b;" puts the caret after its 6 characters: Col 7, Sel 6.
        QTRY_COMPARE(form->StatusLine()->TipText(), QString("Ln 2, Col 7  Sel 6  UTF-8 with BOM  CR LF"));
        QTest::keyClicks(editor, "x");
        // Typing replaces the selection, leaving the caret at Col 2, and the tip is now marked
        // Modified.
        QTRY_COMPARE(form->StatusLine()->TipText(), QString("Ln 2, Col 2  UTF-8 with BOM  CR LF  Modified"));
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(form->StatusLine()->TipText(), QString("Ln 2, Col 2  UTF-8 with BOM  CR LF"));
        // The save keeps the leading bytes and the CR LF endings it found.
        QCOMPARE(TestFiles::Read(tip), QByteArray("\xEF\xBB\xBF"
                                                  "int a;\r\nx\r\n"));

        tree->setFocus();
        tree->setCurrentIndex(IndexOf(tree, category));
        // A category is no tip: the text is empty and the panel hides.
        QTRY_COMPARE(form->StatusLine()->TipText(), QString());
        QVERIFY(!panel->isVisible());
        tree->setCurrentIndex(IndexOf(tree, category + "Photo.jpg"));
        QTRY_VERIFY(form->findChild<QWidget *>("ImageScrollBox1")->isVisible());
        QCOMPARE(form->StatusLine()->TipText(), QString());
        tree->setCurrentIndex(IndexOf(tree, tip));
        // Going back to the text tip starts the caret at the top again.
        QTRY_COMPARE(form->StatusLine()->TipText(), QString("Ln 1, Col 1  UTF-8 with BOM  CR LF"));
    }

    void HelpPageAndStatusLineSpeakTheChosenLanguage()
    {
        // The shipped German file, as the program finds it beside itself.
        const QString german = QStringLiteral("German (Deutsch).lng");
        QVERIFY(QDir().mkpath(m_dir.filePath("bin/SNV.Lng")));
        // QFile::copy does not overwrite, so a copy left by an earlier run is removed first.
        QFile::remove(m_dir.filePath("bin/SNV.Lng/") + german);
        QVERIFY(QFile::copy(QStringLiteral(SNV_SOURCE_DIR "/data/SNV.Lng/") + german,
                            m_dir.filePath("bin/SNV.Lng/") + german));
        const QString tip = Tips() + "C++/Strings/Bom.cpp";
        QVERIFY(TestFiles::Write(tip, "\xEF\xBB\xBF"
                                      "int a;\r\n"));
        RememberTip(tip);
        // The language is stored before NewForm, which reads it when it builds the form.
        m_store->setValue("Language", "German (Deutsch)");
        m_store->sync();
        auto form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_COMPARE(form->StatusLine()->TipText(), QString("Z 1, Sp 1  UTF-8 mit BOM  CR LF"));
        QCOMPARE(form->findChild<QAction *>("WordWrap1")->text(), QString("Zeilenumbruch"));

        QStringList help;
        const auto *list = form->findChild<QListWidget *>("HT_ListBox2");
        for (int row = 0; row < list->count(); ++row)
            help << list->item(row)->text();
        const QString lines = help.join('\n');
        // fromUtf8 is needed because the expected help lines contain umlauts.
        for (const char *shown :
             {"<B>Ctrl D</B>", "Zeile oder Auswahl verdoppeln", "<B>Ctrl /</B>", "Zeilen aus- oder einkommentieren",
              "<B>Tab / Shift Tab</B>", "Markierte Zeilen einrücken / ausrücken", "<B>Ctrl + / Ctrl - / Ctrl 0</B>",
              "Vergrößern / verkleinern / Originalgröße (auch Strg und Mausrad)"})
            QVERIFY2(lines.contains(QString::fromUtf8(shown)), shown);
        m_messages = MessageTable(); // the next test starts in English
    }
};

// QTEST_MAIN, because the form needs a full widget application.
QTEST_MAIN(EditorComfortsFormTest)
#include "EditorComfortsFormTest.moc"
