#pragma once

#include "publish/htmlblocks.h"
#include "store/exporter.h"

#include <QString>
#include <QStringList>

struct PlaySnapshot;

// The movie a page shows and how: an animated GIF as a picture, or a Flash
// movie through the player plug-in (30 pixels higher with its play bar).
struct PageMovie {
    enum class Format { Gif, Flash };
    Format format = Format::Gif;
    bool playBar = false;

    int width() const { return 289; }
    int height() const { return playBar ? 391 : 361; }
    QString extension() const;
    // The movie's file in the image folder: the play's web name.
    QString fileName(const QString &play) const;
};

// The choices of the export window's GIF or FLASH tab that shape the page.
struct MoviePageSettings {
    bool withinPage = true; // "Within html page": else the chosen file is the movie alone
    HtmlLook look;          // "Show header", "Use plain text", "Page width"
    bool png = true;        // format of the logo and the rule
    QString logoFile;
    PageMovie movie;
};

// A play's movie, alone or on a page with the play's sequence texts beside
// it (CatExportGif, CatExportSWF). The movie is written by the exporter
// handed in, first: when it cannot be made, nothing is written and the
// failure is returned; when the page cannot be written, the movie goes too.
class MoviePageExporter {
public:
    MoviePageExporter(QString category, QString name, const PlaySnapshot &play, MoviePageSettings settings,
                      Exporter &movie);

    ExportError exportTo(const QString &path, ExportProgress &progress);

    // The page itself. folderAddress: the image folder relative to the page,
    // empty or ending in "/"; texts: the HTML of each sequence written.
    static QString pageHtml(const QString &category, const QString &name, const QStringList &texts,
                            const HtmlLook &look, const HtmlHeaderImages &header, const PageMovie &movie,
                            const QString &folderAddress);

    // The script a Flash page loads from its image folder: it rewrites every
    // <object> of the page, so that Internet Explorer starts the movie
    // without a click on it first.
    static QString flashScriptName();
    static QByteArray flashScript();

    const QStringList &written() const { return files; }

private:
    QString category;
    QString name;
    const PlaySnapshot &play;
    MoviePageSettings settings;
    Exporter &movie;
    QStringList files;
};

// The body of a movie page after the header and title: the movie floating
// left of the sequence texts. movieLines show the movie.
void moviePageBody(HtmlPage &page, const HtmlLook &look, const QStringList &movieLines, const QStringList &texts);

// The sequence texts of the sequences a page shows (those not marked for
// animation only), as HTML.
QStringList writtenSequenceTexts(const PlaySnapshot &play, bool plain, bool removeEnter);
