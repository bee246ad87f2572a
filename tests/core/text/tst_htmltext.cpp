/*
 * Tests createhtml_text, which turns a sequence text into an HTML fragment, along with the string
 * routines the tests call by name (remove_blanks, remove_br, replace_blanks, remove_crap,
 * replace_text, replace_text2). The input is either rich text in the shape the rich edit control
 * writes or plain text. Data-driven rows pair an input with the exact fragment expected. The rtf()
 * wrapper and the font() tag builder keep the shared header and the run's font tag in one place.
 * Rich-text results and malformed inputs also go through wellFormedError, which rewrites the
 * fragment as XML and returns the first parse error. A browser test loads fragments in headless
 * Chromium and compares the shown text, and the elements built, with openedElements.
 */
#include "text/htmltext.h"
#include "text/rtfwriter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QXmlStreamReader>

// Sequence texts as HTML fragments, and the small routines they are made of.
namespace {

const QString crlf = QStringLiteral("\r\n");

// The header the rich edit control writes: Arial as font 0, the symbol font
// of the bullets as font 1, red as colour 1.
const QString header = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 "
                                      "Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}"
                                      "\r\n\\viewkind4\\uc1");

QString rtf(const QString &body)
{
    return header + body + QStringLiteral("\r\n}\r\n");
}

// Builds the opening font tag the converter emits for a run: face, colour as #RRGGBB, HTML size
// step, and the point size in a style. The colour and size values are unquoted, which is why
// wellFormedError must quote bare values. For example, \cf1\fs28 under the shared header gives
// colour #FF0000, size 4 and 14 pt.
QString font(const QString &face = QStringLiteral("Arial"), const QString &color = QStringLiteral("#000000"),
             int size = 3, int points = 10)
{
    return QStringLiteral("<font face=\"%1\" color=%2 size=%3 style=\"font-size: %4pt\">")
        .arg(face, color)
        .arg(size)
        .arg(points);
}

// The tag for \f0\fs20 with no colour set: 20 half-points are 10 pt, HTML size 3.
const QString arial10 = font();

// Empty when the fragment is well-formed: every element closed, in the
// order opened. The fragment is made XML the plain way (values quoted, the
// void <br> closed, the one named entity numbered) and read by Qt's XML
// reader inside a root element.
QString wellFormedError(QString html)
{
    // Matches opening tags only: a closing tag has / after <, not a letter, and needs no
    // rewriting.
    static const QRegularExpression tag(QStringLiteral("<[a-z][^>]*>"));
    // An attribute value that does not start with a quote, such as color=#FF0000 or align=right,
    // up to the next blank or >.
    static const QRegularExpression bareValue(QStringLiteral("=([^\"\\s>]+)"));
    QString xml;
    qsizetype last = 0;
    // Text between tags is copied unchanged and only tags are rewritten, so escaped content such
    // as &lt; or a stray = in text is never touched.
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        xml += html.mid(last, m.capturedStart() - last);
        QString t = m.captured();
        // For example, color=#000000 size=3 becomes color="#000000" size="3"; face="Arial" is
        // skipped because its value starts with a quote.
        t.replace(bareValue, QStringLiteral("=\"\\1\""));
        // Only an exact <br> becomes self-closing; every other element must have its own closing
        // tag, or the reader reports it.
        if (t == u"<br>")
            t = QStringLiteral("<br/>");
        xml += t;
        last = m.capturedEnd();
    }
    xml += html.mid(last);
    // XML predefines only amp, lt, gt, quot and apos, so &nbsp; would be an undefined entity
    // without this.
    xml.replace(QLatin1String("&nbsp;"), QLatin1String("&#160;"));
    // The root element lets bare text and several top-level elements parse as one document; an
    // empty fragment becomes <root></root> and passes.
    QXmlStreamReader reader(QStringLiteral("<root>") + xml + QStringLiteral("</root>"));
    while (!reader.atEnd())
        reader.readNext();
    // The offset counts in the rewritten XML, so it is shifted by the six characters of <root> and
    // by any quotes added before the error.
    return reader.hasError() ? reader.errorString() + QStringLiteral(" at ") + QString::number(reader.characterOffset())
                             : QString();
}

// The names of the elements a fragment opens, counted.
QMap<QString, int> openedElements(const QString &html)
{
    // A blank or > must follow the name, so <br> counts as br, and closing tags never match
    // because / is not a letter.
    static const QRegularExpression opening(QStringLiteral("<([a-z]+)[\\s>]"));
    QMap<QString, int> counts;
    // For example, <li>…</li><li> gives li 2. QMap keeps the names sorted, so the result compares
    // equal to the browser's counts whatever order they came in.
    for (auto it = opening.globalMatch(html); it.hasNext();)
        ++counts[it.next().captured(1)];
    return counts;
}

} // namespace

// QTest runs each slot once per row of the _data slot of the same name, fetching the columns by
// their names.
class TestHtmlText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every non-empty expected fragment starts with one space before its first tag; that space is
    // part of the converter's output.
    void richText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");

        // The rich edit control's own shapes.
        QTest::newRow("Hello world")
            << QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                              "\\pard\\f0\\fs20 Hello \\b world\\b0\\par\r\n}")
            << u' ' + arial10 + QStringLiteral("Hello <b>world<br></b></font>");
        // The alignment opens <center> outside the paragraph's font tag, and the next \pard closes
        // both. The last paragraph's \par leaves no <br>, because trailing breaks are removed.
        QTest::newRow("centred paragraph")
            << rtf(QStringLiteral("\\pard\\qc\\f0\\fs20 Title\\par\r\n\\pard Body\\par"))
            << u' ' + QStringLiteral("<center>") + arial10 + QStringLiteral("Title<br></font></center>") + arial10
                   + QStringLiteral("Body</font>");
        // The right alignment uses a <div> whose align value is bare, which wellFormedError has to
        // quote.
        QTest::newRow("right-aligned paragraph")
            << rtf(QStringLiteral("\\pard\\qr\\f0\\fs20 Right\\par\r\n\\pard Left\\par"))
            << u' ' + QStringLiteral("<div align=right>") + arial10 + QStringLiteral("Right<br></font></div>") + arial10
                   + QStringLiteral("Left</font>");
        // A \pntext group marks a bullet item: its symbol-font dot and tab vanish and the
        // paragraph becomes an <li> that reopens the font tag; the plain \pard afterwards ends the
        // items.
        QTest::newRow("bullets")
            << rtf(QStringLiteral("\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
                                  "\\fi-720\\li720\\f0\\fs20 one\\par\r\n{\\pntext\\f1\\'B7\\tab}two\\par\r\n"
                                  "\\pard after\\par"))
            << u' ' + QStringLiteral("<li>") + arial10 + QStringLiteral("one<br></font></li><li>") + arial10
                   + QStringLiteral("two<br></font></li>") + arial10 + QStringLiteral("after</font>");
        // A \pntext directly before \pard opens no item, so the text stays in one font tag joined
        // by a break.
        QTest::newRow("bullet without text")
            << rtf(QStringLiteral("\\pard\\f0\\fs20 a\\par\r\n{\\pntext\\f1\\'B7\\tab}\\pard b\\par"))
            << u' ' + arial10 + QStringLiteral("a<br>b</font>");
        // A \pntext with nothing after it at the end adds neither an item nor a trailing <br>.
        QTest::newRow("empty bullet at the end")
            << rtf(QStringLiteral("\\pard\\f0\\fs20 a\\par\r\n{\\pntext\\f1\\'B7\\tab}"))
            << u' ' + arial10 + QStringLiteral("a</font>");
        // A run of blanks becomes one blank plus &nbsp; for each further blank, as replace_blanks
        // does.
        QTest::newRow("four spaces") << rtf(QStringLiteral("\\pard\\f0\\fs20 a    b\\par"))
                                     << u' ' + arial10 + QStringLiteral("a &nbsp;&nbsp;&nbsp;b</font>");
        // \cf1 selects the header's first colour table entry, and \fs28 (28 half-points) gives 14
        // pt, which maps to size 4.
        QTest::newRow("colour and size")
            << rtf(QStringLiteral("\\pard\\cf1\\f0\\fs28 red\\par"))
            << u' ' + font(QStringLiteral("Arial"), QStringLiteral("#FF0000"), 4, 14) + QStringLiteral("red</font>");
        // A half goes to the even neighbour: 25 half-points are size 3 and
        // 12 pt, 35 are size 5 and 18 pt.
        QTest::newRow("halves to even")
            << rtf(QStringLiteral("\\pard\\f0\\fs25 a\\fs35 b\\par"))
            << u' ' + font(QStringLiteral("Arial"), QStringLiteral("#000000"), 3, 12) + QStringLiteral("a</font>")
                   + font(QStringLiteral("Arial"), QStringLiteral("#000000"), 5, 18) + QStringLiteral("b</font>");
        // \nosupersub closes whichever of <sub> and <sup> is open. The blank after a control word
        // is its delimiter, so the two blanks before y leave one.
        QTest::newRow("sub- and superscript")
            << rtf(QStringLiteral("\\pard\\f0\\fs20 H\\sub 2\\nosupersub O x\\super 2\\nosupersub  y\\par"))
            << u' ' + arial10 + QStringLiteral("H<sub>2</sub>O x<sup>2</sup> y</font>");
        QTest::newRow("underline and strike-out")
            << rtf(QStringLiteral("\\pard\\f0\\fs20\\ul u\\ulnone  \\strike s\\strike0  n\\par"))
            << u' ' + arial10 + QStringLiteral("<u>u</u> <strike>s</strike> n</font>");
        // \plain closes every open style, innermost first: </i> before </b>.
        QTest::newRow("plain ends the styles")
            << rtf(QStringLiteral("\\pard\\f0\\fs20\\b\\i bi\\plain  n\\par"))
            << u' ' + arial10 + QStringLiteral("<b><i>bi</i></b> n</font>");
        // A text with no characters gives an empty fragment: no leading blank and no font tag.
        QTest::newRow("empty text") << rtf(QStringLiteral("\\pard\\f0\\fs20\\par")) << QString();
        // Control words the converter does not handle vanish together with their number and the
        // blank that delimits them, so a, b and c run together.
        QTest::newRow("unknown words are dropped")
            << rtf(QStringLiteral("\\pard\\f0\\fs20 a\\highlight1 b\\highlight0 c\\par")) << u' ' + arial10 + QStringLiteral("abc</font>");
        // \tab becomes a single blank.
        QTest::newRow("a tab keeps words apart")
            << rtf(QStringLiteral("\\pard\\f0\\fs20 a\\tab b\\par")) << u' ' + arial10 + QStringLiteral("a b</font>");
        // \line gives a <br> inside the run without closing the font tag.
        QTest::newRow("line break") << rtf(QStringLiteral("\\pard\\f0\\fs20 a\\line b\\par"))
                                    << u' ' + arial10 + QStringLiteral("a<br>b</font>");

        // Text is text: escaped for HTML, decoded to Unicode.
        QTest::newRow("markup characters escaped")
            << rtf(QStringLiteral("\\pard\\f0\\fs20 <b>&amp; \"q\" 1 > 0\\par"))
            << u' ' + arial10 + QStringLiteral("&lt;b&gt;&amp;amp; &quot;q&quot; 1 &gt; 0</font>");
        // Font table names go into the face attribute, so they are escaped too; the ; ends the
        // name and is not part of it.
        QTest::newRow("font name escaped")
            << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil A\"<b>&;}}\r\n\\pard\\f0\\fs20 x\\par\r\n}")
            << u' ' + font(QStringLiteral("A&quot;&lt;b&gt;&amp;")) + QStringLiteral("x</font>");
        QTest::newRow("escaped braces and backslash")
            << rtf(QStringLiteral("\\pard\\f0\\fs20 \\{a\\} \\\\b\\par")) << u' ' + arial10 + QStringLiteral("{a} \\b</font>");
        // \'hh bytes are decoded by the header's \ansicpg1252, so bytes above 0x7F give the
        // characters shown, not Latin-1 control codes.
        QTest::newRow("Windows-1252 escapes")
            << rtf(QStringLiteral("\\pard\\f0\\fs20 caf\\'e9 \\'80 \\'93q\\'94\\par"))
            << u' ' + arial10 + QStringLiteral("caf\u00e9 \u20ac \u201cq\u201d</font>");
        // The font's \fcharset decides the code page of its \'hh bytes and takes precedence over
        // the document's \ansicpg1252.
        QTest::newRow("code page of the font's character set")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
                              "\\pard\\f0\\fs20 \\'cf\\'f0\\'e8\\par\r\n}")
            << u' ' + arial10 + QStringLiteral("\u041f\u0440\u0438</font>");
        // With no \fcharset on the font, the document's \ansicpg1250 decodes \'e8.
        QTest::newRow("code page of the document")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil Arial;}}\r\n"
                              "\\pard\\f0\\fs20 \\'e8\\par\r\n}")
            << u' ' + arial10 + QStringLiteral("\u010d</font>");
        QTest::newRow("Unicode with its fallback")
            << rtf(QStringLiteral("\\pard\\f0\\fs20 \\u8364?1 \\u-10179?\\u-8694?2 \\uc2\\u8364??3 \\uc0\\u8364 4\\par"))
            << u' ' + arial10 + QStringLiteral("\u20ac1 \U0001F60A2 \u20ac3 \u20ac4</font>");
        // A high surrogate followed by an ordinary character becomes U+FFFD, so no unpaired code
        // unit reaches the fragment.
        QTest::newRow("lone surrogate")
            << rtf(QStringLiteral("\\pard\\f0\\fs20 a\\u-10179?b\\par")) << u' ' + arial10 + QStringLiteral("a\ufffdb</font>");

        // Control words are whole words.
        QTest::newRow("\\pard is no paragraph end")
            << rtf(QStringLiteral("\\pard\\f0\\fs20 a\\pard b\\par")) << u' ' + arial10 + QStringLiteral("ab</font>");
        // \bullet is matched as a whole word and gives a bullet character; it is not \b followed
        // by the text ullet.
        QTest::newRow("\\bullet is not bold")
            << rtf(QStringLiteral("\\pard\\f0\\fs20\\bullet  x\\par")) << u' ' + arial10 + QStringLiteral("\u2022 x</font>");
        // \f10 selects the font numbered 10, not \f1 followed by a digit 0.
        QTest::newRow("\\f10 is not \\f1")
            << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times;}{\\f10 Courier;}}\r\n"
                              "\\pard\\f10\\fs20 x\\par\r\n}")
            << u' ' + font(QStringLiteral("Courier")) + QStringLiteral("x</font>");
        // The 0 is the parameter of \b and switches bold off.
        QTest::newRow("\\b0 switches bold off")
            << rtf(QStringLiteral("\\pard\\f0\\fs20\\b a\\b0  b\\par")) << u' ' + arial10 + QStringLiteral("<b>a</b> b</font>");
        // Parsing must not depend on the CR LF that the control writes after the font table.
        QTest::newRow("no line break after the header")
            << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 Hello\\par}")
            << u' ' + arial10 + QStringLiteral("Hello</font>");
        // Bold opens on the escaped character right after \b, with no delimiting blank before it.
        QTest::newRow("text in the first run's group")
            << rtf(QStringLiteral("\\pard\\f0\\fs20\\b\\'e9\\b0  x\\par")) << u' ' + arial10 + QStringLiteral("<b>\u00e9</b> x</font>");

        // Every element closed, in the order opened.
        QTest::newRow("styles overlap")
            << rtf(QStringLiteral("\\pard\\f0\\fs20\\b\\i bi\\b0  i\\i0  n\\par"))
            << u' ' + arial10 + QStringLiteral("<b><i>bi</i></b><i> i</i> n</font>");
        // Bold continues across paragraphs: each \par closes <b> and the next paragraph reopens it
        // inside <center>. The first paragraph's font tag stays open around <center> and closes
        // after it, before the third paragraph opens its own.
        QTest::newRow("bold across a centred paragraph")
            << rtf(QStringLiteral("\\pard\\f0\\fs20\\b a\\par\r\n\\pard\\qc b\\par\r\n\\pard c\\b0\\par"))
            << u' ' + arial10 + QStringLiteral("<b>a<br></b><center>") + arial10
                   + QStringLiteral("<b>b<br></b></font></center></font>") + arial10 + QStringLiteral("<b>c<br></b></font>");
        // Bold that is open when a bullet item starts is closed before <li> and reopened inside
        // it. The item stays within the outer font tag and opens none of its own.
        QTest::newRow("bold in a bullet item")
            << rtf(QStringLiteral("\\pard\\f0\\fs20\\b a\\par\r\n{\\pntext\\f1\\'B7\\tab}b\\b0  c\\par"))
            << u' ' + arial10 + QStringLiteral("<b>a<br></b><li><b>b</b> c<br></li></font>");
        // The colour survives a font change: the new font tag repeats #0080FF, the colour table's
        // 0, 128, 255 in hex.
        QTest::newRow("a font change keeps the colour")
            << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times;}}\r\n{\\colortbl ;\\red0\\green128\\blue255;}\r\n"
                              "\\pard\\cf1\\f0\\fs20 a\\f1 b\\par\r\n}")
            << u' ' + font(QStringLiteral("Arial"), QStringLiteral("#0080FF")) + QStringLiteral("a</font>")
                   + font(QStringLiteral("Times"), QStringLiteral("#0080FF")) + QStringLiteral("b</font>");
        // Without \fs the run is 12 pt, HTML size 3.
        QTest::newRow("no size named gives 12 pt")
            << rtf(QStringLiteral("\\pard\\f0 x\\par")) << u' ' + font(QStringLiteral("Arial"), QStringLiteral("#000000"), 3, 12)
                                                                + QStringLiteral("x</font>");
        // Closing a group restores the format it started with, so </b> falls at the } and c is
        // plain again.
        QTest::newRow("a group's format ends with it")
            << rtf(QStringLiteral("\\pard\\f0\\fs20 a{\\b b}c\\par")) << u' ' + arial10 + QStringLiteral("a<b>b</b>c</font>");
    }

    // The exact text is compared first, then the result must parse as XML, so a malformed expected
    // fragment could not pass unnoticed.
    void richText()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        const QString result = createhtml_text(text);
        QCOMPARE(result, html);
        QCOMPARE(wellFormedError(result), QString());
    }

    // A text as the program's own editor stores it.
    void textOfTheEditor()
    {
        // Builds a document with the editor's features, writes it with RtfWriter and converts it,
        // so the writer's output and the converter are checked together. The features are plain
        // and bold red runs, a centred 14 pt italic paragraph and a two-item disc list.
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextCharFormat plain;
        plain.setFontFamilies({QStringLiteral("Arial")});
        plain.setFontPointSize(10);
        QTextCharFormat red = plain;
        red.setForeground(QColor(255, 0, 0));
        red.setFontWeight(QFont::Bold);
        QTextCharFormat big = plain;
        big.setFontPointSize(14);
        big.setFontItalic(true);
        cursor.insertText(QStringLiteral("Caf\u00e9 <5m> & "), plain);
        cursor.insertText(QStringLiteral("\u03a9red"), red);
        cursor.insertText(QStringLiteral(" text"), plain);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.insertBlock(centred);
        cursor.insertText(QStringLiteral("Mid"), big);
        // A default block format drops the centring before the list starts, so the list paragraphs
        // are not centred.
        cursor.insertBlock(QTextBlockFormat());
        cursor.createList(QTextListFormat::ListDisc);
        cursor.insertText(QStringLiteral("Point"), plain);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Next"), plain);

        // Expected: the red run gets its own font tag, the centred paragraph gets <center> with
        // size 4 for 14 pt, and the font tag opened for " text" stays open until the final
        // </font>.
        const QString result = createhtml_text(RtfWriter::write(document));
        QCOMPARE(result, u' ' + arial10 + QStringLiteral("Caf\u00e9 &lt;5m&gt; &amp; </font>")
                             + font(QStringLiteral("Arial"), QStringLiteral("#FF0000"))
                             + QStringLiteral("<b>\u03a9red</b></font>") + arial10 + QStringLiteral(" text<br><center>")
                             + font(QStringLiteral("Arial"), QStringLiteral("#000000"), 4, 14)
                             + QStringLiteral("<i>Mid<br></i></font></center><li>") + arial10
                             + QStringLiteral("Point<br></font></li><li>Next<br></li></font>"));
        QCOMPARE(wellFormedError(result), QString());
    }

    // Text that is not version-1 rich text is taken as plain: CR LF becomes <br>, trailing breaks
    // are dropped and markup characters are escaped.
    void plainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("two lines") << "one\r\ntwo" << "one<br>two";
        QTest::newRow("breaks at the end") << "one\r\n\r\n" << "one";
        QTest::newRow("blank lines between") << "a\r\n\r\nb" << "a<br><br>b";
        QTest::newRow("escaped") << "a<b> & \"c\"" << "a&lt;b&gt; &amp; &quot;c&quot;";
        QTest::newRow("tags are text") << "x</b></li>" << "x&lt;/b&gt;&lt;/li&gt;";
        // Only \rtf1 is converted as rich text; this text stays verbatim, braces and backslash
        // included.
        QTest::newRow("another rich text version") << "{\\rtf2 x}" << "{\\rtf2 x}";
        QTest::newRow("empty") << "" << "";
    }

    void plainText()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(createhtml_text(text), html);
    }

    // Whatever a text holds, the fragment is well-formed and every
    // character is escaped.
    void hostileText_data()
    {
        QTest::addColumn<QString>("text");
        // Surplus closing braces and groups left open at the end must still yield a fragment in
        // which every element is closed.
        QTest::newRow("unbalanced braces") << rtf(QStringLiteral("\\pard\\f0\\fs20\\b a}}}\\i b{{{\\qc c"));
        // Input that ends inside the font table.
        QTest::newRow("cut off") << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Ar");
        QTest::newRow("backslash at the end") << QStringLiteral("{\\rtf1 x\\");
        QTest::newRow("broken escapes") << rtf(QStringLiteral("\\'\\'z\\'4\\u\\uc99999\\u99999999999 x"));
        // Alignments, styles, fonts and sub/superscript switched across paragraph ends and an
        // empty \pntext group, so elements open and close in tangled orders.
        QTest::newRow("alignments crossing")
            << rtf(QStringLiteral("\\pard\\qc\\qr\\b\\sub a\\f1\\super b\\par\\pard\\qr\\ul c{\\pntext}\\qc d\\f0 e\\nosupersub\\par"));
        // 200 nested groups around a single bold run.
        QTest::newRow("deep groups") << QStringLiteral("{\\rtf1 ") + QString(200, u'{') + QStringLiteral("\\b x") + QString(200, u'}');
        // Colour and font numbers past the tables or negative, and sizes negative or huge.
        QTest::newRow("colours out of range") << rtf(QStringLiteral("\\cf99\\cf-1\\f99\\fs-5\\fs99999 x"));
        // Bytes 0x01 and 0x1F are forbidden in XML 1.0 text, so the check passes only if the
        // converter drops or replaces them.
        QTest::newRow("control characters") << rtf(QStringLiteral("\\'01\\'1f\\'7f x"));
    }

    // Only well-formedness is checked; the exact fragment for such input is left open.
    void hostileText()
    {
        QFETCH(QString, text);
        const QString result = createhtml_text(text);
        QCOMPARE(wellFormedError(result), QString());
    }

    // The browser, which reads these fragments, shows exactly the text and
    // builds exactly the elements the fragment opens: an element closed out
    // of order would make it open another.
    void browserReadsFragments()
    {
        // The test is skipped rather than failed when no chromium is found on the path.
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            QSKIP("chromium is not installed (scripts/deps installs it): the fragments were not shown in a browser");

        // An input text and the textContent the browser must show for its fragment.
        struct Case {
            QString rtf;
            QString shown;
        };
        // textContent joins runs without markup or breaks: underline and strike-out read as us,
        // &nbsp; shows as U+00A0, and the plain text's two lines read joined.
        const QList<Case> cases = {
            {rtf(QStringLiteral("\\pard\\f0\\fs20 caf\\'e9 <a&b> \"q\" \\{x\\} \\\\ \\u8364?\\par")),
             QStringLiteral(" caf\u00e9 <a&b> \"q\" {x} \\ \u20ac")},
            {rtf(QStringLiteral("\\pard\\f0\\fs20\\b\\i bi\\b0  i\\i0  n\\ul u\\strike s\\ulnone\\strike0\\par")),
             QStringLiteral(" bi i nus")},
            {rtf(QStringLiteral("\\pard\\f0\\fs20\\b a\\par\r\n\\pard\\qc b\\par\r\n{\\pntext\\f1\\'B7\\tab}\\qr c\\b0  d\\par")),
             QStringLiteral(" abc d")},
            {rtf(QStringLiteral("\\pard\\f0\\fs20 a    b H\\sub 2\\nosupersub O\\par")),
             QStringLiteral(" a \u00a0\u00a0\u00a0b H2O")},
            {QStringLiteral("x < y\r\n& \"z\""), QStringLiteral("x < y& \"z\"")},
        };

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The charset meta makes the browser decode the file as the UTF-8 it is written in.
        QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n");
        QStringList fragments;
        // Each fragment sits in a div with the id c followed by its index, so the script finds
        // them in case order.
        for (qsizetype i = 0; i < cases.size(); ++i) {
            fragments.append(createhtml_text(cases[i].rtf));
            page += QStringLiteral("<div id=\"c%1\">").arg(i) + fragments.last() + QStringLiteral("</div>\n");
        }
        // For each case div, the script records textContent and counts each descendant element
        // name, then writes the JSON into a <pre> as base64. btoa accepts only Latin-1, so the
        // JSON is first turned into UTF-8 bytes; base64 passes --dump-dom without any HTML
        // escaping.
        page += QStringLiteral(
            "<script>const out = [];"
            "for (const d of document.querySelectorAll('div[id^=c]')) {"
            "  const n = {}; for (const e of d.querySelectorAll('*')) n[e.localName] = (n[e.localName] || 0) + 1;"
            "  out.push({text: d.textContent, count: n}); }"
            "const r = document.createElement('pre'); r.id = 'result';"
            "r.textContent = btoa(unescape(encodeURIComponent(JSON.stringify(out))));"
            "document.body.appendChild(r);</script></body></html>");
        // The page goes into the temporary folder, which also holds the browser's own profile and
        // removes both when the test ends.
        const QString path = folder.filePath(QStringLiteral("fragments.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(page.toUtf8());
        file.close();

        QProcess browser;
        // --dump-dom prints the serialised DOM after the page's script has run, and the private
        // --user-data-dir keeps the run apart from any other profile.
        browser.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                                 QStringLiteral("--user-data-dir=") + folder.filePath(QStringLiteral("profile")),
                                 QStringLiteral("--dump-dom"), QUrl::fromLocalFile(path).toString()});
        QVERIFY2(browser.waitForFinished(90000), "chromium did not finish");
        const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
        // The base64 alphabet has nothing the serialiser escapes, so the result can be read
        // straight out of the dumped page.
        static const QRegularExpression result(QStringLiteral("<pre id=\"result\">([A-Za-z0-9+/=]*)</pre>"));
        const QRegularExpressionMatch m = result.match(dom);
        // On failure the message shows the first 500 characters of the page and of the browser's
        // stderr.
        QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("no result in chromium's page: ") + dom.left(500)
                                          + QString::fromUtf8(browser.readAllStandardError()).left(500)));
        const QJsonArray shown = QJsonDocument::fromJson(QByteArray::fromBase64(m.captured(1).toLatin1())).array();
        QCOMPARE(shown.size(), cases.size());
        for (qsizetype i = 0; i < cases.size(); ++i) {
            const QJsonObject entry = shown[i].toObject();
            QCOMPARE(entry[QStringLiteral("text")].toString(), cases[i].shown);
            QMap<QString, int> built;
            const QJsonObject counts = entry[QStringLiteral("count")].toObject();
            for (auto it = counts.begin(); it != counts.end(); ++it)
                built[it.key()] = it.value().toInt();
            // The browser's element counts must equal what the fragment opens: an element closed
            // out of order makes the HTML parser build extra elements, which changes the counts.
            QCOMPARE(built, openedElements(fragments[i]));
        }
    }

    // Only trailing blanks go; leading blanks stay, all-blank text becomes empty, and &nbsp; is
    // not a blank.
    void removeBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("trailing") << "a b   " << "a b";
        QTest::newRow("leading stays") << "  a" << "  a";
        QTest::newRow("only blanks") << "   " << "";
        QTest::newRow("non-breaking stays") << "a&nbsp;" << "a&nbsp;";
    }

    void removeBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(remove_blanks(text), result);
    }

    // Only a run of <br> at the very end is removed; a blank after the last <br> stops the
    // removal.
    void removeBr_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("several") << "a<br><br><br>" << "a";
        QTest::newRow("inside stays") << "a<br>b" << "a<br>b";
        QTest::newRow("blank after") << "a<br> " << "a<br> ";
        QTest::newRow("only breaks") << "<br><br>" << "";
    }

    void removeBr()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(remove_br(text), result);
    }

    // A run of n blanks becomes one blank followed by n−1 &nbsp;, so four give one blank and three
    // &nbsp;, while a single blank stays as it is.
    void replaceBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("one stays") << "a b" << "a b";
        QTest::newRow("two") << "a  b" << "a &nbsp;b";
        QTest::newRow("four") << "a    b" << "a &nbsp;&nbsp;&nbsp;b";
        QTest::newRow("at both ends") << "  a  " << " &nbsp;a &nbsp;";
        QTest::newRow("two runs") << "a  b   c" << "a &nbsp;b &nbsp;&nbsp;c";
    }

    void replaceBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(replace_blanks(text), result);
    }

    // Closing tags with no opening tag left to answer for them are dropped, scanning left to
    // right; an opening tag counts with or without attributes.
    void removeCrap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("result");
        QTest::newRow("matched stays") << "<b>a</b>" << "</b>" << "<b>a</b>";
        QTest::newRow("before its opening") << "a</b><b>b</b>" << "</b>" << "a<b>b</b>";
        QTest::newRow("one too many") << "<b>a</b>b</b>c</b>" << "</b>" << "<b>a</b>bc";
        // Each opening tag answers for one closing tag, so nested pairs stay.
        QTest::newRow("nested") << "<b>a<b>b</b>c</b>d</b>" << "</b>" << "<b>a<b>b</b>c</b>d";
        // <br> does not count as an opening <b>, since the name must end at > or a blank.
        QTest::newRow("br is no b") << "<br>a</b>" << "</b>" << "<br>a";
        QTest::newRow("opening with attributes") << "<div align=right>a</div></div>" << "</div>"
                                                 << "<div align=right>a</div>";
        QTest::newRow("other tags untouched") << "</i></b>" << "</u>" << "</i></b>";
        // 150 unmatched closing tags in a row are all removed.
        QTest::newRow("more than a hundred")
            << QString(QStringLiteral("</li>")).repeated(150) + QStringLiteral("x") << "</li>" << "x";
    }

    void removeCrap()
    {
        QFETCH(QString, text);
        QFETCH(QString, tag);
        QFETCH(QString, result);
        QCOMPARE(remove_crap(text, tag), result);
    }

    // A control word is replaced only where it is whole, followed by a backslash or a blank. \b0,
    // \bullet, \b1 and a \b at the very end stay as they are.
    void replaceText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("before a word") << "\\b\\i x" << "\\b" << "\\ul" << "\\ul\\i x";
        QTest::newRow("before a space") << "\\b x" << "\\b" << "\\ul" << "\\ul x";
        QTest::newRow("longer words stay") << "\\b0 \\bullet x\\b1\\b" << "\\b" << "\\ul" << "\\b0 \\bullet x\\b1\\b";
        QTest::newRow("every place") << "\\par\\pard x\\par " << "\\par" << "<br>" << "<br>\\pard x<br> ";
    }

    void replaceText()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QCOMPARE(replace_text(text, word, replacement), result);
    }

    // Plain substring replacement: \b is also replaced inside \b0, and an empty search string
    // leaves the text unchanged.
    void replaceText2_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("result");
        // The bullet residue the PDF output replaces.
        QTest::newRow("every occurrence") << "a\\'B7b\\'B7" << "\\'B7" << "\\bullet" << "a\\bulletb\\bullet";
        QTest::newRow("substrings too") << "\\b0\\b" << "\\b" << "X" << "X0X";
        QTest::newRow("nothing to find") << "abc" << "" << "X" << "abc";
    }

    void replaceText2()
    {
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, result);
        QCOMPARE(replace_text2(text, from, to), result);
    }
};

// QTEST_MAIN rather than the GUI-less form, since the QTextDocument used here needs a GUI
// application.
QTEST_MAIN(TestHtmlText)
#include "tst_htmltext.moc"
