/*
 * Checks the geometry and pictures of a check box with a caption. LayoutZorCheck places a 16 × 16
 * box, the caption and the focus rectangle within the client, given the caption's stored size and
 * the width of its ampersand. ZorBoxPictures returns, in order, the pictures for a given enabled,
 * flat and checked state and mark type.
 */
#include "controls/ZorCheckLayout.h"

#include <QTest>

class ZorCheckLayoutTest final : public QObject
{
    Q_OBJECT

private slots:
    void LaysOut_data();
    void LaysOut();
    void Pictures_data();
    void Pictures();
};

void ZorCheckLayoutTest::LaysOut_data()
{
    // For a 97 × 19 client the box lies at y (19 − 16) / 2 = 1 and the caption at x 22, y (19 −
    // 13) / 2 = 3; the focus starts one pixel up and left of the caption and is 60 + 5 = 65 wide
    // and 13 + 2 = 15 high.
    QTest::addColumn<QRect>("client");
    QTest::addColumn<int>("ampersand");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QRect>("caption");
    QTest::addColumn<QRect>("focus");

    // A caption 60 × 13 pixels as stored.
    QTest::newRow("box at the left, caption 22 pixels in, centred rows rounded down")
        << QRect(0, 0, 97, 19) << 0 << QRect(2, 1, 16, 16) << QRect(22, 3, 60, 13) << QRect(21, 2, 65, 15);
    // The 7-pixel ampersand comes off the focus width only, 65 − 7 = 58, while the caption keeps
    // its 60.
    QTest::newRow("an '&' narrows the focus rectangle by its width, not the caption")
        << QRect(0, 0, 97, 19) << 7 << QRect(2, 1, 16, 16) << QRect(22, 3, 60, 13) << QRect(21, 2, 58, 15);
    // (12 − 16) / 2 gives −2, and (12 − 13) / 2 = −0.5 truncates to 0, so the focus starts at y
    // −1.
    QTest::newRow("a control lower than its caption centres toward zero")
        << QRect(0, 0, 97, 12) << 0 << QRect(2, -2, 16, 16) << QRect(22, 0, 60, 13) << QRect(21, -1, 65, 15);
}

void ZorCheckLayoutTest::LaysOut()
{
    QFETCH(QRect, client);
    QFETCH(int, ampersand);
    QFETCH(QRect, box);
    QFETCH(QRect, caption);
    QFETCH(QRect, focus);

    const ZorCheckLayout layout = LayoutZorCheck(client, QSize(60, 13), ampersand);
    QCOMPARE(layout.Box, box);
    QCOMPARE(layout.Caption, caption);
    QCOMPARE(layout.Focus, focus);
}

void ZorCheckLayoutTest::Pictures_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<TImageType>("type");
    QTest::addColumn<QList<ZorPicture>>("pictures");

    // An enabled box lists its box picture first and, only when checked, the mark of its image
    // type second.
    QTest::newRow("unchecked shows the box alone")
        << true << false << false << TImageType::igHookBlue << QList{ZorPicture::Blank};
    QTest::newRow("checked adds the mark of its type")
        << true << false << true << TImageType::igHookBlue << QList{ZorPicture::Blank, ZorPicture::CheckOk};
    QTest::newRow("flat box with the old-style tick")
        << true << true << true << TImageType::igOldStyle << QList{ZorPicture::BlankFlat, ZorPicture::CheckOld};
    QTest::newRow("the last mark type is the red tick")
        << true << false << true << TImageType::igHookRed << QList{ZorPicture::Blank, ZorPicture::CheckOkR};
    QTest::newRow("the ball") << true << false << true << TImageType::igCirce
                              << QList{ZorPicture::Blank, ZorPicture::CHECKELLI};
    // When the box is disabled the mark type plays no part: a checked box lists its box picture
    // twice and an unchecked one lists it once.
    QTest::newRow("disabled and checked shows no mark, the disabled box twice")
        << false << false << true << TImageType::igCrossRed << QList{ZorPicture::Enabled, ZorPicture::Enabled};
    QTest::newRow("disabled flat and checked")
        << false << true << true << TImageType::igHookLime << QList{ZorPicture::EnabledFlat, ZorPicture::EnabledFlat};
    QTest::newRow("disabled unchecked") << false << true << false << TImageType::igHookLime
                                        << QList{ZorPicture::EnabledFlat};
}

void ZorCheckLayoutTest::Pictures()
{
    QFETCH(bool, enabled);
    QFETCH(bool, flat);
    QFETCH(bool, checked);
    QFETCH(TImageType, type);
    QFETCH(QList<ZorPicture>, pictures);

    QCOMPARE(ZorBoxPictures(enabled, flat, checked, type), pictures);
}

QTEST_GUILESS_MAIN(ZorCheckLayoutTest)
#include "ZorCheckLayoutTest.moc"
