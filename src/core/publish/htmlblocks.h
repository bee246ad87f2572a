#pragma once

#include <QList>
#include <QSize>
#include <QString>

// The pieces every exported page is made of. Data texts (names, titles)
// are handed in as the playbook holds them and escaped here; addresses are
// handed in as relative paths and percent-encoded here. Sequence texts come
// as HTML fragments already.
class HtmlPage {
public:
    // One line of the page.
    void line(const QString &text);
    // Text that the next line continues.
    void part(const QString &text);
    const QString &text() const { return html; }

private:
    QString html;
};

// What a page looks like: the boxes and the width of an export tab.
struct HtmlLook {
    int width = 776;
    bool header = true;
    bool plain = false;
    bool contents = true;
};

// The header's logo and rule as they were saved beside the page.
struct HtmlHeaderImages {
    QString logoAddress; // empty: no logo
    QSize logoSize;
    QString ruleAddress;
    bool cid = false; // addresses are content ids of a mail, not paths
};

// One sequence of a play block: its sketch and its text.
struct HtmlSequence {
    int number = 0;          // counted over the sequences written
    QString imageAddress;    // relative path, or the content id of a mail
    QString textHtml;        // the sequence text as HTML
};

// One play as it appears on a page.
struct HtmlPlay {
    QString category;
    QString name;
    QString anchor;   // within a one-page export
    QString pageFile; // its own page in a multiple-page export
    QList<HtmlSequence> sequences;
};

namespace HtmlBlocks {

// Address text for an href or src: a content id stays as it is, a path is
// percent-encoded.
QString address(const QString &path, bool cid = false);

// doctype, html, head with the character set, title, body. mailTitle: the
// mail's "Zozod Ezuv : " form.
void pageHead(HtmlPage &page, const QString &title, bool mailTitle = false);
// HtmlHeader: logo, heading at the right, black rule.
void HtmlHeader(HtmlPage &page, const HtmlLook &look, const QString &heading, const HtmlHeaderImages &images);
// The title table of a play: its name, with its anchor when given.
void playTitle(HtmlPage &page, const HtmlLook &look, const QString &name, const QString &anchor);
// CreatePlayHTML: the title table and a table per sequence. mail: the
// sketch carries alt="sketch".
void CreatePlayHTML(HtmlPage &page, const HtmlLook &look, const HtmlPlay &play, bool withAnchor, bool mail = false);
// CreateContentsHTML: links to the anchors of one page; listHeadings puts a
// category heading before every change of category (the play list).
void CreateContentsHTML(HtmlPage &page, const HtmlLook &look, const QList<HtmlPlay> &plays, bool listHeadings);
// CreateContentsMultipleHTML: links to the pages of the plays.
void CreateContentsMultipleHTML(HtmlPage &page, const HtmlLook &look, const QList<HtmlPlay> &plays,
                                bool listHeadings);
void topAnchor(HtmlPage &page);
void topLink(HtmlPage &page, const HtmlLook &look);
// "Category Index" or the list's "... index" back to the index page.
void backLink(HtmlPage &page, const HtmlLook &look, const QString &indexFile, const QString &caption);
// The footer with the link to the program's web site; ends the page.
// scriptAddress: a script the page runs once it is loaded (empty: none).
void footer(HtmlPage &page, const HtmlLook &look, bool newWindow = true, const QString &scriptAddress = {});

// The web site the footer names.
QString siteAddress();

} // namespace HtmlBlocks
