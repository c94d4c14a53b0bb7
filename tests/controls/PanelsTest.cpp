/*
 * Checks the shader's default colours and direction. It also checks that a splitter's handles are
 * TSplitesHandle bars 6 pixels wide whose look follows each SetLook, even one made after the
 * handles exist.
 */
#include "controls/widgets/Shader.h"
#include "controls/widgets/Splites.h"

#include <QLabel>
#include <QTest>

class PanelsTest final : public QObject
{
    Q_OBJECT

private slots:
    void ShaderDefaults();
    void SplitterHandlesAreBars();
};

void PanelsTest::ShaderDefaults()
{
    TShader shader;
    QCOMPARE(shader.FromColor(), QColor(0, 0, 255));
    QCOMPARE(shader.ToColor(), QColor(0, 0, 0));
    QVERIFY(!shader.Direction());
}

void PanelsTest::SplitterHandlesAreBars()
{
    TSplitesSplitter splitter(Qt::Horizontal);
    SplitesLook look;
    look.ArrowBackgr = false;
    splitter.SetLook(look);
    splitter.addWidget(new QLabel(QStringLiteral("tree")));
    splitter.addWidget(new QLabel(QStringLiteral("editor")));
    QCOMPARE(splitter.handleWidth(), 6);
    // Handle 0 of a QSplitter is never shown, so the first visible handle is index 1.
    auto *handle = qobject_cast<TSplitesHandle *>(splitter.handle(1));
    QVERIFY(handle);
    QVERIFY(!handle->Look().ArrowBackgr);

    // Changing the look after the handles exist must reach the existing handle.
    look.ArrowPlace = TArrowPlace::apRightOrBottom;
    splitter.SetLook(look);
    QCOMPARE(handle->Look().ArrowPlace, TArrowPlace::apRightOrBottom);
}

QTEST_MAIN(PanelsTest)
#include "PanelsTest.moc"
