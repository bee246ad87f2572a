/*
 * Opens and saves play list files for the Play List page. Every save goes through write(), keep()
 * chooses between the list's own file and a save dialog, and the constructor gives keep() to the
 * view as its saveList hook, so clearing a list can save it first.
 */
#include "playlistfiles.h"

#include "platform/prompter.h"
#include "playlistview.h"
#include "shell/session.h"
#include "store/exchange.h"
#include "store/playlistfile.h"

PlayListFiles::PlayListFiles(Session &session, PlayStore &store, PlayListView &view, RestoreHost *host,
                             QWidget *dialogParent, FileDialogs *fileDialogs)
    : session(session), store(store), view(view), host(host), systemDialogs(dialogParent),
      dialogs(fileDialogs ? *fileDialogs : systemDialogs)
{
    view.saveList = [this] { return keep(); };
}

bool PlayListFiles::write(const QString &path)
{
    NoProgress progress;
    const ExportError error = saveListFile(path, session.playList, session, store, progress);
    // The view is refreshed even when writing failed; a failure is shown through the prompter and
    // returns false.
    view.refresh();
    if (error.failed()) {
        session.prompter.error(error.message);
        return false;
    }
    return true;
}

bool PlayListFiles::save()
{
    FileDialogRequest request;
    request.fileName = session.playList.offeredFileName();
    request.filter = QStringLiteral("Quorvane Short List(*.lst)|*.lst|Quorvane Complete list(*.clt)|*.clt");
    request.defaultExtension = QStringLiteral("lst");
    const QString path = Exchange::chooseSaveFile(session, dialogs, request, "Savelist");
    return !path.isEmpty() && write(path);
}

bool PlayListFiles::keep()
{
    const QString own = session.playList.CurrentListFile;
    return own.isEmpty() ? save() : write(own);
}

void PlayListFiles::open()
{
    if (!session.playList.mayDiscard(session.prompter, [this] { return keep(); }))
        return;
    FileDialogRequest request;
    request.filter = QStringLiteral("Quorvane Short List(*.lst)|*.lst|Quorvane Complete list(*.clt)|*.clt|"
                                    "Any File (*.*)|*.*");
    request.defaultExtension = QStringLiteral("lst");
    const QString path = Exchange::chooseFile(session, dialogs, request, "Openlist");
    if (path.isEmpty())
        return;
    // The view is inactive while the file is read. Reactivating it refreshes the view, and then
    // the current entry's play is shown.
    view.setActive(false);
    openListFile(path, session.playList, session, store, host);
    view.setActive(true);
    view.showCurrent();
}
