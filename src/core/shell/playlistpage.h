#pragma once

#include "store/playlist.h"

#include <QStringList>

class PlayBrowser;
class Session;

// What the Play List page does, without its widgets: adding the chosen play
// or category, deleting the selected entry, sorting, dropping an entry
// elsewhere, and opening the play of the selected entry. The list is the
// session's.
class PlayListPage {
public:
    PlayListPage(Session &session, PlayBrowser &browser);
    PlayListPage(const PlayListPage &) = delete;
    PlayListPage &operator=(const PlayListPage &) = delete;

    PlayList &list() const;

    // The page is shown; only then does selecting an entry open its play.
    void setActive(bool active) { shown = active; }
    bool isActive() const { return shown; }

    // Add1Click: the play of the selectors. The lines of the information
    // window, empty when nothing was added.
    QStringList Add1Click();
    // AddCategorytoPlayList1Click: every play of the selectors' category.
    QStringList AddCategorytoPlayList1Click();
    // Bitbtn9Click: deletes the selected entry.
    void Bitbtn9Click();
    // A release on the header over a column.
    void sortBy(PlayList::Column column) { list().sortBy(column); }
    // A drop of the selected entry on row target (beyond the end: the last
    // row; before the start: the first), then ShowPlayinfo; a click is a
    // drop on the entry itself.
    void drop(int source, int target);

    // Makes the selected entry's play the current play when the page is
    // shown and the start-up is done; a play the playbook lacks, or the one
    // loaded already, is left alone. True when a play was loaded.
    bool ShowPlayinfo();

private:
    Session &session;
    PlayBrowser &browser;
    bool shown = false;
};
