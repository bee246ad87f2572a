/*
 * Applies the naming rules to what a user types for a new, copied or renamed play. Names are
 * tidied first, and a category is matched to the playbook's own spelling. checkNames then walks
 * the play-name rules before the category rules and stops at the first failure, returning a
 * Verdict whose field and message say what failed. check runs checkNew on the tidied key only
 * after checkNames passes, and report turns a failed verdict into a one-button message. For a copy
 * or rename, setOldKey is what lets the play's own over-long name pass.
 */
#include "store/playnamerules.h"

#include "store/datamodule.h"
#include "store/playnames.h"
#include "store/playstore.h"
#include "text/cp1252.h"

#include <algorithm>

namespace {

// The four characters the rules name, control characters (a name is one
// line), and characters the play file's code page cannot hold.
bool notAllowed(QChar c)
{
    // A character the file's code page cannot hold is refused here, rather than becoming '?'
    // later, so the stored name stays the typed one.
    return c == u'`' || c == u'"' || c == u'\'' || c == u'|' || c.category() == QChar::Other_Control
        || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || !Cp1252::canEncode(c);
}

bool hasNotAllowed(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), notAllowed);
}

// QChar's own mapping keeps one character for one (no "SS" for a sharp s).
QString capitalised(const QString &text)
{
    // Works on a copy one position at a time, so the length never changes; an empty text stays
    // empty.
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i)
        result[i] = i == 0 ? result.at(i).toUpper() : result.at(i).toLower();
    return result;
}

} // namespace

PlayNameRules::PlayNameRules(const PlayStore &store, const DataModule &data, Window window)
    : store(store), data(data), window(window)
{
}

QString PlayNameRules::tidyPlayName(const QString &typed)
{
    QString name = capitalised(typed.trimmed());
    // Full stops and blanks are chopped together from the end: " big play. . " trims to "big play.
    // .", capitalises to "Big play. ." and ends as "Big play".
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
    return name;
}

QString PlayNameRules::tidyCategory(const QString &typed)
{
    return capitalised(typed.trimmed());
}

QStringList PlayNameRules::categories() const
{
    QStringList names = data.getcategories();
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList PlayNameRules::playsOf(const QString &typedCategory) const
{
    QStringList names = data.getplaynames(storedCategory(typedCategory));
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString PlayNameRules::storedCategory(const QString &typed) const
{
    const QString category = tidyCategory(typed);
    // Capitalising lowers every letter after the first, so typed "red zone" becomes "Red zone"; an
    // existing "Red Zone" matches without regard to case and is returned as stored. With no match,
    // the tidied text is used.
    for (const QString &existing : data.getcategories()) {
        if (existing.compare(category, Qt::CaseInsensitive) == 0)
            return existing;
    }
    return category;
}

QString PlayNameRules::existsMessage()
{
    return QStringLiteral("Play name in this category already exists please modify");
}

PlayNameRules::Verdict PlayNameRules::refuse(Verdict verdict, Field field, const QString &message) const
{
    // Any field other than None makes passed() false. kind is left as given, so only checkNew's
    // Warning differs from Information.
    verdict.field = field;
    verdict.message = message;
    return verdict;
}

PlayNameRules::Verdict PlayNameRules::checkNames(const QString &category, const QString &name) const
{
    Verdict verdict;
    verdict.key = {storedCategory(category), tidyPlayName(name)};
    const QString &play = verdict.key.name;
    const QString &group = verdict.key.category;

    // Play-name rules come first, so when both names fail the user is sent to the play name field.
    // play and group refer into verdict.key, which refuse copies along with the rest.
    if (play.isEmpty())
        return refuse(verdict, Field::PlayName, QStringLiteral("Please fill in the new play name"));
    if (hasNotAllowed(play))
        return refuse(verdict, Field::PlayName,
                      QStringLiteral("Play name contains characters which are not allowed"));
    // An over-long name passes only when it equals the old name without regard to case. With no
    // old key set, old.name is empty and never matches a non-empty name.
    if (play.size() > PlayNameLength && play.compare(old.name, Qt::CaseInsensitive) != 0)
        return refuse(verdict, Field::PlayName,
                      QStringLiteral("Play name may not be longer than %1 characters").arg(PlayNameLength));
    if (PlayNames::diskName(play).isEmpty())
        return refuse(verdict, Field::PlayName,
                      QStringLiteral("Play name cannot be used as a file name please modify"));

    // Unlike the play name, the category is checked for characters before it is checked for being
    // empty.
    if (hasNotAllowed(group))
        return refuse(verdict, Field::Category,
                      QStringLiteral("Category name contains characters which are not allowed"));
    if (group.isEmpty())
        return refuse(verdict, Field::Category,
                      window == Window::NewPlay ? QStringLiteral("Please select or fill the category")
                                                : QStringLiteral("Please select or fill the Category"));
    // contains is case-sensitive, but group already carries the playbook's spelling from
    // storedCategory, so an existing long category passes.
    if (group.size() > CategoryLength && !data.getcategories().contains(group))
        return refuse(verdict, Field::Category,
                      QStringLiteral("Category name may not be longer than %1 characters").arg(CategoryLength));
    if (PlayNames::diskName(group).isEmpty())
        return refuse(verdict, Field::Category,
                      QStringLiteral("Category name cannot be used as a folder name please modify"));
    return verdict;
}

PlayNameRules::Verdict PlayNameRules::checkNew(const PlayKey &key) const
{
    Verdict verdict;
    verdict.key = key;
    // keyTaken matches by key without regard to case and also by the file the key gives, so a
    // typed "A:b" clashes with a stored "Ab".
    if (store.keyTaken(key.category, key.name)) {
        verdict.kind = Prompter::Kind::Warning;
        return refuse(verdict, Field::PlayName, existsMessage());
    }
    return verdict;
}

PlayNameRules::Verdict PlayNameRules::check(const QString &category, const QString &name) const
{
    const Verdict names = checkNames(category, name);
    // checkNew is given the tidied key from checkNames, never the raw typed text.
    return names.passed() ? checkNew(names.key) : names;
}

bool PlayNameRules::report(const Verdict &verdict, Prompter &prompter)
{
    if (verdict.passed())
        return true;
    // Only an Ok button is offered and the answer is not read; a failed verdict always returns
    // false.
    prompter.ask(verdict.kind, verdict.message, Prompter::Ok);
    return false;
}
