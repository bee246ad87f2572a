/*
 * Runs a modal Qt save dialog built from a Request and returns the chosen path, or an empty string
 * when the user cancels.
 */
#include "systemsavefiledialog.h"

#include <QDir>
#include <QFileDialog>

QString SystemSaveFileDialog::chooseSaveFile(const Request &request)
{
    QFileDialog dialog(parent, QStringLiteral("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller asks about overwriting in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string if no file was selected.
    return dialog.selectedFiles().value(0);
}
