/*
 * Runs the new, copy, rename and delete commands on a playbook folder. Each command checks its
 * --name VALUE pairs with parse, then opens the folder through Book, which sets up a Playbook and
 * its PlayStore, reads wparam.xml when there is one and fills the play index. The work itself is
 * done by NewPlayModel, CopyPlayModel or PlayStore::DeletePlay. Their questions and messages reach
 * ErrPrompter, and new, copy and rename print the resulting key on out as two tab-separated
 * fields.
 */
#include "command.h"
#include "settingsinput.h"

#include "platform/clock.h"
#include "platform/prompter.h"
#include "store/copyplaymodel.h"
#include "store/newplaymodel.h"
#include "store/playbook.h"
#include "store/playstore.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

// new, copy, rename and delete: the play operations of the windows, on a
// playbook folder, with the windows' name rules and messages.

namespace {

// Messages go to err; a question is answered as the command line asked.
class ErrPrompter : public Prompter {
public:
    explicit ErrPrompter(QTextStream &err) : err(err) {}
    Button ask(Kind, const QString &text, int buttons) override
    {
        // Any question that offers Yes is answered Yes without printing anything.
        if (buttons & Yes)
            return Yes;
        // Otherwise the text is printed on one line, newlines turned into spaces, unless Cancel is
        // offered; Ok is returned in both cases.
        if (!(buttons & Cancel))
            err << "quorvane-cli: " << QString(text).replace(u'\n', u' ') << '\n';
        return Ok;
    }

private:
    QTextStream &err;
};

// Values are keyed by the option name without its leading "--".
struct Options {
    QHash<QString, QString> values;
    QString value(const char *name) const { return values.value(QLatin1String(name)); }
    bool has(const char *name) const { return values.contains(QLatin1String(name)); }
};

// --name VALUE pairs, each of the allowed names at most once; required ones
// must be there. Names may be empty (the rules say so), the folder not.
bool parse(const QStringList &arguments, const QStringList &allowed, const QStringList &required,
           Options &options)
{
    // An odd count means some name has no value.
    if (arguments.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString &name = arguments.at(i);
        // A name without "--", a name not in allowed, or a repeated name each fail the parse.
        if (!name.startsWith(QLatin1String("--")) || !allowed.contains(name.mid(2))
            || options.values.contains(name.mid(2)))
            return false;
        options.values.insert(name.mid(2), arguments.at(i + 1));
    }
    for (const QString &name : required) {
        if (!options.values.contains(name))
            return false;
    }
    // Only the folder must be non-empty; every other value may be an empty string.
    return !options.value("data").isEmpty();
}

// The playbook of a folder, its index read, the active court plug-in taken
// from its settings when it has any.
struct Book {
    // Members are built in declaration order, so prompter exists before book is given it, and book
    // and clock exist before store is built from them.
    explicit Book(QTextStream &err) : prompter(err), book(prompter) {}
    ErrPrompter prompter;
    Playbook book;
    SystemClock clock;
    PlayStore store{book, clock};

    int open(const QString &folder, QTextStream &err)
    {
        if (!QFileInfo(folder).isDir()) {
            err << "quorvane-cli: " << folder << " is not a folder\n";
            return CliExit::BadInput;
        }
        // The data folder is kept as an absolute path ending in '/'.
        book.folders.data = QDir(folder).absolutePath() + u'/';
        // Without wparam.xml the params table stays as Playbook set it up.
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("wparam.xml")))) {
            if (const int code = readSettingsFile(folder, book.tables.params, err); code != CliExit::Ok)
                return code;
        }
        // The index is filled only after the settings are read.
        store.FillPlayDataset();
        return CliExit::Ok;
    }

    // The index row of a key in any letter case, or null.
    const PlayRow *find(const QString &category, const QString &name) const
    {
        // A linear search that returns the first row whose category and name both match.
        for (const PlayRow &row : book.tables.plays) {
            if (row.Category.compare(category, Qt::CaseInsensitive) == 0
                && row.Drillname.compare(name, Qt::CaseInsensitive) == 0)
                return &row;
        }
        return nullptr;
    }

    // Loads the play of the key into the tables; its key in the index.
    int load(const QString &category, const QString &name, PlayKey &key, QTextStream &err)
    {
        const PlayRow *row = find(category, name);
        if (!row) {
            err << "quorvane-cli: the playbook has no play \"" << name << "\" in category \""
                << category << "\"\n";
            return CliExit::BadInput;
        }
        // The key takes the letter case stored in the index, so "attack"/"press" given on the
        // command line becomes "Attack"/"Press" if that is how the index holds it.
        key = {row->Category, row->Drillname};
        // A failed choosePlay gives BadInput without a message of its own here.
        return store.choosePlay(key.category, key.name) ? CliExit::Ok : CliExit::BadInput;
    }
};

void printKey(QTextStream &out, const PlayKey &key)
{
    // The category, a tab, the name, then a newline, with each field passed through escapeField.
    out << escapeField(key.category) << '\t' << escapeField(key.name) << '\n';
}

int refusedOrFailed(PlayNameRules::Field focus)
{
    // No focused field maps to BadInput; any focused field maps to Usage.
    return focus == PlayNameRules::Field::None ? CliExit::BadInput : CliExit::Usage;
}

int copyOrRename(CopyPlayModel::Mode mode, const QStringList &arguments, QTextStream &out,
                 QTextStream &err)
{
    const bool copy = mode == CopyPlayModel::Mode::Copy;
    Options options;
    const QStringList allowed{"data", "category", "play", "to-category", "to-play"};
    // A copy needs all five values; a rename needs only the source key, and its targets fall back
    // to the old names below.
    const QStringList required = copy ? allowed : QStringList{"data", "category", "play"};
    if (!parse(arguments, allowed, required, options)) {
        err << (copy ? "usage: quorvane-cli copy --data FOLDER --category C --play P --to-category C2 "
                       "--to-play P2\n"
                     : "usage: quorvane-cli rename --data FOLDER --category C --play P "
                       "[--to-category C2] [--to-play P2]\n");
        return CliExit::Usage;
    }
    Book book(err);
    if (const int code = book.open(options.value("data"), err); code != CliExit::Ok)
        return code;
    PlayKey old;
    if (const int code = book.load(options.value("category"), options.value("play"), old, err);
        code != CliExit::Ok)
        return code;

    // What is not given stays, as the window presets its fields.
    const QString toCategory = options.has("to-category") ? options.value("to-category") : old.category;
    const QString toPlay = options.has("to-play") ? options.value("to-play") : old.name;
    CopyPlayModel model(book.book, book.store, mode, old);
    // Refused maps to Usage and Failed to BadInput; Done and a rename left Unchanged fall through
    // to print the key.
    switch (model.accept(toCategory, toPlay)) {
    case CopyPlayModel::Outcome::Refused:
        return CliExit::Usage;
    case CopyPlayModel::Outcome::Failed:
        return CliExit::BadInput;
    case CopyPlayModel::Outcome::Unchanged:
        // A rename to its own names leaves the play as asked; a copy onto
        // itself makes nothing.
        if (copy)
            return CliExit::Usage;
        break;
    case CopyPlayModel::Outcome::Done:
        break;
    }
    // The key the model ended with is printed.
    printKey(out, model.chosen());
    return CliExit::Ok;
}

} // namespace

int runNewCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    Options options;
    // courtSound stays true when --court is absent, so the check below passes with court 0.
    bool courtSound = true;
    int court = 0;
    const bool parsed =
        parse(arguments, {"data", "category", "play", "court"}, {"data", "category", "play"}, options);
    if (parsed && options.has("court"))
        court = options.value("court").toInt(&courtSound);
    // Court numbers run from 0 to 13, as the usage text says; for example, 14, -1 or "x" are usage
    // errors.
    constexpr int LastLayout = 13;
    if (!parsed || !courtSound || court < 0 || court > LastLayout) {
        err << "usage: quorvane-cli new --data FOLDER --category C --play P [--court N]\n"
               "       N is a court layout from 0 to 13 (default 0)\n";
        return CliExit::Usage;
    }
    Book book(err);
    if (const int code = book.open(options.value("data"), err); code != CliExit::Ok)
        return code;
    NewPlayModel model(book.book, book.store);
    model.setCourt(court, QStringLiteral("Court"));
    // On a refusal the exit code depends on which field the model focused.
    if (!model.accept(options.value("category"), options.value("play")))
        return refusedOrFailed(model.focus());
    printKey(out, model.made());
    return CliExit::Ok;
}

int runCopyCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    return copyOrRename(CopyPlayModel::Mode::Copy, arguments, out, err);
}

int runRenameCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    return copyOrRename(CopyPlayModel::Mode::Rename, arguments, out, err);
}

int runDeleteCommand(const QStringList &arguments, QTextStream &, QTextStream &err)
{
    Options options;
    if (!parse(arguments, {"data", "category", "play"}, {"data", "category", "play"}, options)) {
        err << "usage: quorvane-cli delete --data FOLDER --category C --play P\n";
        return CliExit::Usage;
    }
    Book book(err);
    if (const int code = book.open(options.value("data"), err); code != CliExit::Ok)
        return code;
    const PlayRow *row = book.find(options.value("category"), options.value("play"));
    if (!row) {
        err << "quorvane-cli: the playbook has no play \"" << options.value("play")
            << "\" in category \"" << options.value("category") << "\"\n";
        return CliExit::BadInput;
    }
    const PlayKey key{row->Category, row->Drillname};
    // A failed delete gives BadInput with no message of its own here.
    if (!book.store.DeletePlay(key.category, key.name))
        return CliExit::BadInput;
    // The key is removed from the play list only after the play itself has been deleted.
    book.store.observer().removeFromPlayList(key.category, key.name);
    return CliExit::Ok;
}
