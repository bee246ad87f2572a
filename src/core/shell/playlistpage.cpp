#include "shell/playlistpage.h"

#include "shell/playbrowser.h"
#include "shell/session.h"

PlayListPage::PlayListPage(Session &session, PlayBrowser &browser) : session(session), browser(browser)
{
}

PlayList &PlayListPage::list() const
{
    return session.playList;
}

QStringList PlayListPage::Add1Click()
{
    if (browser.category().isEmpty() || browser.play().isEmpty())
        return {};
    if (!list().addPlay(browser.category(), browser.play(), session.prompter))
        return {};
    ShowPlayinfo();
    return PlayList::playAddedNotice(browser.play());
}

QStringList PlayListPage::AddCategorytoPlayList1Click()
{
    const QString category = browser.category();
    if (category.isEmpty())
        return {};
    // The walk goes over a copy: showing a play may refill the selectors.
    const QStringList plays = browser.plays();
    if (list().addCategory(category, plays, session.prompter) == 0)
        return {};
    ShowPlayinfo();
    return PlayList::categoryAddedNotice(category);
}

void PlayListPage::Bitbtn9Click()
{
    list().removeAt(list().current());
    ShowPlayinfo();
}

void PlayListPage::drop(int source, int target)
{
    list().move(source, target);
    ShowPlayinfo();
}

bool PlayListPage::ShowPlayinfo()
{
    // While the start-up runs (and reads the last list) nothing is loaded;
    // once it is done, a click always opens the entry's play.
    if (!shown || !session.startupDone || list().current() < 0)
        return false;
    const PlayListEntry entry = list().entries().at(list().current());
    if (entry.category.isEmpty() || entry.name.isEmpty())
        return false;
    // The list may spell the key in other letters than the playbook does.
    const PlayRow *row = nullptr;
    for (const PlayRow &candidate : std::as_const(session.tables.plays)) {
        if (candidate.Category.compare(entry.category, Qt::CaseInsensitive) == 0
            && candidate.Drillname.compare(entry.name, Qt::CaseInsensitive) == 0) {
            row = &candidate;
            break;
        }
    }
    if (!row || (row->Category == session.loadedCategory && row->Drillname == session.loadedName))
        return false;
    const QString category = row->Category;
    const QString name = row->Drillname;
    browser.categorybox(false, category, name);
    return session.loadedCategory == category && session.loadedName == name;
}
