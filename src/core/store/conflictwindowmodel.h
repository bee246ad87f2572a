#pragma once

#include "store/backuprestore.h"

#include <QString>
#include <QStringList>

class DataModule;
class Prompter;

// The conflict window: a play read from a file has a key the playbook
// already holds. The user skips it, replaces the existing play, stops, or
// (with "OK", while it is offered) gives a new play name. The window's
// widgets bind to this model; the answer is what the window leaves.
class ConflictWindowModel {
public:
    // withNewName: "OK" and the name field are offered.
    ConflictWindowModel(const DataModule &data, Prompter &prompter, QString category, QString name,
                        bool withNewName);

    bool withNewName() const { return offerName; }
    QString caption() const;
    QString firstLine() const;
    QString secondLine() const;
    QString nameLabel() const { return QStringLiteral("New Play Name"); }
    // The name field starts with the play name.
    QString initialName() const { return name; }
    static constexpr int MaxNameLength = 30;
    // "Existing Plays": the play names of the category.
    QStringList existingPlays() const;
    QString helpTopic() const;

    // The buttons: each closes the window with its answer.
    RestoreConflict answer(RestoreConflict::Answer button) const;
    // "OK" with the text of the name field. A name that is empty once
    // trimmed is refused with a message: the result then has the old name,
    // so that the caller meets the same conflict and asks again.
    RestoreConflict ok(const QString &field) const;

    // The name as "OK" makes it: trimmed, first letter upper case and the
    // rest lower case, trailing full stops removed.
    static QString newName(const QString &field);

private:
    const DataModule &data;
    Prompter &prompter;
    QString category;
    QString name;
    bool offerName;
};
