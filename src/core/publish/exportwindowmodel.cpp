/*
 * Runs the export window of a play, a category or a play list. It loads each tab's choices from
 * the stored settings. On OK it checks the typed fields, asks for a target file and runs the HTML,
 * PDF, GIF or FLASH export. Only when that export succeeds does it write the choices and the
 * target's folder back. Play mode offers all four tabs, while category and play list offer HTML
 * and PDF. Play-list keys carry "qu" and the others "ca", while GIF and FLASH share key endings
 * after their own prefix.
 */
#include "publish/exportwindowmodel.h"

#include "animation/gifanimation.h"
#include "animation/playbar.h"
#include "animation/swfanimation.h"
#include "platform/prompter.h"
#include "print/pdfreport.h"
#include "publish/moviepageexporter.h"
#include "publish/webnames.h"
#include "store/logofile.h"
#include "store/playbook.h"
#include "store/playfolder.h"
#include "store/playlistfile.h"
#include "store/playsnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A setting's switch, respectively number, changed; the rest of it kept.
void setSwitch(DataModule &data, const QString &key, bool on)
{
    // The whole setting is read first, so its text and number are written back unchanged and only
    // the switch changes.
    const ParamValue value = data.getparam(key);
    data.setparam(key, value.text, on, value.number);
}

void setNumber(DataModule &data, const QString &key, int number)
{
    // Same pattern as setSwitch: the text and switch are kept and only the number is replaced.
    const ParamValue value = data.getparam(key);
    data.setparam(key, value.text, value.filled, number);
}

int parsedWidth(const QString &text)
{
    return ExportWindowModel::fixedWidth(text).toInt();
}

QString numberText(int value)
{
    return QString::number(value);
}

// The GIF and FLASH tabs keep the choices they share under the same keys
// after their own prefix: "Gifhtml" and "Swfhtml" ...
QString movieKey(const char *prefix, const char *key)
{
    return QLatin1String(prefix) + QLatin1String(key);
}

void loadMovieChoices(const DataModule &data, const char *prefix, ExportWindowModel::MovieChoices &movie)
{
    // A key's stored switch, and delays held to 1..1000 whatever the file holds; a stored 0
    // becomes 1 and 5000 becomes 1000.
    auto on = [&](const char *key) { return data.getparam(movieKey(prefix, key)).filled; };
    auto delay = [&](const char *key) { return std::clamp(data.getparam(movieKey(prefix, key)).number, 1, 1000); };
    movie.withinPage = on("html");
    movie.header = on("head");
    movie.plain = on("plain");
    // The stored width goes through the same check as a typed one, so 0 becomes 350 and 5000
    // becomes 2000.
    movie.width = ExportWindowModel::fixedWidth(numberText(data.getparam(movieKey(prefix, "width")).number));
    movie.firstDelay = delay("first");
    movie.normalDelay = delay("norma");
    movie.sketchDelay = delay("sketc");
    movie.lastDelay = delay("last");
}

void storeMovieChoices(DataModule &data, const char *prefix, const ExportWindowModel::MovieChoices &movie)
{
    setSwitch(data, movieKey(prefix, "html"), movie.withinPage);
    setSwitch(data, movieKey(prefix, "head"), movie.header);
    setSwitch(data, movieKey(prefix, "plain"), movie.plain);
    // parsedWidth goes through fixedWidth, so a width that is no number is stored as 776.
    setNumber(data, movieKey(prefix, "width"), parsedWidth(movie.width));
    setNumber(data, movieKey(prefix, "first"), movie.firstDelay);
    setNumber(data, movieKey(prefix, "norma"), movie.normalDelay);
    setNumber(data, movieKey(prefix, "sketc"), movie.sketchDelay);
    setNumber(data, movieKey(prefix, "last"), movie.lastDelay);
}

} // namespace

// Tests writability by opening the file. An existing file is opened for appending, which leaves
// its content as it was. A new one is created exclusively, closed and removed again, so the test
// leaves no new file behind.
bool canCreateFile(const QString &path)
{
    QFile file(path);
    if (file.exists())
        return file.open(QIODevice::WriteOnly | QIODevice::Append);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.close();
    file.remove();
    return true;
}

ExportWindowModel::ExportWindowModel(Playbook &book, Mode mode, QString category, QStringList plays,
                                     QString programFolder)
    : book(book), windowMode(mode), category(std::move(category)), plays(std::move(plays)),
      programFolder(std::move(programFolder))
{
    // Both constructors read the stored choices at once, so the tabs show them before anything
    // else is called.
    load();
}

ExportWindowModel::ExportWindowModel(Playbook &book, const PlayList &list, QString programFolder)
    : book(book), windowMode(Mode::PlayList), list(list), programFolder(std::move(programFolder))
{
    load();
}

QString ExportWindowModel::caption() const
{
    switch (windowMode) {
    case Mode::Play: return QStringLiteral("Export Play");
    case Mode::Category: return QStringLiteral("Export Category");
    case Mode::PlayList: break;
    }
    return QStringLiteral("Export Play List");
}

QList<ExportWindowModel::Tab> ExportWindowModel::tabs() const
{
    // Only a single play can be exported as an animation; the other modes have no GIF or FLASH
    // tab.
    if (windowMode == Mode::Play)
        return {Tab::Html, Tab::Pdf, Tab::Gif, Tab::Flash};
    return {Tab::Html, Tab::Pdf};
}

QString ExportWindowModel::tabCaption(Tab tab)
{
    switch (tab) {
    case Tab::Html: return QStringLiteral("HTML");
    case Tab::Pdf: return QStringLiteral("PDF");
    case Tab::Gif: return QStringLiteral("GIF");
    case Tab::Flash: break;
    }
    return QStringLiteral("FLASH");
}

bool ExportWindowModel::tabEnabled(Tab)
{
    // Every tab's export is built.
    return true;
}

QString ExportWindowModel::helpTopic(Tab tab) const
{
    // Each topic is spelled whole, so that a search of the sources finds it.
    switch (tab) {
    case Tab::Html:
        // Help topics differ by mode for HTML and PDF; the movie tabs exist only for a play, so
        // they have one topic each.
        return windowMode == Mode::Play       ? QStringLiteral("exportplayhtml")
               : windowMode == Mode::Category ? QStringLiteral("exportcategoryhtml")
                                              : QStringLiteral("exportlisthtml");
    case Tab::Pdf:
        return windowMode == Mode::Play       ? QStringLiteral("exportplaypdf")
               : windowMode == Mode::Category ? QStringLiteral("exportcategorypdf")
                                              : QStringLiteral("exportplaylistpdf");
    case Tab::Gif: return QStringLiteral("exportplaygif");
    case Tab::Flash: break;
    }
    return QStringLiteral("exportplayflash");
}

bool ExportWindowModel::widthKeyAccepted(QChar key)
{
    if (key == u'\r' || key == u'\n')
        return false;
    // Return and line feed are control characters too, so they are refused before the category
    // test lets the remaining control keys through.
    return key.isDigit() || key == u'.' || key == u'\b' || key.category() == QChar::Other_Control;
}

QString ExportWindowModel::fixedWidth(const QString &text)
{
    bool whole = false;
    // Example: " 500 " gives "500", "100" gives "350", "2500" gives "2000", and "abc" or an empty
    // field gives "776".
    const int value = text.trimmed().toInt(&whole);
    if (!whole)
        return QStringLiteral("776");
    return numberText(std::clamp(value, 350, 2000));
}

QString ExportWindowModel::fixedTimes(const QString &text)
{
    bool whole = false;
    // The text is read as a 64-bit number so that a long entry still parses and is capped: "99999"
    // gives "32767", while "0", "-3" or text gives "1".
    const qlonglong value = text.trimmed().toLongLong(&whole);
    if (!whole || value < 1)
        return QStringLiteral("1");
    return numberText(int(std::min<qlonglong>(value, 32767)));
}

void ExportWindowModel::fixTyped(MovieChoices &movie)
{
    movie.width = fixedWidth(movie.width);
    movie.times = fixedTimes(movie.times);
}

QImage ExportWindowModel::playBarPreview() const
{
    // Without buttons the preview is a plain silver strip of the play bar's size.
    if (flash.buttons)
        return paint_play_bar(flash.buttonColor).bar;
    QImage silver(PlayBarPictures::BarWidth, PlayBarPictures::BarHeight, QImage::Format_RGB32);
    silver.fill(toQRgb(Silver));
    return silver;
}

QStringList ExportWindowModel::colorList() const
{
    QStringList colors;
    book.data.getcolorlist(colors, 2);
    return colors;
}

void ExportWindowModel::load()
{
    const DataModule &data = book.data;
    auto on = [&data](const char *key) { return data.getparam(QLatin1String(key)).filled; };
    auto number = [&data](const char *key) { return data.getparam(QLatin1String(key)).number; };
    // The list window has no movie tabs, so only its HTML and PDF choices are loaded.
    if (windowMode == Mode::PlayList) {
        html = {on("Htmquone"), on("Htmqucon"), on("Htmquhea"), on("Htmqupla"), fixedWidth(numberText(number("Htmquwid")))};
        pdf = {on("Pdfqucon"), on("Pdfquhea"), on("Pdfqucap"), on("Pdfqupag"),
               on("Pdfqupla"), on("Pdfquinc"), std::clamp(number("Pdfquimg"), 1, 100)};
        return;
    }
    html = {on("Htmcaone"), on("Htmcacon"), on("Htmcahea"), on("Htmcapla"), fixedWidth(numberText(number("Htmcawid")))};
    // Outside the play list the third PDF choice, which the list reads from "Pdfqucap", is fixed
    // on and is never stored.
    pdf = {on("Pdfcacon"), on("Pdfcahea"), true, on("Pdfcapag"), on("Pdfcapla"), on("Pdfcainc"),
           std::clamp(number("Pdfcaimg"), 1, 100)};
    loadMovieChoices(data, "Gif", gif);
    gif.transparent = on("Giftrans");
    gif.loop = on("Gifloop");
    // "Gifloop" holds both the loop switch and the repeat count; a stored count below 1 shows as
    // "1".
    gif.times = fixedTimes(numberText(number("Gifloop")));
    loadMovieChoices(data, "Swf", flash);
    flash.buttons = on("Swfbutto");
    // Only the low 24 bits of the stored number are kept as the button colour.
    flash.buttonColor = number("Swfbutto") & 0xffffff;
}

void ExportWindowModel::store(Tab tab)
{
    DataModule &data = book.data;
    const auto box = [&data](const char *key, bool ticked) { setSwitch(data, key, ticked); };
    const auto number = [&data](const char *key, int value) { setNumber(data, key, value); };
    if (tab == Tab::Pdf) {
        storePdfChoices(data);
    } else if (tab == Tab::Html) {
        const bool listWindow = windowMode == Mode::PlayList;
        box(listWindow ? "Htmquone" : "Htmcaone", html.onePage);
        box(listWindow ? "Htmqucon" : "Htmcacon", html.contents);
        box(listWindow ? "Htmquhea" : "Htmcahea", html.header);
        box(listWindow ? "Htmqupla" : "Htmcapla", html.plain);
        number(listWindow ? "Htmquwid" : "Htmcawid", parsedWidth(html.width));
    } else if (tab == Tab::Gif) {
        storeMovieChoices(data, "Gif", gif);
        box("Giftrans", gif.transparent);
        // The same single key takes the loop switch and the count, with the count checked again
        // before it is written.
        data.setparam(QStringLiteral("Gifloop"), data.getparam(QStringLiteral("Gifloop")).text, gif.loop,
                      fixedTimes(gif.times).toInt());
    } else if (tab == Tab::Flash) {
        storeMovieChoices(data, "Swf", flash);
        data.setparam(QStringLiteral("Swfbutto"), data.getparam(QStringLiteral("Swfbutto")).text, flash.buttons,
                      flash.buttonColor);
    }
    // The target's folder is stored under the tab's folder key, so the next save dialog opens
    // there. target must already hold this export's path, which ok sets before calling store.
    const QString key = folderKey(tab);
    data.setparam(key, QFileInfo(target).absolutePath(), data.getparam(key).filled, data.getparam(key).number);
}

// The PDF tab's choices under the keys of its window.
void ExportWindowModel::storePdfChoices(DataModule &data) const
{
    const bool listWindow = windowMode == Mode::PlayList;
    const auto box = [&data](const char *key, bool ticked) { setSwitch(data, key, ticked); };
    box(listWindow ? "Pdfqucon" : "Pdfcacon", pdf.contentsPage);
    box(listWindow ? "Pdfquhea" : "Pdfcahea", pdf.header);
    // Only the list window stores the category-page choice, matching load, where the other windows
    // fix it on.
    if (listWindow)
        box("Pdfqucap", pdf.categoryOnNewPage);
    box(listWindow ? "Pdfqupag" : "Pdfcapag", pdf.playOnNewPage);
    box(listWindow ? "Pdfqupla" : "Pdfcapla", pdf.plain);
    box(listWindow ? "Pdfquinc" : "Pdfcainc", pdf.includeFonts);
    // The image quality is held to 1..100 on writing, as it is on reading.
    setNumber(data, listWindow ? "Pdfquimg" : "Pdfcaimg", std::clamp(pdf.imageQuality, 1, 100));
}

QString ExportWindowModel::folderKey(Tab tab) const
{
    // The play list has no movie tabs, so every tab but PDF uses the HTML folder key.
    if (windowMode == Mode::PlayList)
        return tab == Tab::Pdf ? QStringLiteral("Expqupdf") : QStringLiteral("Expquhtm");
    switch (tab) {
    case Tab::Html: return QStringLiteral("Expcahtm");
    case Tab::Pdf: return QStringLiteral("Expcapdf");
    case Tab::Gif: return QStringLiteral("Expcagif");
    case Tab::Flash: break;
    }
    return QStringLiteral("Expcaswf");
}

SaveFileDialog::Request ExportWindowModel::saveRequest(Tab tab) const
{
    SaveFileDialog::Request request;
    const QString folder = book.data.getparam(folderKey(tab)).text;
    // A stored folder that is empty or no longer a directory falls back to the documents folder.
    request.folder = !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : book.folders.documents;
    QString extension = QStringLiteral("html");
    request.filter = QStringLiteral("HTML files (*.html)");
    // A movie placed within a page is saved as HTML; only a bare movie gets its own extension and
    // filter.
    if (tab == Tab::Gif && !gif.withinPage) {
        extension = QStringLiteral("gif");
        request.filter = QStringLiteral("Animated gif (*.gif)");
    } else if (tab == Tab::Flash && !flash.withinPage) {
        extension = QStringLiteral("swf");
        request.filter = QStringLiteral("Macromedia flash (*.swf)");
    } else if (tab == Tab::Pdf) {
        extension = QStringLiteral("pdf");
        request.filter = QStringLiteral("PDF files (*.pdf)");
    }
    request.defaultSuffix = extension;
    QString name;
    switch (windowMode) {
    case Mode::Play: name = plays.value(0); break;
    case Mode::Category: name = category; break;
    case Mode::PlayList: name = list.title(); break;
    }
    // A PDF keeps the spaces of its name ("attack plays.pdf").
    request.fileName = tab == Tab::Pdf ? proposedPdfName(name) : HtmlExporter::proposedFileName(name, extension);
    return request;
}

ExportWindowModel::Target ExportWindowModel::chooseTarget(Tab tab, SaveFileDialog &dialog)
{
    Prompter &prompter = book.prompter;
    SaveFileDialog::Request request = saveRequest(tab);
    // Repeats until a writable file is chosen, the dialog is cancelled or overwriting is declined.
    for (;;) {
        const QString chosen = dialog.chooseSaveFile(request);
        // An empty choice means the dialog was cancelled, and the window closes.
        if (chosen.isEmpty())
            return {};
        const QFileInfo file(chosen);
        // The dialog reopens at the last choice when the loop repeats.
        request.folder = file.absolutePath();
        request.fileName = file.fileName();
        if (file.exists()
            && !prompter.confirm(QStringLiteral("OK to overwrite ") + file.fileName() + QStringLiteral("?")))
            return {QString(), true};
        // A file that is writable ends the loop with its absolute path.
        if (canCreateFile(file.absoluteFilePath()))
            return {file.absoluteFilePath(), false};
        const QString documents = book.folders.documents;
        // The list window leaves out the line about a file in use.
        const QString inUse =
            windowMode == Mode::PlayList ? QString() : QStringLiteral("Or the file is in use by another process\n\n");
        if (!documents.isEmpty()) {
            // On Yes the dialog reopens in the documents folder with the same file name; on No it
            // reopens at the refused place.
            if (prompter.ask(Prompter::Kind::Warning,
                             chosen + QStringLiteral("\nYou do not have permission to save in this directory.\n"
                                                     "See the administrator to obtain permission\n\n")
                                 + inUse + QStringLiteral("Would you like to save in the My Documents folder instead?"),
                             Prompter::Yes | Prompter::No)
                == Prompter::Yes) {
                request.folder = documents;
                request.fileName = QDir(documents).filePath(file.fileName());
            }
        } else {
            // With no documents folder the message only informs the user; its answer is not used,
            // and the dialog opens again at the same place.
            prompter.ask(Prompter::Kind::Warning,
                         chosen + QStringLiteral("\nYou do not have permission to save in this directory.\n")
                             + (windowMode == Mode::PlayList ? QString()
                                                             : QStringLiteral("Or the file is in use by another process\n"))
                             + QStringLiteral("Please change to another folder or see the administrator to obtain "
                                              "permission"),
                         Prompter::Yes | Prompter::No);
        }
    }
}

HtmlExportSettings ExportWindowModel::htmlSettings() const
{
    HtmlExportSettings settings;
    switch (windowMode) {
    case Mode::Play: settings.kind = HtmlExportSettings::Kind::Play; break;
    case Mode::Category: settings.kind = HtmlExportSettings::Kind::Category; break;
    case Mode::PlayList: settings.kind = HtmlExportSettings::Kind::PlayList; break;
    }
    settings.title = windowMode == Mode::PlayList ? list.title() : category;
    // A single play is always one page, and a contents list is asked for only on a one-page
    // export.
    settings.onePage = html.onePage || windowMode == Mode::Play;
    settings.look = {parsedWidth(html.width), html.header, html.plain, html.contents && settings.onePage};
    settings.png = book.data.getparam(QStringLiteral("Htmlpng")).filled;
    settings.smoothing = book.data.getparam(QStringLiteral("Antiexp2")).number;
    // The logo is looked up from the program folder held by the book's folders.
    settings.logoFile = findLogoFile(book.data, book.folders.program);
    settings.programFolder = programFolder;
    settings.settings = book.tables.params;
    return settings;
}

QList<HtmlExportPlay> ExportWindowModel::htmlPlays() const
{
    QList<PlayListEntry> entries;
    if (windowMode == Mode::PlayList)
        entries = list.entries();
    else
        for (const QString &name : plays)
            entries.append({category, name});
    // Plays are looked up in the play index by category and name; value(i) yields a default entry
    // when fewer plays come back than were asked for.
    const QList<BackupPlay> found =
        PlayListExporter::playsFor(entries, book.tables.plays, PlayFolder(book.folders.data));
    QList<HtmlExportPlay> result;
    for (qsizetype i = 0; i < entries.size(); ++i)
        result.append({entries[i].category, entries[i].name, found.value(i).path, nullptr});
    return result;
}

ExportError ExportWindowModel::run(Tab tab, const QString &path, ExportProgress &progress)
{
    if (tab == Tab::Html) {
        HtmlExporter exporter(htmlSettings(), htmlPlays());
        const ExportError error = exporter.exportTo(path, progress);
        // A smoothing level that failed is not tried again.
        const int asked = book.data.getparam(QStringLiteral("Antiexp2")).number;
        // This happens only when smoothing was asked for and the export was not cancelled. The
        // switch then records whether smoothing worked, and the number records the level reached.
        if (error.kind != ExportError::Kind::Cancelled && asked > 0)
            book.data.setparam(QStringLiteral("Antiexp2"), book.data.getparam(QStringLiteral("Antiexp2")).text,
                               exporter.smoothingWorked(), exporter.smoothingReached());
        return error;
    }
    if (tab == Tab::Gif || tab == Tab::Flash) {
        const QList<HtmlExportPlay> play = htmlPlays();
        PlaySnapshot snapshot;
        snapshot.useSettings(book.tables.params);
        // GIF and FLASH export the first of the plays; a play that fails to load ends the run with
        // the loader's message.
        if (const PlaySnapshot::Loaded loaded = snapshot.load(play.value(0).path); !loaded.ok())
            return {ExportError::Kind::Failed, loaded.message};
        const MovieChoices &choices = tab == Tab::Gif ? gif : flash;
        MoviePageSettings page;
        page.withinPage = choices.withinPage;
        page.look = {parsedWidth(choices.width), choices.header, choices.plain, false};
        page.png = book.data.getparam(QStringLiteral("Htmlpng")).filled;
        page.logoFile = findLogoFile(book.data, book.folders.program);
        // Both movie kinds share the page exporter, which writes the page or the bare movie to the
        // chosen path.
        const auto exportPage = [&](Exporter &movie) {
            return MoviePageExporter(category, plays.value(0), snapshot, page, movie).exportTo(path, progress);
        };
        if (tab == Tab::Gif) {
            GifAnimationSettings settings;
            settings.transparent = gif.transparent;
            // Looping forever is passed as 0 loops; otherwise the checked repeat count is passed.
            settings.loops = gif.loop ? 0 : fixedTimes(gif.times).toInt();
            settings.delays = gif.delays();
            settings.programFolder = programFolder;
            GifAnimationExporter movie(snapshot, settings);
            return exportPage(movie);
        }
        // Only the FLASH page is given the movie format and button choice; the GIF page keeps its
        // defaults.
        page.movie = {PageMovie::Format::Flash, flash.buttons};
        SwfAnimationSettings settings;
        settings.delays = flash.delays();
        settings.buttons = flash.buttons;
        settings.barColor = flash.buttonColor;
        settings.smoothing = flash.smoothing;
        settings.programFolder = programFolder;
        SwfAnimationExporter movie(snapshot, settings);
        return exportPage(movie);
    }
    // The report reads the tab's choices from the settings: a copy of
    // them with this run's choices, so that only a PDF written stores them.
    Tables choices;
    // Copying the parameters leaves the book's settings untouched until ok stores them after a PDF
    // is written.
    choices.params = book.tables.params;
    DataModule settings(choices);
    storePdfChoices(settings);
    PdfExportRequest request;
    request.dataFolder = book.folders.data;
    request.index = &book.tables.plays;
    request.settings = &settings;
    request.programFolder = programFolder;
    request.logoFile = findLogoFile(book.data, programFolder);
    request.file = path;
    // A play list sends its entries and title; a category sends its name, and a single play adds
    // the first play's name.
    if (windowMode == Mode::PlayList) {
        request.playList = true;
        request.list = list.entries();
        request.listTitle = list.title();
    } else {
        request.category = category;
        if (windowMode == Mode::Play)
            request.play = plays.value(0);
    }
    return exportPdf(request, progress);
}

ExportWindowModel::Outcome ExportWindowModel::ok(Tab tab, SaveFileDialog &dialog, ExportProgress &progress)
{
    // A tab the current mode does not offer does nothing and leaves the window open.
    if (!tabs().contains(tab))
        return Outcome::Stay;
    // Typed values are checked first, so the fields, the run and the stored choices all use
    // checked numbers.
    html.width = fixedWidth(html.width);
    fixTyped(gif);
    fixTyped(flash);
    const Target chosen = chooseTarget(tab, dialog);
    if (chosen.path.isEmpty())
        return chosen.stay ? Outcome::Stay : Outcome::Closed;
    const QString &path = chosen.path;
    const ExportError error = run(tab, path, progress);
    if (error.kind == ExportError::Kind::Cancelled)
        return Outcome::Cancelled;
    // A failure is reported and the window stays open, with no choices stored.
    if (error.failed()) {
        book.prompter.error(error.message);
        return Outcome::Stay;
    }
    // target is set before store, which takes its folder from it.
    target = path;
    store(tab);
    return Outcome::Written;
}
