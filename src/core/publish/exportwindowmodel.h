#pragma once

#include "model/color.h"
#include "animation/exportframes.h"
#include "platform/savefiledialog.h"
#include "publish/htmlexporter.h"
#include "store/exporter.h"
#include "store/playlist.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class DataModule;
struct Playbook;

// The export windows without their widgets: the play or category window
// (tabs "HTML", "PDF", "GIF", "FLASH") and the play-list window ("HTML",
// "PDF"). The values of their controls, loaded from and stored in the
// settings; the fixes applied to typed numbers; and "OK": the save dialog
// with the overwrite question and the permission loop, then the export.
// Messages go through the playbook's prompter.
class ExportWindowModel {
public:
    enum class Mode { Play, Category, PlayList };
    enum class Tab { Html, Pdf, Gif, Flash };

    // Play and Category: the category shown and its plays in the play
    // selector's order (play: the current play alone). PlayList: the list.
    ExportWindowModel(Playbook &book, Mode mode, QString category, QStringList plays,
                      QString programFolder = {});
    ExportWindowModel(Playbook &book, const PlayList &list, QString programFolder = {});

    Mode mode() const { return windowMode; }
    QString caption() const;
    QList<Tab> tabs() const;
    static QString tabCaption(Tab tab);
    // The tabs whose export works here; the others are shown greyed.
    static bool tabEnabled(Tab tab);
    QString helpTopic(Tab tab) const;
    // "One page", "Show contents", "Start each play on a new page" and
    // "Show contents page" are shown for a category and the list only.
    bool categoryBoxesShown() const { return windowMode != Mode::Play; }

    struct HtmlChoices {
        bool onePage = true;
        bool contents = true;
        bool header = true;
        bool plain = false;
        QString width = QStringLiteral("776");
    };
    struct PdfChoices {
        bool contentsPage = true;
        bool header = true;
        bool categoryOnNewPage = true; // the list only
        bool playOnNewPage = false;
        bool plain = false;
        bool includeFonts = false;
        int imageQuality = 100;
    };
    struct MovieChoices {
        bool withinPage = true;
        bool header = true;
        bool plain = false;
        QString width = QStringLiteral("776");
        bool transparent = true;   // GIF
        bool loop = true;          // GIF: else played `times` times
        QString times = QStringLiteral("1");
        bool buttons = true;       // FLASH: "Show buttons"
        int buttonColor = rgb(24, 173, 247); // FLASH: the play bar's colour
        bool smoothing = false;    // FLASH: "Try using anti-alias", never stored
        int firstDelay = 500;
        int normalDelay = 10;
        int sketchDelay = 300;
        int lastDelay = 500;

        FrameDelays delays() const { return {firstDelay, normalDelay, sketchDelay, lastDelay}; }
    };
    HtmlChoices html;
    PdfChoices pdf;
    MovieChoices gif;
    MovieChoices flash;

    // Width fields take digits, ".", backspace and control keys other than
    // Enter; anything else is swallowed with a beep.
    static bool widthKeyAccepted(QChar key);
    // Leaving a width field: not a whole number "776", below 350 "350",
    // above 2000 "2000".
    static QString fixedWidth(const QString &text);
    // Leaving the GIF repeat count: "1" when not a number or below 1,
    // "32767" above.
    static QString fixedTimes(const QString &text);

    // Leaving the GIF or FLASH tab's width or repeat count.
    static void fixTyped(MovieChoices &movie);

    // The FLASH tab's preview of the play bar (GetPlayBar): the bar in its
    // colour while "Show buttons" is ticked, else silver.
    QImage playBarPreview() const;
    // The custom colours the colour dialog offers for the bar.
    QStringList colorList() const;

    // What the save dialog is shown with first for the tab.
    SaveFileDialog::Request saveRequest(Tab tab) const;

    enum class Outcome {
        Written,   // the window closes
        Closed,    // the save dialog was cancelled: the window closes
        Stay,      // overwrite declined, or the export failed (reported)
        Cancelled, // the user stopped the export
    };
    // "OK" on the tab. The window disables its controls meanwhile.
    Outcome ok(Tab tab, SaveFileDialog &dialog, ExportProgress &progress);

    // After a successful export: the page (or movie) chosen.
    QString writtenPath() const { return target; }

    // The settings of an HTML export of this window's plays into the tab's
    // page, as OK runs it.
    HtmlExportSettings htmlSettings() const;
    QList<HtmlExportPlay> htmlPlays() const;

private:
    void load();
    void store(Tab tab);
    void storePdfChoices(DataModule &data) const;
    QString folderKey(Tab tab) const;
    // The file chosen, once it can be written and may be replaced; empty
    // path: the dialog was cancelled, or with stay the overwrite declined.
    struct Target {
        QString path;
        bool stay = false;
    };
    Target chooseTarget(Tab tab, SaveFileDialog &dialog);
    ExportError run(Tab tab, const QString &path, ExportProgress &progress);

    Playbook &book;
    Mode windowMode;
    QString category;
    QStringList plays;
    PlayList list;
    QString programFolder;
    QString target;
};

// The test a chosen file passes before anything is written: it can be
// created (an existing file is opened for writing without changing it).
bool canCreateFile(const QString &path);
