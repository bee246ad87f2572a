/*
 * Loads and stores the print window choices as parameters of the data module and turns them into
 * the settings of one report run, with two helpers for the column field and RTF font sizes. The
 * play window and the list window keep the same choices under separate parameter names, chosen by
 * scope. read builds choices from the stored parameters and write stores them back under the names
 * of their scope. report derives ReportSettings from them and drops the choices that do not apply
 * to the scope.
 */
#include "print/printchoices.h"

#include "store/datamodule.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Parameter names for each choice; PlayKeys and ListKeys list them in the same order.
struct Keys {
    const char *preview, *listOnly, *header, *contents, *categoryNewPage, *playNewPage, *newspaper, *columns,
        *noText, *hidePlayName, *imageQuality;
};
constexpr Keys PlayKeys{"Prprevie", "Prlstonl", "Prshwhea", "Prconten", "Prcatnep", "Prplanep",
                        "Prnewspa", "Prcolpri", "Prnotext", "prhidepl", "primgqua"};
constexpr Keys ListKeys{"Pqprevie", "Pqlstonl", "Pqshwhea", "Pqconten", "Pqcatnep", "Pqplanep",
                        "Pqnewspa", "Pqcolpri", "Pqnotext", "pqhidepl", "pqimgqua"};

// A choice is on when its parameter is filled; the parameter's text and number are not read.
bool flag(const DataModule &data, const char *key)
{
    return data.getparam(QLatin1String(key)).filled;
}

// A choice is stored as the filled state, with empty text and number 0.
void setFlag(DataModule &data, const char *key, bool on)
{
    data.setparam(QLatin1String(key), QString(), on, 0);
}

} // namespace

PrintChoices PrintChoices::read(const DataModule &data, bool list, int maxColumns)
{
    const Keys &keys = list ? ListKeys : PlayKeys;
    PrintChoices choices;
    choices.scope = list ? Scope::List : Scope::Play;
    choices.preview = flag(data, keys.preview);
    // List only and category new page belong to the list window, so in play scope they read as off
    // whatever is stored.
    choices.listOnly = list && flag(data, keys.listOnly);
    choices.header = flag(data, keys.header);
    choices.contents = flag(data, keys.contents);
    choices.categoryNewPage = list && flag(data, keys.categoryNewPage);
    choices.playNewPage = flag(data, keys.playNewPage);
    choices.newspaper = flag(data, keys.newspaper);
    // One parameter holds two choices: filled turns the column layouts on, and its number is the
    // column count, clamped so that a stored 0 becomes 1.
    const ParamValue columns = data.getparam(QLatin1String(keys.columns));
    choices.columns = columns.filled;
    choices.columnCount = clampColumns(columns.number, maxColumns);
    choices.noText = flag(data, keys.noText);
    choices.hidePlayName = flag(data, keys.hidePlayName);
    const ParamValue quality = data.getparam(QLatin1String(keys.imageQuality));
    // A quality never stored is the default 2.
    choices.imageQuality = quality.number >= 1 && quality.number <= 4 ? quality.number : 2;
    if (!list)
        choices.headingText = data.getparam(QStringLiteral("Headtext")).text;
    return choices;
}

void PrintChoices::write(DataModule &data) const
{
    const bool list = scope == Scope::List;
    const Keys &keys = list ? ListKeys : PlayKeys;
    setFlag(data, keys.preview, preview);
    setFlag(data, keys.listOnly, listOnly);
    setFlag(data, keys.header, header);
    setFlag(data, keys.contents, contents);
    setFlag(data, keys.categoryNewPage, categoryNewPage);
    setFlag(data, keys.playNewPage, playNewPage);
    setFlag(data, keys.newspaper, newspaper);
    // The count is written as at least 1 beside the on/off state of the columns.
    data.setparam(QLatin1String(keys.columns), QString(), columns, std::max(1, columnCount));
    setFlag(data, keys.noText, noText);
    setFlag(data, keys.hidePlayName, hidePlayName);
    data.setparam(QLatin1String(keys.imageQuality), QString(), true, imageQuality);
    // The list's heading is its title, never stored.
    if (!list)
        data.setparam(QStringLiteral("HeadText"), headingText.trimmed().left(MaxHeading), true, 0);
}

ReportSettings PrintChoices::report(const QString &category) const
{
    ReportSettings settings;
    settings.kind = scope == Scope::List ? ReportSettings::Kind::ListPrint : ReportSettings::Kind::Print;
    // Rows whenever columns are off; the newspaper choice counts only with columns on.
    settings.layout = !columns ? ReportSettings::Layout::Rows
                      : newspaper ? ReportSettings::Layout::Newspaper
                                  : ReportSettings::Layout::Columns;
    settings.columns = std::max(1, columnCount);
    settings.listOnly = scope == Scope::List && listOnly;
    // A list-only report prints no contents page even when contents was chosen.
    settings.contents = contents && !settings.listOnly;
    settings.header = header;
    settings.categoryNewPage = scope == Scope::List && categoryNewPage;
    // One play has no other play to start a page for.
    settings.playNewPage = playNewPage && scope != Scope::Play;
    settings.noText = noText;
    settings.hidePlayName = hidePlayName;
    // The preview of rows draws sketches at zoom 1.
    settings.zoom = preview && !columns ? 0 : std::clamp(imageQuality, 1, 4);
    settings.headingText = headingText.trimmed();
    settings.category = category;
    return settings;
}

// Text that is no number, empty text included, falls back to 2 columns, still clamped, so a
// maximum of 1 gives 1.
int columnFieldValue(const QString &text, int maximum)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    if (!number)
        return clampColumns(2, maximum);
    return clampColumns(value, maximum);
}

// Scales each \fsN size (N in half-points) by fontSize/10 in whole points and copies all other
// text unchanged. Example: \fs24 is 12 points; with fontSize 12 that gives 14.4, rounded to 14,
// written as 2*14+2 = \fs30.
QString ResizeFont(const QString &rtf, int fontSize)
{
    static const QRegularExpression size(QStringLiteral("\\\\fs(\\d+)"));
    QString out;
    qsizetype from = 0;
    auto it = size.globalMatch(rtf);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(rtf).mid(from, match.capturedStart() - from);
        const int points = match.captured(1).toInt() / 2;
        // \fs0 and \fs1 give 0 points after the integer halving and are copied as they stand.
        if (points == 0) {
            out += match.captured();
        } else {
            const double scaled = fontSize / 10.0 * points;
            const int rounded = int(std::nearbyint(scaled)); // halves to the even neighbour
            out += QStringLiteral("\\fs") + QString::number(2 * rounded + 2);
        }
        from = match.capturedEnd();
    }
    out += QStringView(rtf).mid(from);
    return out;
}
