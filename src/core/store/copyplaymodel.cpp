#include "store/copyplaymodel.h"

#include "platform/prompter.h"
#include "store/playbook.h"
#include "store/playnames.h"
#include "store/playstore.h"

#include <algorithm>

namespace {

bool sameKey(const PlayRow &row, const QString &category, const QString &name)
{
    return PlayNames::sameKey(row.Category, row.Drillname, category, name);
}

} // namespace

CopyPlayModel::CopyPlayModel(Playbook &book, PlayStore &store, Mode mode, const PlayKey &old)
    : book(book), store(store), which(mode), old(old), chosenKey(old)
{
}

QString CopyPlayModel::caption() const
{
    return which == Mode::Copy ? QStringLiteral("Copy play") : QStringLiteral("Rename play");
}

QString CopyPlayModel::helpTopic() const
{
    return which == Mode::Copy ? QStringLiteral("copyplay") : QStringLiteral("renameplay");
}

QString CopyPlayModel::unchangedMessage()
{
    return QStringLiteral("The Category and Play name have not changed no modifications will be made");
}

QStringList CopyPlayModel::categories() const
{
    return PlayNameRules(store, book.data, PlayNameRules::Window::CopyPlay).categories();
}

QStringList CopyPlayModel::playsOf(const QString &typedCategory) const
{
    return PlayNameRules(store, book.data, PlayNameRules::Window::CopyPlay).playsOf(typedCategory);
}

CopyPlayModel::Outcome CopyPlayModel::accept(const QString &typedCategory, const QString &typedName,
                                             const Progress &progress)
{
    PlayNameRules rules(store, book.data, PlayNameRules::Window::CopyPlay);
    rules.setOldKey(old);
    PlayNameRules::Verdict verdict = rules.checkNames(typedCategory, typedName);
    focusField = verdict.field;
    if (!PlayNameRules::report(verdict, book.prompter))
        return Outcome::Refused;
    // Exactly the old names: letter case counts here, while the index
    // below does not look at it.
    if (old.category.trimmed() == verdict.key.category && old.name == verdict.key.name) {
        book.prompter.inform(unchangedMessage());
        chosenKey = old;
        return Outcome::Unchanged;
    }
    verdict = rules.checkNew(verdict.key);
    focusField = verdict.field;
    if (!PlayNameRules::report(verdict, book.prompter))
        return Outcome::Refused;

    if (book.loadedName.compare(old.name, Qt::CaseInsensitive) != 0
        || book.loadedCategory.compare(old.category, Qt::CaseInsensitive) != 0)
        return Outcome::Failed;
    const PlayKey to = verdict.key;
    const int total = book.data.sequencecount();
    bool done = false;
    if (which == Mode::Copy) {
        done = copy_play(old.category, old.name, to.name, to.category, progress);
    } else {
        done = rename(to);
        if (done && progress)
            progress(total, total);
    }
    if (!done)
        return Outcome::Failed;
    chosenKey = to;
    return Outcome::Done;
}

// The whole header of the old play goes with it: its intro, duration and
// spare text too, which the index routines leave out. A copy is a new play
// and gets a creation date of its own.
PlayRow CopyPlayModel::headerFor(const PlayKey &from, const PlayKey &to) const
{
    PlayRow header;
    for (const PlayRow &row : book.tables.plays) {
        if (sameKey(row, from.category, from.name)) {
            header = row;
            break;
        }
    }
    header.Category = to.category;
    header.Drillname = to.name;
    header.filePath.clear();
    if (which == Mode::Copy) {
        header.Credate.clear();
        header.Moddate.clear();
    }
    return header;
}

bool CopyPlayModel::rename(const PlayKey &to)
{
    Tables &tables = book.tables;
    const QList<PlayRow> index = tables.plays;
    tables.plays.append(headerFor(old, to));
    if (store.updateName(old.category, old.name, to.category, to.name)) {
        book.loadedCategory = to.category;
        book.loadedName = to.name;
        store.observer().renameInPlayList(old.category, old.name, to.category, to.name);
        return true;
    }
    // Written under the new name but the old file could not be set aside
    // (reported): the play is the new one, and the old one is still there.
    const auto written = std::find_if(tables.plays.cbegin(), tables.plays.cend(), [&to](const PlayRow &row) {
        return sameKey(row, to.category, to.name) && !row.filePath.isEmpty();
    });
    if (written != tables.plays.cend()) {
        book.loadedCategory = to.category;
        book.loadedName = to.name;
        return true;
    }
    tables.plays = index;
    return false;
}

bool CopyPlayModel::copy_play(const QString &oldCategory, const QString &oldName, const QString &newName,
                              const QString &newCategory, const Progress &progress)
{
    Tables &tables = book.tables;
    const QList<SequenceRow> sequences = tables.sequences;
    const QList<PartRow> parts = tables.parts;
    const QList<PlayRow> index = tables.plays;
    const bool modified = book.PlayModified;

    // The part numbers stay as they were; the tables are filled directly,
    // since addpart would number the parts anew.
    QList<SequenceRow> copied;
    QList<PartRow> copiedParts;
    copied.reserve(sequences.size());
    copiedParts.reserve(parts.size());
    int drawing = 0;
    const int total = int(sequences.size());
    for (const SequenceRow &sequence : sequences) {
        SequenceRow row = sequence;
        row.Drawingnr = ++drawing;
        copied.append(row);
        for (const PartRow &part : parts) {
            if (part.Drawingnr != sequence.Drawingnr)
                continue;
            PartRow copy = part;
            copy.Drawingnr = drawing;
            copy.Selected = 0;
            copiedParts.append(copy);
        }
        if (progress)
            progress(int(copied.size()), total);
    }
    // clearplay forgets the part numbers the old sketches have given.
    book.data.clearplay();
    tables.sequences = copied;
    tables.parts = copiedParts;

    const PlayKey from{oldCategory, oldName};
    tables.plays.append(headerFor(from, {newCategory, newName}));
    book.loadedCategory = newCategory;
    book.loadedName = newName;
    book.PlayModified = true;
    if (store.DBUpdate(newCategory, newName))
        return true;
    tables.sequences = sequences;
    tables.parts = parts;
    tables.plays = index;
    book.loadedCategory = from.category;
    book.loadedName = from.name;
    book.PlayModified = modified;
    // Part numbers start again from the rows: the history must not name a
    // number given anew.
    book.undo.clearundo();
    return false;
}
