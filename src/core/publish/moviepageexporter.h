#pragma once

#include "animation/gifanimation.h"
#include "publish/htmlblocks.h"
#include "store/exporter.h"

#include <QString>
#include <QStringList>

struct PlaySnapshot;

// The choices of the export window's GIF tab.
struct GifPageSettings {
    bool withinPage = true; // "Within html page": else the chosen file is the movie alone
    HtmlLook look;          // "Show header", "Use plain text", "Page width"
    bool png = true;        // format of the logo and the rule
    QString logoFile;
    GifAnimationSettings movie;
};

// A play's animated GIF, alone or on a page with the play's sequence
// texts beside it (CatExportGif). The movie is made first: when it cannot
// be made, nothing is written and the failure is returned.
class GifPageExporter {
public:
    GifPageExporter(QString category, QString name, const PlaySnapshot &play, GifPageSettings settings);

    ExportError exportTo(const QString &path, ExportProgress &progress);

    // The page itself. movieAddress: the movie relative to the page; texts:
    // the HTML of each sequence written.
    static QString pageHtml(const QString &category, const QString &name, const QStringList &texts,
                            const HtmlLook &look, const HtmlHeaderImages &header, const QString &movieAddress);

    const QStringList &written() const { return files; }

private:
    QString category;
    QString name;
    const PlaySnapshot &play;
    GifPageSettings settings;
    QStringList files;
};

// The body of a GIF page after the header and title: the movie floating
// left of the sequence texts. imageLine is the whole line of the movie.
void gifPageBody(HtmlPage &page, const HtmlLook &look, const QString &imageLine, const QStringList &texts);

// The sequence texts of the sequences a page shows (those not marked for
// animation only), as HTML.
QStringList writtenSequenceTexts(const PlaySnapshot &play, bool plain, bool removeEnter);
