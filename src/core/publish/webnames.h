#pragma once

#include <QSet>
#include <QString>

// Names and texts as web pages need them.
namespace WebNames {

// A text made fit for page, anchor and image names: spaces become "_", the
// characters ! # $ % & ( ) * , / : < > \ ^ | and the at sign are dropped,
// the rest is lower-cased.
QString webName(const QString &text);

// A text of the playbook (a play or category name, a list title) as it
// may stand in a page: & < > and " are written as entities.
QString escapeHtml(const QString &text);

// A relative address ("folder/file name.png") as it stands in an href or
// src: every character that is not unreserved is percent-encoded, the
// slashes between the parts stay.
QString encodeAddress(const QString &address);

} // namespace WebNames

// The file names given out during one export, so that no two things get
// the same file: different plays can have one web name, and a file system
// may not tell letter case apart. A name already given gets "-2", "-3" ...
// before its extension.
class UniqueNames {
public:
    // Reserves name (e.g. the page itself) without changing it.
    void reserve(const QString &name) { taken.insert(name.toLower()); }
    // base + extension, or base + "-n" + extension when that is taken.
    QString take(const QString &base, const QString &extension = {});

private:
    QSet<QString> taken;
};
