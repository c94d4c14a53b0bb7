/*
 * Checks what the translated subset looks like once Qt parses it, how the item delegate sizes
 * captions, and how labels keep their source text apart from what they show. A QTextDocument built
 * from the translation must give back exactly the characters a user should see. The delegate must
 * measure the visible caption rather than its source, and a fixed item height overrides the
 * measured one.
 */
#include "controls/HtmlSubset.h"
#include "controls/widgets/HtmlItemDelegate.h"
#include "controls/widgets/HtmlLabel.h"

#include <QListWidget>
#include <QTest>
#include <QTextDocument>

class HtmlViewsTest final : public QObject
{
    Q_OBJECT

private slots:
    void RichTextShowsWhatTheSubsetMeans_data();
    void RichTextShowsWhatTheSubsetMeans();
    void DelegateSizes();
    void Labels();
};

void HtmlViewsTest::RichTextShowsWhatTheSubsetMeans_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");

    const QChar nbsp(QChar::Nbsp);
    QTest::newRow("a tip caption shows its name without the hidden path")
        << "Hello<!--/home/u/SNV.Tips/C/API/Hello.c-->"
        << "Hello";
    QTest::newRow("escaped characters of a file name show as themselves") << "a &lt;!--b--&gt; &amp; c"
                                                                          << "a <!--b--> & c";
    // Blanks that the translation turns into &nbsp; come back as U+00A0, so runs of blanks in
    // diagrams are not collapsed.
    QTest::newRow("diagram blanks survive the rich text") << "    |  :" << QString(4, nbsp) + "| " + nbsp + ":";
    // QTextDocument gives a <br> back as U+2028 in its raw text.
    QTest::newRow("a carriage return breaks the line") << "one\rtwo" << QStringLiteral("one\u2028two");
    QTest::newRow("markup outside the subset shows as text") << "<img src=x>"
                                                             << "<img src=x>";
}

void HtmlViewsTest::RichTextShowsWhatTheSubsetMeans()
{
    QFETCH(QString, html);
    QFETCH(QString, plain);

    QTextDocument document;
    document.setHtml(HtmlSubsetToRichText(html));
    QCOMPARE(document.toRawText(), plain);
}

void HtmlViewsTest::DelegateSizes()
{
    QListWidget list;
    // The delegate UseHtmlCaptions returns must be the one the list now uses.
    HtmlItemDelegate *delegate = UseHtmlCaptions(&list);
    QCOMPARE(list.itemDelegate(), delegate);
    list.addItems({QStringLiteral("Hello"), QStringLiteral("Hello<!--/a/very/long/hidden/path/to/Hello.c-->"),
                   QStringLiteral("<b>Hello</b> and a much longer caption")});

    QStyleOptionViewItem option;
    option.initFrom(&list);
    auto hint = [&](int row) { return delegate->sizeHint(option, list.model()->index(row, 0)); };
    // The hidden path after Hello adds no width, so rows 0 and 1 get the same hint.
    QCOMPARE(hint(1), hint(0));
    QVERIFY(hint(2).width() > hint(0).width());
    QVERIFY(hint(0).height() >= list.fontMetrics().height());

    // A fixed item height replaces the measured height for every row, short or long.
    delegate->SetItemHeight(16);
    QCOMPARE(hint(0).height(), 16);
    QCOMPARE(hint(2).height(), 16);
}

void HtmlViewsTest::Labels()
{
    // The label keeps the source in HtmlText and shows the translation: the comment vanishes and
    // the script tag is escaped.
    THtmlLabel label(QStringLiteral("<b>Tips</b><!--hidden--> <script>"));
    QCOMPARE(label.HtmlText(), QStringLiteral("<b>Tips</b><!--hidden--> <script>"));
    QCOMPARE(label.textFormat(), Qt::RichText);
    QCOMPARE(label.text(), QStringLiteral("<b>Tips</b> &lt;script&gt;"));
    // Setting the htmlText property by name translates the new text and shows it.
    label.setProperty("htmlText", QStringLiteral("<i>x</i>"));
    QCOMPARE(label.text(), QStringLiteral("<i>x</i>"));

    QLabel plain;
    // An ordinary QLabel gets the same translation and the rich-text format.
    SetHtmlSubsetText(&plain, QStringLiteral("Tom &amp; <u>Jerry</u>"));
    QCOMPARE(plain.textFormat(), Qt::RichText);
    QCOMPARE(plain.text(), QStringLiteral("Tom &amp; <u>Jerry</u>"));
}

QTEST_MAIN(HtmlViewsTest)
#include "HtmlViewsTest.moc"
