/*
 * Shows the platform's file dialogs for save and open requests. prepare turns the request's
 * pipe-separated filter into Qt name filters, applies title, start folder and file name, and keeps
 * the default suffix in step with the filter the user picks. saveFile and openFile each run a
 * modal dialog and return the first selected path, or an empty string when the dialog is not
 * accepted.
 */
#include "qtfiledialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "Quorvane (*.qvb)|*.qvb|Any file (*.*)|*.*" -> the name filters of Qt.
QStringList nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are read in label/pattern pairs, so an unpaired last part is dropped;
    // "Text|*.txt;*.log" gives "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        if (patterns == u"*.*")
            patterns = QStringLiteral("*");
        filters.append(parts.at(i) + QStringLiteral(" (") + patterns + u')');
    }
    return filters;
}

// The extension of a Qt name filter's first pattern: "Jpeg (*.jpg)" -> "jpg".
QString extensionOf(const QString &nameFilter)
{
    const qsizetype dot = nameFilter.indexOf(QStringLiteral("(*."));
    if (dot < 0)
        return {};
    QString extension = nameFilter.mid(dot + 3);
    // The extension ends at the first space, ')' or ';': "Jpeg (*.jpg *.jpeg)" gives "jpg".
    if (const qsizetype end = extension.indexOf(QRegularExpression(QStringLiteral("[ );]"))); end >= 0)
        extension.truncate(end);
    // A bare star, as in "Any (*.*) (*)", yields no extension.
    return extension == u"*" ? QString() : extension;
}

void prepare(QFileDialog &dialog, const FileDialogRequest &request)
{
    dialog.setNameFilters(nameFilters(request.filter));
    // This holds until the user picks a filter; then the lambda below takes over.
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    // A name typed without an extension takes the one of the filter chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        // A filter without an extension leaves the previous default suffix in place.
        if (const QString extension = extensionOf(filter); !extension.isEmpty())
            dialog.setDefaultSuffix(extension);
    });
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

} // namespace

QString QtFileDialogs::saveFile(const FileDialogRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite question is the program's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    prepare(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString QtFileDialogs::openFile(const FileDialogRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepare(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
