/*
 * Runs the import and export-qvb commands against a playbook folder. Both first point a
 * CliPlaybook session at the folder and fill its play dataset; only then are plays looked up.
 * Import hands the file to ExchangeImport with a CliConflicts host. That host answers each name
 * conflict from the --on-conflict policy and writes one tab-separated line per play on out. A file
 * that turns out to be a backup is passed on to BackupRestore with the same host. Export-qvb finds
 * the play case-insensitively, loads it and writes it as an exchange file.
 */
#include "command.h"

#include "platform/clock.h"
#include "platform/prompter.h"
#include "store/backuprestore.h"
#include "store/exchange.h"
#include "store/playbook.h"
#include "store/playfile/playfileexporter.h"
#include "store/playnames.h"
#include "store/playsnapshot.h"
#include "store/playstore.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char *const ImportUsage =
    "usage: quorvane-cli import FILE --data FOLDER [--on-conflict skip|replace|rename=NEWNAME]\n"
    "       FILE is a .qvb exchange file or a .bak backup; FOLDER a playbook folder\n";
const char *const ExportUsage = "usage: quorvane-cli export-qvb --data FOLDER --category C --play P -o FILE.qvb\n";

// Every message of the store is a play that was not taken: it goes to err
// and the command ends with BadInput. No question is ever answered Yes.
class CliPrompter : public Prompter {
public:
    // Only a reference to the stream is kept, so err must outlive the prompter.
    explicit CliPrompter(QTextStream &err) : err(err) {}
    Button ask(Kind, const QString &text, int buttons) override
    {
        // Newlines are turned into spaces so each store message takes exactly one line of err.
        QString line = text;
        line.replace(u'\n', u' ');
        err << "quorvane-cli: " << line << '\n';
        // runImportCommand turns this flag into a BadInput exit even when the import itself
        // reports success.
        failed = true;
        // The declining button wins: No when offered, otherwise Cancel, otherwise Ok.
        return buttons & No ? No : buttons & Cancel ? Cancel : Ok;
    }
    QTextStream &err;
    bool failed = false;
};

// Members are built in declaration order, and that order matters. The session takes the prompter,
// and the store takes the session and the clock, so each must be declared after what it uses.
// Moving a member up would hand an unconstructed object to its neighbour.
struct CliPlaybook {
    explicit CliPlaybook(QTextStream &err) : prompter(err) {}
    CliPrompter prompter;
    Playbook session{prompter};
    SystemClock clock;
    PlayStore store{session, clock};
};

enum class Policy { Skip, Replace, Rename };

struct ImportOptions {
    QString file;
    QString folder;
    // With no --on-conflict, every conflict is skipped.
    Policy policy = Policy::Skip;
    // Only read under Policy::Rename; it holds the name after PlayNames::fromOutside has processed
    // it.
    QString newName;
};

// Fails on any unknown option, on a value-taking option given twice, and on a second file
// argument. An option whose value is missing or empty also fails, because hasValue is false and
// the argument falls to the last branch. File and folder are required; the policy is optional.
bool parseImport(const QStringList &arguments, ImportOptions &options)
{
    bool policyGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size() && !arguments.at(i + 1).isEmpty();
        if (argument == u"--data" && hasValue && options.folder.isEmpty()) {
            options.folder = arguments.at(++i);
        } else if (argument == u"--on-conflict" && hasValue && !policyGiven) {
            const QString policy = arguments.at(++i);
            policyGiven = true;
            if (policy == u"skip") {
                options.policy = Policy::Skip;
            } else if (policy == u"replace") {
                options.policy = Policy::Replace;
            } else if (policy.startsWith(u"rename=")) {
                options.policy = Policy::Rename;
                // The seven characters of "rename=" are dropped, so "rename=Zone" passes "Zone" to
                // PlayNames::fromOutside. If that yields an empty name, the arguments are
                // rejected.
                options.newName = PlayNames::fromOutside(policy.mid(7));
                if (options.newName.isEmpty())
                    return false;
            } else {
                return false;
            }
        } else if (!argument.startsWith(u'-') && options.file.isEmpty()) {
            options.file = argument;
        } else {
            return false;
        }
    }
    return !options.file.isEmpty() && !options.folder.isEmpty();
}

// Answers every conflict as --on-conflict says and writes one line per play.
class CliConflicts : public RestoreHost {
public:
    // Everything is held by reference, so the options, session and both streams must outlive this
    // host.
    CliConflicts(const ImportOptions &options, Playbook &session, QTextStream &out, QTextStream &err)
        : options(options), session(session), out(out), err(err)
    {
    }

    // Skip writes its line at once. Replace and Rename only record the word in pending, and
    // playRestored writes the line with that word.
    RestoreConflict resolveConflict(const QString &category, const QString &name) override
    {
        switch (options.policy) {
        case Policy::Skip:
            report("skipped", category, name);
            return {RestoreConflict::Answer::Skip, category, name};
        case Policy::Replace:
            pending = "replaced";
            return {RestoreConflict::Answer::Replace, category, name};
        case Policy::Rename:
            break;
        }
        // The new name is taken as well: this play is not stored.
        if (name.compare(options.newName, Qt::CaseInsensitive) == 0) {
            err << "quorvane-cli: " << escapeField(category) << '/' << escapeField(name)
                << " is taken; the play was not imported\n";
            failed = true;
            pending = nullptr;
            return {RestoreConflict::Answer::Skip, category, name};
        }
        pending = "renamed";
        // NewKey keeps the category and stores the play under the new name.
        return {RestoreConflict::Answer::NewKey, category, options.newName};
    }

    void playRestored(const QString &name) override
    {
        // Only a name arrives here, so the category is taken from session.loadedCategory.
        // Resetting pending makes the next conflict-free play read "imported".
        report(pending ? pending : "imported", session.loadedCategory, name);
        pending = nullptr;
    }

    void report(const char *what, const QString &category, const QString &name)
    {
        // Category and name go through escapeField, so a tab or newline inside them cannot split
        // or shift the columns of a line.
        out << what << '\t' << escapeField(category) << '\t' << escapeField(name) << '\n';
    }

    const ImportOptions &options;
    Playbook &session;
    QTextStream &out;
    QTextStream &err;
    // The word for the next playRestored line; null means the play went in without a conflict. It
    // only ever points at string literals.
    const char *pending = nullptr;
    bool failed = false;
};

QString folderPath(const QString &folder)
{
    // Only a forward slash is checked: "book" becomes "book/", while "book/" is returned as is.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

// Usage errors end with CliExit::Usage, and a missing folder or failed import ends with BadInput.
// folders.data must be set before FillPlayDataset so the dataset is read from the given folder.
// The host must be attached before importFile so conflicts reach it.
int runImportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    ImportOptions options;
    if (!parseImport(arguments, options)) {
        err << ImportUsage;
        return CliExit::Usage;
    }
    if (!QFileInfo(options.folder).isDir()) {
        err << "quorvane-cli: " << options.folder << " is not a folder\n";
        return CliExit::BadInput;
    }
    CliPlaybook book(err);
    book.session.folders.data = folderPath(options.folder);
    book.store.FillPlayDataset();
    CliConflicts conflicts(options, book.session, out, err);

    ExchangeImport importer(book.session, book.store);
    importer.setHost(&conflicts);
    const ExchangeImport::Outcome outcome = importer.importFile(options.file);
    using Kind = ExchangeImport::Outcome::Kind;
    // Imported, Replaced and Renamed get their line here; Skipped and Cancelled write nothing
    // here. Corrupt and Failed end with BadInput without a line of their own.
    switch (outcome.kind) {
    case Kind::Imported:
        conflicts.report("imported", outcome.category, outcome.name);
        break;
    case Kind::Replaced:
        conflicts.report("replaced", outcome.category, outcome.name);
        break;
    case Kind::Renamed:
        conflicts.report("renamed", outcome.category, outcome.name);
        break;
    case Kind::Skipped:
    case Kind::Cancelled:
        break; // reported by the conflict answer
    case Kind::NotExchange:
        err << "quorvane-cli: " << ExchangeFile::notSupportedMessage(outcome.firstLine) << '\n';
        return CliExit::BadInput;
    // A backup is restored through BackupRestore with the same conflicts host, so each of its
    // plays is reported through resolveConflict and playRestored.
    case Kind::Backup: {
        BackupRestore restore(book.session, book.store);
        restore.setHost(&conflicts);
        restore.recover2(options.file);
        break;
    }
    case Kind::Corrupt:
    case Kind::Failed:
        return CliExit::BadInput;
    }
    // Pending output is flushed before the exit code is decided.
    out.flush();
    return book.prompter.failed || conflicts.failed ? CliExit::BadInput : CliExit::Ok;
}

// There are no positional arguments. Each of the four options must appear exactly once with a
// non-empty value, or the usage is printed.
int runExportQvbCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    Q_UNUSED(out);
    QString folder, category, play, target;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size() && !arguments.at(i + 1).isEmpty();
        // An unknown argument gives no slot; that, a missing value or an option already filled all
        // stop with Usage.
        QString *slot = argument == u"--data"       ? &folder
                        : argument == u"--category" ? &category
                        : argument == u"--play"     ? &play
                        : argument == u"-o"         ? &target
                                                    : nullptr;
        if (!slot || !hasValue || !slot->isEmpty()) {
            err << ExportUsage;
            return CliExit::Usage;
        }
        *slot = arguments.at(++i);
    }
    if (folder.isEmpty() || category.isEmpty() || play.isEmpty() || target.isEmpty()) {
        err << ExportUsage;
        return CliExit::Usage;
    }
    if (!QFileInfo(folder).isDir()) {
        err << "quorvane-cli: " << folder << " is not a folder\n";
        return CliExit::BadInput;
    }
    CliPlaybook book(err);
    book.session.folders.data = folderPath(folder);
    book.store.FillPlayDataset();
    const PlayRow *row = nullptr;
    // Both names are compared ignoring case, and the loop does not stop early, so the last
    // matching row wins.
    for (const PlayRow &candidate : std::as_const(book.session.tables.plays)) {
        if (candidate.Category.compare(category, Qt::CaseInsensitive) == 0
            && candidate.Drillname.compare(play, Qt::CaseInsensitive) == 0)
            row = &candidate;
    }
    if (!row) {
        err << "quorvane-cli: the playbook has no play " << play << " in category " << category << '\n';
        return CliExit::BadInput;
    }
    // Read privately: a damaged file is reported, never set aside.
    PlaySnapshot snapshot;
    // The path is built from the row's own spelling, not from what was typed.
    const PlaySnapshot::Loaded loaded = snapshot.load(book.store.playPath(row->Category, row->Drillname));
    if (!loaded.ok()) {
        err << "quorvane-cli: " << loaded.message << '\n';
        return CliExit::BadInput;
    }
    // The header read from the file is replaced by the dataset row.
    snapshot.header = *row;
    PlayFileExporter exporter(snapshot, PlaySnapshot::Format::ExchangeFile, QString());
    NoProgress progress;
    if (const ExportError error = exportToFile(exporter, target, progress); error.failed()) {
        err << "quorvane-cli: " << error.message << '\n';
        return CliExit::BadInput;
    }
    return CliExit::Ok;
}
