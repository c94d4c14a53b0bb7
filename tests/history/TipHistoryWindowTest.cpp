#include "history/widgets/TipHistoryWindow.h"

#include "localization/MessageTable.h"
#include "viewer/widgets/TipEditor.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

TipVersion Version(const char *message, const QByteArray &text)
{
    TipVersion version;
    version.Message = QString::fromLatin1(message);
    version.Author = QStringLiteral("Ann");
    version.When = QDateTime(QDate(2026, 12, 16), QTime(10, 0));
    version.Path = QStringLiteral("C++/Strings/Trim.cpp");
    version.Text = text;
    return version;
}

QList<int> MarkedLines(const TipEditor &view)
{
    QList<int> lines;
    for (int line = 0; line < view.lines(); ++line) {
        if (view.markersAtLine(line) & (1u << TipHistoryWindow::ChangedLineMarker))
            lines.append(line);
    }
    return lines;
}

} // namespace

class TipHistoryWindowTest final : public QObject
{
    Q_OBJECT

    MessageTable m_messages;

private slots:
    void theChosenVersionShowsItsChangedLinesBesideTheCurrentText()
    {
        TipHistoryWindow window(m_messages);
        window.ShowVersions({Version("Save 2", "a\nb\nc\n"), Version("Save 1", "a\nold\nc\nd\n")}, "a\nb\nc", {},
                            "windows-1252");
        auto *list = window.findChild<QTreeWidget *>("LV_Versions");
        auto *version = window.findChild<TipEditor *>("M_Version");
        auto *current = window.findChild<TipEditor *>("M_Current");
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("Save 1"));
        QCOMPARE(window.ChosenVersion(), 0);
        QVERIFY(version->isReadOnly() && current->isReadOnly());
        QCOMPARE(MarkedLines(*version), QList<int>{}); // the newest version is the text as saved

        list->setCurrentItem(list->topLevelItem(1));
        QCOMPARE(version->text(), QStringLiteral("a\nold\nc\nd\n"));
        QCOMPARE(MarkedLines(*version), QList<int>({1, 3}));
        QCOMPARE(MarkedLines(*current), QList<int>({1}));
    }

    void restoreHandsTheVersionAsTheEditorReadsIt()
    {
        TipHistoryWindow window(m_messages);
        // Not UTF-8: read in the legacy code page, as opening the tip would.
        window.ShowVersions({Version("Save 1", "caf\xe9\n")}, "cafe\n", {}, "windows-1252");
        QSignalSpy restored(&window, &TipHistoryWindow::RestoreRequested);
        window.findChild<QPushButton *>("B_Restore")->click();
        QCOMPARE(restored.count(), 1);
        QCOMPARE(restored.first().first().toString(), QStringLiteral("café\n"));
    }

    void withoutVersionsTheWindowSaysSoAndRestoresNothing()
    {
        TipHistoryWindow window(m_messages);
        window.ShowVersions({}, "text", {}, "windows-1252");
        QVERIFY(!window.findChild<QPushButton *>("B_Restore")->isEnabled());
        QVERIFY(!window.findChild<QWidget *>("L_NoVersions")->isHidden());
    }
};

QTEST_MAIN(TipHistoryWindowTest)
#include "TipHistoryWindowTest.moc"
