/*
 * Backs the new-play window. Each call to categories and playsOf builds its lists from a fresh
 * PlayNameRules, and setCourt keeps the court for later. accept checks the typed key, then
 * replaces the loaded play with one sequence holding one court part, and stores it. Before
 * changing anything it copies the tables and the book's loaded key and modified flag, so that a
 * failed store can put them all back.
 */
#include "store/newplaymodel.h"

#include "platform/prompter.h"
#include "store/playbook.h"
#include "store/playstore.h"

NewPlayModel::NewPlayModel(Playbook &book, PlayStore &store) : book(book), store(store)
{
}

bool NewPlayModel::emptyPlaybook() const
{
    return book.tables.plays.isEmpty();
}

QStringList NewPlayModel::categories() const
{
    return PlayNameRules(store, book.data, PlayNameRules::Window::NewPlay).categories();
}

QStringList NewPlayModel::playsOf(const QString &typedCategory) const
{
    return PlayNameRules(store, book.data, PlayNameRules::Window::NewPlay).playsOf(typedCategory);
}

void NewPlayModel::setCourt(int layout, const QString &type)
{
    courtLayout = layout;
    // An empty type keeps the earlier choice, which is "Court" at first.
    if (!type.isEmpty())
        courtType = type;
}

bool NewPlayModel::accept(const QString &typedCategory, const QString &typedName)
{
    const PlayNameRules rules(store, book.data, PlayNameRules::Window::NewPlay);
    const PlayNameRules::Verdict verdict = rules.check(typedCategory, typedName);
    // This is set before the report, so focus() names the failing field even when accept returns
    // false.
    focusField = verdict.field;
    if (!PlayNameRules::report(verdict, book.prompter))
        return false;

    // Kept so that a play that cannot be stored leaves everything as it was.
    Tables &tables = book.tables;
    const QList<SequenceRow> sequences = tables.sequences;
    const QList<PartRow> parts = tables.parts;
    const QList<PlayRow> index = tables.plays;
    const QString loadedCategory = book.loadedCategory;
    const QString loadedName = book.loadedName;
    const bool modified = book.PlayModified;

    // The number is one above the highest that maxdrawingnr reports: with 4 in use, the new sketch
    // is drawing 5.
    const int drawing = book.data.maxdrawingnr() + 1;
    book.data.clearplay();
    book.data.addsequence(1, drawing, false);
    PartFields court;
    court.Type = courtType;
    court.Graphicnr = courtLayout;
    court.color2 = -1;
    const PluginChoice plugin = book.data.getplugin();
    // The court part's text names the plug-in folder, its name followed by its number.
    if (!plugin.name.isEmpty())
        court.tekst = plugin.name + QString::number(plugin.number);
    book.data.addpart(drawing, court);

    book.data.setplayinfo(verdict.key.category, verdict.key.name, PlayInfo());
    book.loadedCategory = verdict.key.category;
    book.loadedName = verdict.key.name;
    book.PlayModified = true;
    // On failure clearplay drops the new rows and the saved copies are put back, so the book is
    // left as it was before OK.
    if (!store.DBUpdate(verdict.key.category, verdict.key.name)) {
        book.data.clearplay();
        tables.sequences = sequences;
        tables.parts = parts;
        tables.plays = index;
        book.loadedCategory = loadedCategory;
        book.loadedName = loadedName;
        book.PlayModified = modified;
        // Part numbers start again from the rows: the history must not
        // name a number given anew.
        book.undo.clearundo();
        return false;
    }
    key = verdict.key;
    return true;
}

bool NewPlayModel::confirmAbort()
{
    return book.prompter.ask(Prompter::Kind::Warning, QStringLiteral("This will end the Program!"),
                             Prompter::Ok | Prompter::Cancel)
        == Prompter::Ok;
}
