// The real program under Xvfb and openbox, used from the keyboard as a user does: a selected category lists its
// tips, Enter on one opens it, and Delete Tip answered YES sends the tip to the desktop's trash.
#include "RealProgramTest.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QByteArray FileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class CategoryTipsBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    CategoryTipsBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV")) {}

private:
    QString m_trash;

    void PrepareTestCase() override { m_trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/"; }

private slots:
    void init()
    {
        QVERIFY(RealProgram::WriteSettings());
        QDir(m_tips).removeRecursively();
        QDir(m_trash).removeRecursively();
        QVERIFY(QDir().mkpath(m_tips + "Lang/CatA"));
        QVERIFY(WriteFile(m_tips + "Lang/CatA/alpha.txt", "alpha\n"));
        QVERIFY(WriteFile(m_tips + "Lang/CatA/beta.txt", "beta\n"));
    }

    void TheListOfACategoryOpensATipAndDeleteSendsItToTheTrash()
    {
        QVERIFY(m_program.Start() && m_program.WaitForActiveMainWindow());
        // The tree starts with the focus and the language selected: open it and select its category, whose
        // tips then fill the list; F6 moves there, Down goes from alpha to beta and Enter opens beta.
        m_session.Keys({"Right", "Down", "F6", "Down", "Return"});
        // The opened tip is selected in the tree, which has the focus; F6 goes on to the editor.
        const QString beta = m_tips + "Lang/CatA/beta.txt";
        m_session.Keys({"F6", "Z", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(FileContent(beta), QByteArray("Zbeta\n"), 10000);

        // Back in the tree on the open tip, Delete asks first; NO is the default, so Shift+Tab and Space say YES.
        m_session.Keys({"F6", "Delete"});
        QVERIFY(QTest::qWaitFor([this] { return !m_program.OtherWindows().isEmpty(); }, 10000));
        m_session.Keys({"shift+Tab", "space"});
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(beta), 10000);
        QCOMPARE(FileContent(m_trash + "files/beta.txt"), QByteArray("Zbeta\n"));
        const QByteArray info = FileContent(m_trash + "info/beta.txt.trashinfo");
        QVERIFY2(
            info.startsWith("[Trash Info]\nPath=" + QFile::encodeName(beta).toPercentEncoding("/") + "\nDeletionDate="),
            info.constData());
        QCOMPARE(FileContent(m_tips + "Lang/CatA/alpha.txt"), QByteArray("alpha\n"));
    }
};

QTEST_GUILESS_MAIN(CategoryTipsBlackBoxTest)
#include "CategoryTipsBlackBoxTest.moc"
