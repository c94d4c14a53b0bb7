/*
 * Checks, row by row, how the HTML subset used in captions and tips is translated into Qt rich
 * text. It also checks that hostile texts translate quickly, with output no larger than
 * RichTextSizeLimit allows for the input's length. The expected strings show the rules: subset
 * tags in any case are written in lower case and font tags become styled spans. Anything outside
 * the subset, and any unusable tag, is escaped and shown as text. Open elements are closed at the
 * end, and crossed or unmatched closing tags are repaired or dropped.
 */
#include "controls/HtmlSubset.h"

#include <QElapsedTimer>
#include <QTest>

class HtmlSubsetTest final : public QObject
{
    Q_OBJECT

private slots:
    void Translates_data();
    void Translates();
    void HostileTextsStayLinear_data();
    void HostileTextsStayLinear();
};

void HtmlSubsetTest::Translates_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("richText");

    // Every paragraph the translation writes carries this zero top and bottom margin.
    const QString p0 = QStringLiteral(" style=\"margin-top:0;margin-bottom:0\"");

    QTest::newRow("plain text stays as it is") << "C++ Builder"
                                               << "C++ Builder";
    QTest::newRow("bold, italic and underline pass, tag names in any case") << "<B>a</B><i>b</I><u>c</u>"
                                                                            << "<b>a</b><i>b</i><u>c</u>";
    // A font size becomes points: size 10 gives font-size:10pt.
    QTest::newRow("a language caption") << R"(<FONT size="10"><b>Delphi</b></FONT>)"
                                        << R"(<span style="font-size:10pt"><b>Delphi</b></span>)";
    QTest::newRow("a category caption with its count")
        << R"(<b><font size="8" color="clMaroon">API</font></b> <FONT face="Small Fonts" size="7">(3)</FONT>)"
        << R"(<b><span style="color:#800000;font-size:8pt">API</span></b> )"
           R"(<span style="font-size:7pt;font-family:'Small Fonts'">(3)</span>)";
    // Everything from <!-- to --> is removed, here the path after the caption.
    QTest::newRow("the hidden path of a tip caption is dropped") << "Hello<!--/home/u/SNV.Tips/C/API/Hello.c-->"
                                                                 << "Hello";
    QTest::newRow("an unterminated comment hides the rest") << "a<!--b<b>c"
                                                            << "a";
    // Colour names match with or without the cl prefix and in any case, and become hex values:
    // clNavy gives #000080.
    QTest::newRow("every toolkit colour name, with or without prefix")
        << R"(<font color="clNavy">a</font><font color="CLTEAL">b</font><font color="olive">c</font>)"
           R"(<font color="clSkyBlue">d</font>)"
        << R"(<span style="color:#000080">a</span><span style="color:#008080">b</span>)"
           R"(<span style="color:#808000">c</span><span style="color:#a6caf0">d</span>)";
    // Style properties come in a fixed order (color, background-color, font-size, font-family),
    // and hex colours are lower-cased.
    QTest::newRow("background and hex colours")
        << R"(<FONT bgcolor="#E56767" color="#FFFFFF" size="8"><b>x</b></FONT>)"
        << R"(<span style="color:#ffffff;background-color:#e56767;font-size:8pt"><b>x</b></span>)";
    // The font tag still becomes a bare span, so its closing tag has something to close.
    QTest::newRow("unknown colour names and bad sizes are left out")
        << R"(<font color="clBtnFace" size="huge">x</font>)"
        << "<span>x</span>";
    QTest::newRow("a fixed-pitch face gets a monospace fallback")
        << R"(<FONT face="Courier New" color="#000080" size="8">x</FONT>)"
        << R"(<span style="color:#000080;font-size:8pt;font-family:'Courier New',monospace">x</span>)";
    // Quotes, semicolons and colons are removed from the face, so A';color:red;x:' collapses to
    // one name and adds no property.
    QTest::newRow("a face cannot break out of the style") << R"(<font face="A';color:red;x:'">x</font>)"
                                                          << R"(<span style="font-family:'Acolorredx'">x</span>)";
    QTest::newRow("a sloppy font tag counts as a plain font tag")
        << R"(<P align="right"><font=1>Translation: <b>ZOR</b></font></P>)"
        << R"(<p align="right")" + p0 + R"(><span>Translation: <b>ZOR</b></span></p>)";
    // Only known alignments are kept: middle is not one, so the second paragraph gets only the
    // margin style.
    QTest::newRow("paragraph alignment, unknown alignments dropped")
        << R"(<P align="center">a</P><p align="middle">b</p>)"
        << R"(<p align="center")" + p0 + R"(>a</p><p)" + p0 + ">b</p>";
    // An address holding < turns the whole tag into text; its </a> then closes nothing and is
    // dropped, which is why the output ends in News.
    QTest::newRow("a link whose address holds < is shown as text")
        << R"(<a href="http://h/news.html#snv?a=1&b=<2">News</a>)"
        << R"(&lt;a href=&quot;http://h/news.html#snv?a=1&amp;b=&lt;2&quot;&gt;News)";
    QTest::newRow("a link address is escaped") << R"(<a href="http://h/n.html?a=1&b=2">News</a>)"
                                               << R"(<a href="http://h/n.html?a=1&amp;b=2">News</a>)";
    // Only web and mailto addresses survive; the file and javascript links keep the element but
    // lose href.
    QTest::newRow("a link to anything but a web page or e-mail loses its address")
        << R"(<a href="file:///etc/passwd">a</a><a href='javascript:x()'>b</a><a href="mailto:z@q.org">c</a>)"
        << R"(<a>a</a><a>b</a><a href="mailto:z@q.org">c</a>)";
    QTest::newRow("line breaks and rules") << "a<br>b<BR/>c<hr>d"
                                           << "a<br>b<br>c<hr>d";
    QTest::newRow("CR and CR LF become line breaks, a lone LF is a blank") << "a\rb\r\nc\nd"
                                                                           << "a<br>b<br>c d";
    // A blank at the start of a line or after another blank becomes &nbsp;. All four leading
    // blanks do, of the two after | only the second does, and after the CR the single blank starts
    // a line.
    QTest::newRow("runs of blanks and leading blanks are kept") << "    |  :\r x"
                                                                << "&nbsp;&nbsp;&nbsp;&nbsp;| &nbsp;:<br>&nbsp;x";
    QTest::newRow("tags outside the subset are shown as text")
        << R"(<img src="x.png"><script>alert(1)</script><table>)"
        << "&lt;img src=&quot;x.png&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;&lt;table&gt;";
    QTest::newRow("a tag name that only starts like one of the subset is text") << "<bx>y<b1>"
                                                                                << "&lt;bx&gt;y&lt;b1&gt;";
    QTest::newRow("a lone angle bracket and an unclosed tag are text") << "a < b > c <b"
                                                                       << "a &lt; b &gt; c &lt;b";
    // Known entities and numeric references pass unchanged; an unknown entity or a bare ampersand
    // gets its & escaped.
    QTest::newRow("escaped names show their characters, unknown entities are escaped")
        << "&lt;!--&gt; &amp; &#233; &#x41; &bogus; & x"
        << "&lt;!--&gt; &amp; &#233; &#x41; &amp;bogus; &amp; x";
    QTest::newRow("open elements are closed at the end")
        << R"(<FONT color="#804040" size="8"><B>Ctrl F</B></FONT><br><FONT color="#206040" size="8">Find)"
        << R"(<span style="color:#804040;font-size:8pt"><b>Ctrl F</b></span><br>)"
           R"(<span style="color:#206040;font-size:8pt">Find</span>)";
    // Closing b while i lies above it closes i, then b, and reopens i for the text that follows.
    QTest::newRow("a closing tag out of order closes and reopens what lies above it") << "<b><i>x</b>y</i>"
                                                                                      << "<b><i>x</i></b><i>y</i>";
    QTest::newRow("a closing tag that opened nothing is dropped") << "x</font></b>y"
                                                                  << "xy";
    QTest::newRow("a new paragraph closes the open one") << "<p>a<p>b"
                                                         << "<p" + p0 + ">a</p><p" + p0 + ">b</p>";
    // The one <b> past MaxOpenElements is dropped together with its matching closing tag, leaving
    // exactly MaxOpenElements on each side.
    QTest::newRow("elements nested deeper than the limit are dropped")
        << QString("<b>").repeated(MaxOpenElements + 1) + "x" + QString("</b>").repeated(MaxOpenElements + 1)
        << QString("<b>").repeated(MaxOpenElements) + "x" + QString("</b>").repeated(MaxOpenElements);
    const QString longFace(40, u'F');
    // Reopening the span would repeat the 40-character face, so the span is closed without being
    // reopened and y follows outside it.
    QTest::newRow("a crossed closing tag stops repairing once the repairs would outgrow the text")
        << "<i><font face=\"" + longFace + "\">x</i>y"
        << "<i><span style=\"font-family:'" + longFace + "'\">x</span></i>y";
    QTest::newRow("a help heading with a rule inside bold")
        << R"(<FONT color="#0080C0" size="10"><B>Help<hr></B></FONT>)"
        << R"(<span style="color:#0080c0;font-size:10pt"><b>Help<hr></b></span>)";
}

void HtmlSubsetTest::Translates()
{
    QFETCH(QString, html);
    QFETCH(QString, richText);
    const QString result = HtmlSubsetToRichText(html);
    QCOMPARE(result, richText);
    // Every ordinary row must also fit the same size bound the hostile rows are held to.
    QVERIFY(result.size() <= RichTextSizeLimit(html.size()));
}

void HtmlSubsetTest::HostileTextsStayLinear_data()
{
    QTest::addColumn<QString>("html");

    // Each row repeats one construct thousands of times: crossed closing tags, paragraphs closing
    // paragraphs, reopened spans with a long face, and tags, quotes, comments or entities that
    // never end.
    QTest::newRow("3000 crossed bold and italic pairs, as a language file gave them")
        << QString("<b><i>").repeated(3000) + QString("</b>").repeated(3000);
    QTest::newRow("a paragraph inside every bold element") << QString("<b><p>x").repeated(10000);
    QTest::newRow("crossed closing tags under a long font face")
        << "<b><font face=\"" + QString(2000, u'A') + "\">" + QString("</b><b>x").repeated(10000);
    QTest::newRow("tags that never end") << QString("<b ").repeated(20000);
    QTest::newRow("quotes that never end") << QString("<font face=\"x").repeated(10000);
    QTest::newRow("ampersands without entities") << QString(60000, u'&');
    QTest::newRow("comments that never end") << QString("<!--x").repeated(10000);
}

void HtmlSubsetTest::HostileTextsStayLinear()
{
    QFETCH(QString, html);
    QElapsedTimer clock;
    clock.start();
    const QString result = HtmlSubsetToRichText(html);
    // Generous for any machine: a quadratic translation of these texts takes minutes and gigabytes.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed()) + " ms"));
    // The size bound keeps repairs from multiplying the output even when the time stays low.
    QVERIFY2(result.size() <= RichTextSizeLimit(html.size()),
             qPrintable(QString("%1 characters from %2").arg(result.size()).arg(html.size())));
}

QTEST_GUILESS_MAIN(HtmlSubsetTest)
#include "HtmlSubsetTest.moc"
