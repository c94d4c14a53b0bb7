#include "controls/widgets/Shader.h"
#include "controls/widgets/Splites.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class PanelsTest final : public QObject
{
    Q_OBJECT

private slots:
    void ShaderStyles();
    void BarDragsItsNeighbour_data();
    void BarDragsItsNeighbour();
    void BarThicknessFollowsItsAlignment();
    void SplitterHandlesAreBars();
};

void PanelsTest::ShaderStyles()
{
    TShader shader;
    QCOMPARE(shader.FromColor(), QColor(0, 0, 255));
    QCOMPARE(shader.ToColor(), QColor(0, 0, 0));
    QVERIFY(!shader.FromColorMirror().isValid() && !shader.ToColorMirror().isValid());
    QCOMPARE(shader.Steps(), quint16(20));
    QVERIFY(!shader.Direction());
    QCOMPARE(TShader::Version(), QStringLiteral("1.3.0.0"));

    shader.SetComponentStyle(4);
    QCOMPARE(shader.FromColor(), QColor(233, 241, 250));
    QCOMPARE(shader.ToColorMirror(), QColor(231, 242, 255));
    shader.SetComponentStyle(8);
    QCOMPARE(shader.FromColor(), QColor(233, 241, 250)); // 8 only repaints
    shader.SetComponentStyle(0);
    QVERIFY2(!shader.FromColorMirror().isValid(), "a style without a mirror clears it");

    QPalette palette = shader.palette();
    palette.setColor(QPalette::Button, QColor(11, 22, 33));
    shader.setPalette(palette);
    shader.SetComponentStyle(12);
    QCOMPARE(shader.FromColor(), QColor(11, 22, 33));
    QCOMPARE(shader.ToColor(), QColor(11, 22, 33));
}

void PanelsTest::BarDragsItsNeighbour_data()
{
    QTest::addColumn<int>("drag");
    QTest::addColumn<bool>("autoSnap");
    QTest::addColumn<int>("width");

    // The window is 400 wide: tree 200, bar 6, the rest 194. MinSize is 30 on both sides.
    QTest::newRow("a drag to the right widens the tree") << 50 << false << 250;
    QTest::newRow("a drag to the left narrows it") << -120 << false << 80;
    QTest::newRow("the tree keeps MinSize") << -190 << false << 30;
    QTest::newRow("the far side keeps MinSize") << 300 << false << 364;
    QTest::newRow("AutoSnap hides the tree below half of MinSize") << -190 << true << 0;
    QTest::newRow("AutoSnap leaves a tree above half of MinSize") << -180 << true << 30;
}

void PanelsTest::BarDragsItsNeighbour()
{
    QFETCH(int, drag);
    QFETCH(bool, autoSnap);
    QFETCH(int, width);

    QWidget window;
    window.resize(400, 300);
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tree = new QLabel(QStringLiteral("tree"), &window);
    tree->setFixedWidth(200);
    auto *bar = new TSplites(TSplitesAlign::alLeft, &window);
    bar->SetThickness(6);
    bar->SetNeighbour(tree);
    bar->SetAutoSnap(autoSnap);
    auto *editor = new QLabel(QStringLiteral("editor"), &window);
    layout->addWidget(tree);
    layout->addWidget(bar);
    layout->addWidget(editor, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(bar->width(), 6);
    QSignalSpy moved(bar, &TSplites::Moved);

    const QPoint start(3, 100);
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    QTest::mouseMove(bar, start + QPoint(drag, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, start + QPoint(drag, 0));

    QCOMPARE(tree->isVisible() ? tree->width() : 0, width);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first().at(0).toInt(), width);
}

void PanelsTest::BarThicknessFollowsItsAlignment()
{
    TSplites bar(TSplitesAlign::alTop);
    QCOMPARE(bar.height(), 10);
    QCOMPARE(bar.Thickness(), 10);
    QCOMPARE(bar.cursor().shape(), Qt::SplitVCursor);
    bar.SetAlign(TSplitesAlign::alRight);
    QCOMPARE(bar.width(), 10);
    QCOMPARE(bar.maximumHeight(), QWIDGETSIZE_MAX);
    QCOMPARE(bar.cursor().shape(), Qt::SplitHCursor);
    QVERIFY(bar.ArrowBackgr());
    QCOMPARE(bar.ArrowPlace(), TArrowPlace::apCenter);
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
    auto *handle = qobject_cast<TSplitesHandle *>(splitter.handle(1));
    QVERIFY(handle);
    QVERIFY(!handle->Look().ArrowBackgr);

    look.ArrowPlace = TArrowPlace::apRightOrBottom;
    splitter.SetLook(look);
    QCOMPARE(handle->Look().ArrowPlace, TArrowPlace::apRightOrBottom);
}

QTEST_MAIN(PanelsTest)
#include "PanelsTest.moc"
