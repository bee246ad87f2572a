/*
 * Keeps the play index rows and the loaded play's sequence rows in the shared tables, which every
 * accessor reads and changes in place. Play rows are found by category and name through
 * PlayNames::sameKey. When no row matches, the getters leave their output as it was, while
 * setplayinfo appends a new row. Sequence rows are found by number with a linear scan, and
 * addsequence and renumberSequence re-sort them afterwards so that positions follow numbers.
 * clearplay empties sequences, parts and the per-drawing part numbers together.
 */
#include "store/datamodule.h"

#include "store/playnames.h"

#include <algorithm>
#include <vector>

// Play index and sequences. Play keys are looked up without
// regard to letter case; filters by category compare exactly.

namespace {

using PlayNames::sameKey;

// Returns the position of the first row with this number, or -1. The scan is linear, so each
// lookup costs the row count. addsequence and renumberSequence refuse a number already present, so
// through them a number stays unique.
qsizetype indexOfSequence(const QList<SequenceRow> &rows, int sequence)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].Sequence == sequence)
            return i;
    }
    return -1;
}

// The sequences stay in number order, as a play file lists them.
void keepInNumberOrder(QList<SequenceRow> &rows)
{
    // stable_sort keeps rows with equal numbers in their current relative order; after an append
    // only the new row moves.
    std::stable_sort(rows.begin(), rows.end(), [](const SequenceRow &a, const SequenceRow &b) {
        return a.Sequence < b.Sequence;
    });
}

} // namespace

// --- play index -------------------------------------------------------------

bool DataModule::playexists(const QString &category, const QString &name) const
{
    // True on the first row whose key matches; an empty index gives false.
    return std::any_of(t.plays.cbegin(), t.plays.cend(), [&](const PlayRow &row) {
        return sameKey(row.Category, row.Drillname, category, name);
    });
}

QStringList DataModule::getcategories() const
{
    // Gives the distinct categories in first-seen index order, compared exactly, so "Ball" and
    // "ball" both appear. The contains check makes this quadratic in the number of distinct
    // categories.
    QStringList categories;
    for (const PlayRow &row : t.plays) {
        if (!categories.contains(row.Category))
            categories.append(row.Category);
    }
    return categories;
}

QStringList DataModule::getplaynames(const QString &category) const
{
    QStringList names;
    for (const PlayRow &row : t.plays) {
        // Compares exactly, unlike playexists: a category that differs only in case yields an
        // empty list.
        if (row.Category == category)
            names.append(row.Drillname);
    }
    return names;
}

void DataModule::getplayinfo(const QString &category, const QString &name, PlayInfo &info) const
{
    // Only the first matching row is copied, and Intro is left to getplayintro. With no match,
    // info keeps every value it had.
    for (const PlayRow &row : t.plays) {
        if (!sameKey(row.Category, row.Drillname, category, name))
            continue;
        info.Type = row.Type;
        info.Category = row.Category;
        info.Drillname = row.Drillname;
        info.Quality = row.Quality;
        info.Nrplayers = row.Nrplayers;
        info.Nrballs = row.Nrballs;
        info.Agegroup = row.Agegroup;
        info.Hide = row.Hide;
        info.Subcat1 = row.Subcat1;
        info.Subcat2 = row.Subcat2;
        info.Subcat3 = row.Subcat3;
        info.Createdby = row.Createdby;
        return;
    }
}

void DataModule::setplayinfo(const QString &category, const QString &name, const PlayInfo &info)
{
    auto found = std::find_if(t.plays.begin(), t.plays.end(), [&](const PlayRow &row) {
        return sameKey(row.Category, row.Drillname, category, name);
    });
    // A missing play gets a new row at the end of the index, which is then unsorted until
    // sortPlayIndex runs. Its key is cut to the field sizes.
    if (found == t.plays.end()) {
        PlayRow added;
        added.Category = category.left(FieldSize::Category);
        added.Drillname = name.left(FieldSize::Drillname);
        found = t.plays.insert(t.plays.end(), added);
    }
    PlayRow &row = *found;
    // Text fields are cut to their field sizes. An existing row keeps its stored key spelling;
    // info's Category and Drillname are not used.
    row.Type = info.Type.left(FieldSize::PlayType);
    row.Quality = info.Quality;
    row.Nrplayers = info.Nrplayers;
    row.Nrballs = info.Nrballs;
    row.Agegroup = info.Agegroup;
    row.Hide = info.Hide;
    row.Subcat1 = info.Subcat1.left(FieldSize::Subcat);
    row.Subcat2 = info.Subcat2.left(FieldSize::Subcat);
    row.Subcat3 = info.Subcat3.left(FieldSize::Subcat);
    row.Createdby = info.Createdby.left(FieldSize::Createdby);
}

QString DataModule::getplayintro(const QString &category, const QString &name) const
{
    for (const PlayRow &row : t.plays) {
        if (sameKey(row.Category, row.Drillname, category, name))
            return row.Intro;
    }
    return {};
}

void DataModule::setplayintro(const QString &category, const QString &name, const QString &intro)
{
    for (PlayRow &row : t.plays) {
        if (sameKey(row.Category, row.Drillname, category, name)) {
            // Only the first matching row is changed; with no match the intro is dropped.
            row.Intro = intro;
            return;
        }
    }
}

void DataModule::sortPlayIndex()
{
    // Letter case is ignored first so that "ball" sorts next to "Ball"; the
    // exact comparison only settles keys that differ in case alone. The scan
    // sorts thousands of rows: the case-folded keys are made once, and since
    // the rows are large, their places are sorted and each row moved once.
    struct Place {
        QString category; // case-folded
        QString name;     // case-folded
        PlayRow *row;
    };
    // Each Place points into t.plays. The pointers stay valid because t.plays is not resized until
    // the final assignment.
    std::vector<Place> order;
    order.reserve(t.plays.size());
    for (PlayRow &row : t.plays)
        order.push_back({row.Category.toCaseFolded(), row.Drillname.toCaseFolded(), &row});
    std::stable_sort(order.begin(), order.end(), [](const Place &a, const Place &b) {
        // Example: "Ball;Pass" and "ball;Drill" fold to an equal category, so the folded names
        // "drill" < "pass" decide. "ball;Pass" against "Ball;Pass" falls through to the exact
        // compare, where 'B' sorts before 'b'.
        if (int c = a.category.compare(b.category))
            return c < 0;
        if (int c = a.name.compare(b.name))
            return c < 0;
        if (int c = a.row->Category.compare(b.row->Category))
            return c < 0;
        return a.row->Drillname.compare(b.row->Drillname) < 0;
    });
    QList<PlayRow> sorted;
    sorted.reserve(t.plays.size());
    for (const Place &place : order)
        sorted.append(std::move(*place.row));
    t.plays = std::move(sorted);
}

// --- sequences of the loaded play -------------------------------------------

int DataModule::sequencecount() const
{
    return int(t.sequences.size());
}

int DataModule::visiblesequencecount() const
{
    // Rows marked Animationonly are not counted; numbers 1, 2, 3 with 2 animation-only give 2.
    return int(std::count_if(t.sequences.cbegin(), t.sequences.cend(),
                             [](const SequenceRow &row) { return !row.Animationonly; }));
}

int DataModule::visiblesequencenr(int n) const
{
    // Counted by number rather than by position so the result does not depend
    // on the order in which the rows were added.
    return int(std::count_if(t.sequences.cbegin(), t.sequences.cend(), [n](const SequenceRow &row) {
        // Example: rows 1 to 4 with 3 animation-only and n = 4 give 3. Numbers below 1 never
        // count, and n need not exist as a row.
        return row.Sequence >= 1 && row.Sequence <= n && !row.Animationonly;
    }));
}

int DataModule::getdrawingnr(int sequence) const
{
    const qsizetype i = indexOfSequence(t.sequences, sequence);
    // A missing sequence yields drawing 0.
    return i < 0 ? 0 : t.sequences[i].Drawingnr;
}

void DataModule::getseqtext(int sequence, QString &text) const
{
    if (const qsizetype i = indexOfSequence(t.sequences, sequence); i >= 0)
        text = t.sequences[i].Text;
}

void DataModule::getseqfocus(int sequence, QString &text) const
{
    if (const qsizetype i = indexOfSequence(t.sequences, sequence); i >= 0)
        text = t.sequences[i].Focus;
}

void DataModule::getseqextra(int sequence, QString &text) const
{
    if (const qsizetype i = indexOfSequence(t.sequences, sequence); i >= 0)
        text = t.sequences[i].Extra2;
}

bool DataModule::getanimationonly(int sequence) const
{
    const qsizetype i = indexOfSequence(t.sequences, sequence);
    return i >= 0 && t.sequences[i].Animationonly;
}

void DataModule::setanimationonly(int sequence, bool flag)
{
    if (const qsizetype i = indexOfSequence(t.sequences, sequence); i >= 0)
        t.sequences[i].Animationonly = flag;
}

void DataModule::addsequence(int sequence, int drawing, bool animationonly)
{
    // A number already present leaves the table unchanged, including that row's drawing and flag.
    if (indexOfSequence(t.sequences, sequence) >= 0)
        return;
    SequenceRow row;
    row.Sequence = sequence;
    row.Drawingnr = drawing;
    row.Animationonly = animationonly;
    t.sequences.append(row);
    keepInNumberOrder(t.sequences);
}

void DataModule::setseqtext(int sequence, const QString &text)
{
    if (const qsizetype i = indexOfSequence(t.sequences, sequence); i >= 0)
        t.sequences[i].Text = text;
}

void DataModule::renumberSequence(int sequence, int newNumber)
{
    const qsizetype i = indexOfSequence(t.sequences, sequence);
    // Nothing happens when the old number is missing or the new one is taken. Renumbering to the
    // same number is also a no-op, since that number is found taken.
    if (i < 0 || indexOfSequence(t.sequences, newNumber) >= 0)
        return;
    t.sequences[i].Sequence = newNumber;
    keepInNumberOrder(t.sequences);
}

void DataModule::deletesequence(int sequence)
{
    // The remaining rows keep their order and numbers, so gaps can appear.
    if (const qsizetype i = indexOfSequence(t.sequences, sequence); i >= 0)
        t.sequences.removeAt(i);
}

int DataModule::maxdrawingnr() const
{
    // Starts at 0, so an empty play or only negative drawing numbers give 0.
    int highest = 0;
    for (const SequenceRow &row : t.sequences)
        highest = std::max(highest, row.Drawingnr);
    return highest;
}

void DataModule::clearplay()
{
    // highestPartnr is cleared with the parts so that part numbering for the next play does not
    // carry on from this one.
    t.sequences.clear();
    t.parts.clear();
    highestPartnr.clear();
}
