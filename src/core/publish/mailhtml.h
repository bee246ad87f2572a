#pragma once

#include "animation/gifanimation.h"
#include "publish/htmlblocks.h"
#include "store/exporter.h"

#include <QString>

struct PlaySnapshot;

// What the mail asks of its HTML body (CreateHTML).
struct MailHtmlRequest {
    QString file;          // the page written
    bool forMail = true;   // with the message text and the footer link
    QString message;       // the mail's message, rich or plain text
    QString imageFolder;   // where the pictures go; created when missing
    QString imageBase;     // sketches are imageBase + n + extension
    QString format = QStringLiteral("png"); // "png", "jpg", or "gif" for the animated GIF
    QString stillFormat = QStringLiteral("png"); // of the logo and rule when format is "gif"
    HtmlLook look;         // "Htmcahea", "Htmcapla", "Htmcawid" (the GIF keys for "gif")
    QString logoFile;
    int smoothing = 0;     // "Antiexp2"
    GifAnimationSettings movie; // for "gif"; it loops for ever
};

// The content id and file name of a mail's sketch n.
QString mailImageName(const QString &imageBase, int n, const QString &format);

// CreateHTML: the play as the HTML body of a mail, its pictures addressed
// by content id ("cid:" + file name) and saved in the image folder under
// those names. With the format "gif" the page shows the play's animated GIF
// (CreateFlashHTML); a movie that cannot be made stops it with its error.
// smoothingReached: the level the sketches were drawn at.
ExportError CreateHTML(const MailHtmlRequest &request, const QString &category, const QString &name,
                       const PlaySnapshot &play, ExportProgress &progress, int *smoothingReached = nullptr);
