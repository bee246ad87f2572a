/*
 * The conflict window's texts depend only on whether a new name is offered. The buttons hand back
 * the model's own key with their answer, while ok() turns the typed field into a NewKey answer
 * through newName(). An answer that keeps the old key leaves the conflict unsolved.
 */
#include "store/conflictwindowmodel.h"

#include "platform/prompter.h"
#include "store/datamodule.h"

ConflictWindowModel::ConflictWindowModel(const DataModule &data, Prompter &prompter, QString category,
                                         QString name, bool withNewName)
    : data(data), prompter(prompter), category(std::move(category)), name(std::move(name)),
      offerName(withNewName)
{
}

QString ConflictWindowModel::caption() const
{
    return offerName ? QStringLiteral("Please enter a new play name") : QStringLiteral("Skip replace play");
}

QString ConflictWindowModel::firstLine() const
{
    return QStringLiteral("The play: \"") + name + QStringLiteral("\" in category: \"") + category
        + QStringLiteral("\" is already part of your playbook.");
}

QString ConflictWindowModel::secondLine() const
{
    return offerName ? QStringLiteral("Please enter a new name or Cancel the import of this play.")
                     : QStringLiteral("Please skip loading or replace the current play or drill");
}

QStringList ConflictWindowModel::existingPlays() const
{
    return data.getplaynames(category);
}

QString ConflictWindowModel::helpTopic() const
{
    return offerName ? QStringLiteral("newplayname") : QStringLiteral("skipreplaceplaywindow");
}

RestoreConflict ConflictWindowModel::answer(RestoreConflict::Answer button) const
{
    // For every answer but NewKey, BackupRestore::settle reads only the answer, so the unchanged
    // key carried here is not used.
    return {button, category, name};
}

QString ConflictWindowModel::newName(const QString &field)
{
    QString made = field.trimmed();
    if (made.isEmpty())
        return made;
    // Case is set before the full stops are cut: " lake shot. " becomes "lake shot.", then "Lake
    // shot.", then "Lake shot".
    made = made.left(1).toUpper() + made.mid(1).toLower();
    while (made.endsWith(u'.'))
        made.chop(1);
    return made;
}

RestoreConflict ConflictWindowModel::ok(const QString &field) const
{
    const QString made = newName(field);
    // Full stops alone make no name either.
    if (made.isEmpty())
        prompter.inform(QStringLiteral("Please fill in a new Playname"));
    // An empty name falls back to the old name, so settle's NewKey branch finds the key still
    // taken and asks the host again.
    return {RestoreConflict::Answer::NewKey, category, made.isEmpty() ? name : made};
}
