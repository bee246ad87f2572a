/*
 * Builds exported pages as text, one block at a time: each function appends tables, font tags and
 * links to an HtmlPage, which only collects lines ended by CRLF. A page is built in order:
 * pageHead first, then the optional HtmlHeader, the contents and the play blocks, and footer last,
 * because pageHead opens body and html and only footer closes them. HtmlLook sets the width of
 * every table and whether headings use plain h2/h3/h4 tags or arial font tags. Names and captions
 * are escaped here with escapeHtml, and every href or src goes through address.
 */
#include "publish/htmlblocks.h"

#include "publish/webnames.h"

using WebNames::escapeHtml;

// Appends the text and a CRLF, so each call ends one line of the output.
void HtmlPage::line(const QString &text)
{
    html += text;
    html += QLatin1String("\r\n");
}

// Appends without a line end, so whatever line() or part() adds next continues the same line.
void HtmlPage::part(const QString &text)
{
    html += text;
}

namespace HtmlBlocks {

namespace {

// Every block is a borderless table as wide as the page, with no spacing or padding; the width
// comes from HtmlLook, for example 776.
QString tableStart(int width)
{
    return QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\">").arg(width);
}

// Opening font tags shared by the blocks; each caller writes the matching "</font>" itself.
const QString Font14 = QStringLiteral("<font face=arial color=#000000 size=3 style=\"font-size: 14pt\">");
const QString Font12 = QStringLiteral("<font face=arial color=#000000 size=3 style=\"font-size: 12pt\">");
const QString Font10 = QStringLiteral("<font face=arial color=#000000 size=4 style=\"font-size: 10pt\">");
const QString Font9 = QStringLiteral("<font face=arial color=#000000 size=2 style=\"font-size: 9pt\">");

} // namespace

// The path is percent-encoded through WebNames::encodeAddress in both cases; with cid the encoded
// text is prefixed with "cid:" so a mail body refers to one of its parts.
QString address(const QString &path, bool cid)
{
    return cid ? QStringLiteral("cid:") + WebNames::encodeAddress(path) : WebNames::encodeAddress(path);
}

QString siteAddress()
{
    return QStringLiteral(QUORVANE_WEBSITE_TEXT);
}

// The two title forms differ only in the space before the colon, and the title text is escaped.
// The body opened here stays open until footer.
void pageHead(HtmlPage &page, const QString &title, bool mailTitle)
{
    page.line(QStringLiteral("<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\">"));
    page.line(QStringLiteral("<html>"));
    page.line(QStringLiteral("<head>"));
    page.line(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"));
    page.line((mailTitle ? QStringLiteral("<title>Zozod Ezuv : ") : QStringLiteral("<title>Zozod Ezuv: "))
              + escapeHtml(title) + QStringLiteral("</title>"));
    page.line(QStringLiteral("</head>"));
    page.line(QStringLiteral(
        "<body bgcolor=\"#FFFFFF\" text=black link=\"#003399\" vlink=\"#003399\" alink=\"#003399\">"));
}

// Writes two tables. The first splits the width into a 200-wide cell for the logo and the rest for
// the heading, so a width of 776 leaves 576 for the right-aligned heading. The second is a 2-pixel
// black row holding the rule image at full width.
void HtmlHeader(HtmlPage &page, const HtmlLook &look, const QString &heading, const HtmlHeaderImages &images)
{
    const int w = look.width;
    page.line(tableStart(w));
    page.line(QStringLiteral("<tr>"));
    page.line(QStringLiteral("<td width=\"200\" border=\"0\" bgcolor=\"#FFFFFF\" valign=\"top\">"));
    // With an empty logo address the 200-wide cell stays empty but is still written, so the
    // heading stays at the right.
    if (!images.logoAddress.isEmpty())
        page.line(QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" border=\"0\" alt=\"Logo\">")
                      .arg(address(images.logoAddress, images.cid))
                      .arg(images.logoSize.width())
                      .arg(images.logoSize.height()));
    page.line(QStringLiteral("</td>"));
    page.line(QStringLiteral("<td width=\"%1\" border=\"0\" bgcolor=\"#FFFFFF\" valign=\"bottom\">").arg(w - 200));
    page.line(QStringLiteral("<div align=\"right\">"));
    // Plain pages use an h2 heading instead of the 14pt font; the matching closing tag is written
    // two lines below.
    page.line(look.plain ? QStringLiteral("<h2>") : Font14);
    page.line(QStringLiteral("<b>") + escapeHtml(heading) + QStringLiteral("</b>"));
    page.line(look.plain ? QStringLiteral("</h2>") : QStringLiteral("</font>"));
    page.line(QStringLiteral("</div>"));
    page.line(QStringLiteral("</td>"));
    page.line(QStringLiteral("</tr>"));
    page.line(QStringLiteral("</table>"));
    page.line(tableStart(w));
    page.line(QStringLiteral("<tr>"));
    // The %1 placeholder sets both the cell width and the rule image's width.
    page.line(QStringLiteral("<td width=\"%1\" height=\"2\" bgcolor=\"#000000\"><img src=\"%2\" width=\"%1\" "
                             "height=\"2\" border=\"0\"><br></td>")
                  .arg(w)
                  .arg(address(images.ruleAddress, images.cid)));
    page.line(QStringLiteral("</tr>"));
    page.line(QStringLiteral("</table>"));
}

void playTitle(HtmlPage &page, const HtmlLook &look, const QString &name, const QString &anchor)
{
    const int w = look.width;
    page.line(tableStart(w));
    page.line(QStringLiteral("<tr>"));
    page.line(QStringLiteral("<td width=\"%1\" border=\"0\" bgcolor=\"#FFFFFF\" valign=\"bottom\">").arg(w));
    page.line(QStringLiteral("<div align=\"left\">"));
    page.line(look.plain ? QStringLiteral("<h4>") : Font12);
    // The anchor sits inside the heading, so a contents link jumps to the play's name. With no
    // anchor, as on a play's own page, none is written.
    if (!anchor.isEmpty())
        page.line(QStringLiteral("<a name=\"") + escapeHtml(anchor) + QStringLiteral("\"></a>"));
    page.line(QStringLiteral("<b>") + escapeHtml(name) + QStringLiteral("</b>"));
    page.line(look.plain ? QStringLiteral("</h4>") : QStringLiteral("</font>"));
    page.line(QStringLiteral("</div>"));
    page.line(QStringLiteral("</td>"));
    page.line(QStringLiteral("</tr>"));
    page.line(QStringLiteral("</table>"));
}

// Each sequence gets its own table: the sketch floats left at 260 by 325 pixels and the text flows
// beside it, after a bold number such as "3)". The mail flag does two things: it turns the image
// address into a content id and it adds the alt text.
void CreatePlayHTML(HtmlPage &page, const HtmlLook &look, const HtmlPlay &play, bool withAnchor, bool mail)
{
    playTitle(page, look, play.name, withAnchor ? play.anchor : QString());
    for (const HtmlSequence &sequence : play.sequences) {
        page.line(tableStart(look.width));
        page.line(QStringLiteral("<tr><td>"));
        page.line(QStringLiteral("<DIV style=\"float: left;padding: 0px 8px 5px 0px\">"));
        page.line(QStringLiteral("  <img src=\"%1\" width=260 height=325 border=0%2>")
                      .arg(address(sequence.imageAddress, mail), mail ? QStringLiteral(" alt=\"sketch\"") : QString()));
        page.line(QStringLiteral("</DIV>"));
        if (!look.plain)
            page.line(Font10);
        // Written with part, so the closing font tag continues this line, or in plain mode the
        // sequence text itself does.
        page.part(QStringLiteral("<b>%1)</b> ").arg(sequence.number));
        if (!look.plain)
            page.line(QStringLiteral("</font>"));
        page.line(sequence.textHtml);
        page.line(QStringLiteral("</td></tr>"));
        page.line(QStringLiteral("</table>"));
        // Leaves an empty line between sequence tables.
        page.line(QString());
    }
}

namespace {

// Opens the cell and the entries' font, or h4 in plain mode; contents closes it after the last
// entry.
void contentsStart(HtmlPage &page, const HtmlLook &look)
{
    page.line(tableStart(look.width));
    page.line(QStringLiteral("<tr>"));
    page.line(QStringLiteral("<td width=\"%1\" border=\"0\" bgcolor=\"#FFFFFF\">").arg(look.width));
    page.line(look.plain ? QStringLiteral("<h3>Contents</h3><br><h4>")
                         : QStringLiteral("<font face=arial color=#000000 size=3 style=\"font-size: 14pt\">"
                                          "Contents</font><br>")
                               + Font10);
}

void categoryHeading(HtmlPage &page, const HtmlLook &look, const QString &category)
{
    // The entries' font or heading is closed around the category's own.
    if (look.plain)
        page.line(QStringLiteral("</h4><h3><br>") + escapeHtml(category) + QStringLiteral("</h3><br><h4>"));
    else
        page.line(QStringLiteral("</font>") + Font14 + QStringLiteral("<br>") + escapeHtml(category)
                  + QStringLiteral("</font><br>") + Font10);
}

void contents(HtmlPage &page, const HtmlLook &look, const QList<HtmlPlay> &plays, bool listHeadings,
              bool multiple)
{
    contentsStart(page, look);
    for (qsizetype i = 0; i < plays.size(); ++i) {
        const HtmlPlay &play = plays[i];
        // A heading goes before the first play and wherever the category differs from the previous
        // play's, so the plays must arrive grouped by category. Categories A, A, B give headings
        // before the first and third entries, while A, B, A would name A twice.
        if (listHeadings && (i == 0 || plays[i - 1].category != play.category))
            categoryHeading(page, look, play.category);
        // With multiple pages each entry links to the play's own file; on one page it links to the
        // play's anchor with a leading "#".
        const QString href = multiple ? address(play.pageFile) : u'#' + address(play.anchor);
        page.line(QStringLiteral("<a href=\"") + href + QStringLiteral("\">") + escapeHtml(play.name)
                  + QStringLiteral("</a><br>"));
    }
    page.line(look.plain ? QStringLiteral("</h4>") : QStringLiteral("</font>"));
    // A one-page play list gets an extra break before the first play block.
    page.line(QStringLiteral("</td></tr></table><br>") + (listHeadings && !multiple ? QStringLiteral("<br>") : QString()));
}

} // namespace

void CreateContentsHTML(HtmlPage &page, const HtmlLook &look, const QList<HtmlPlay> &plays, bool listHeadings)
{
    contents(page, look, plays, listHeadings, false);
}

void CreateContentsMultipleHTML(HtmlPage &page, const HtmlLook &look, const QList<HtmlPlay> &plays,
                                bool listHeadings)
{
    contents(page, look, plays, listHeadings, true);
}

// The anchor that every topLink returns to; the exporter reserves the name "top" so no play is
// given it.
void topAnchor(HtmlPage &page)
{
    page.line(QStringLiteral("<a name=\"top\"></a>"));
}

namespace {

// The link is added with part, so the closing font tag lands on the same line; two breaks then
// separate it from the next block.
void smallLink(HtmlPage &page, const HtmlLook &look, const QString &link)
{
    if (!look.plain)
        page.line(Font10);
    page.part(link);
    if (!look.plain)
        page.line(QStringLiteral("</font>"));
    page.line(QStringLiteral("<br><br>"));
}

} // namespace

void topLink(HtmlPage &page, const HtmlLook &look)
{
    smallLink(page, look, QStringLiteral("<a href=\"#top\">Top</a>"));
}

void backLink(HtmlPage &page, const HtmlLook &look, const QString &indexFile, const QString &caption)
{
    smallLink(page, look,
              QStringLiteral("<a href=\"") + address(indexFile) + QStringLiteral("\">") + escapeHtml(caption)
                  + QStringLiteral("</a>"));
}

// Must be the last block, because it closes body and html. newWindow makes the site link open in a
// new window; a non-empty scriptAddress adds a script element after the footer table, with its
// address encoded like any other.
void footer(HtmlPage &page, const HtmlLook &look, bool newWindow, const QString &scriptAddress)
{
    page.line(tableStart(look.width));
    page.line(QStringLiteral("<tr><td>"));
    page.line(QStringLiteral("<div align=right>") + Font9);
    page.line(QStringLiteral("Created with <a href=\"") + siteAddress() + u'"'
              + (newWindow ? QStringLiteral(" target=\"_blank\"") : QString())
              + QStringLiteral(">Quorvane</a></font>"));
    page.line(QStringLiteral("</div>"));
    page.line(QStringLiteral("</td></tr>"));
    page.line(QStringLiteral("</table>"));
    if (!scriptAddress.isEmpty())
        page.line(QStringLiteral("<script type=\"text/javascript\" src=\"") + address(scriptAddress)
                  + QStringLiteral("\"></script>"));
    page.line(QStringLiteral("</body>"));
    page.line(QStringLiteral("</html>"));
}

} // namespace HtmlBlocks
