// Feeds any bytes to the import of an exchange file into a playbook that
// holds one play, and to the reading of text files for the editor. The
// import must end without a crash; the play already there is either left
// byte for byte or replaced by a play that loads; nothing is written outside
// the playbook's "data/" folder; a play is stored only with sequences.
#include "quietworld.h"
#include "shell/session.h"
#include "store/exchange.h"
#include "store/playstore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <iterator>

namespace {

// Each input gets one answer, chosen by its length.
class OneAnswerHost : public RestoreHost {
public:
    explicit OneAnswerHost(std::size_t seed) : seed(seed) {}
    RestoreConflict resolveConflict(const QString &category, const QString &name) override
    {
        using Answer = RestoreConflict::Answer;
        constexpr Answer answers[] = {Answer::Replace, Answer::Skip, Answer::NewKey, Answer::Cancel};
        if (++asked > 3)
            return {Answer::Cancel, category, name};
        return {answers[seed % std::size(answers)], category, name + QStringLiteral(" 2")};
    }

private:
    std::size_t seed;
    int asked = 0;
};

const QByteArray Existing = "Version  = Quorvane 0.7\r\nIntro    = \r\n\r\nType     = Drill\r\nCategory = Attack\r\n"
                            "Playname = One\r\nNr_seq   = 1\r\n3\r\n6\r\n1\r\n12\r\n0\r\n\r\n\r\n\r\nCoach\r\n\r\n\r\n"
                            "\r\n\r\nNo\r\nText     = \r\nx\r\nFocus    = \r\nNr_parts = 0\r\n\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/book/");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("data/Attack"));
    const QString existing = folder + QStringLiteral("data/Attack/One.dat");
    const QString input = dir.path() + QStringLiteral("/in.qvb");
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const auto &[path, content] : {std::pair{existing, Existing}, std::pair{input, bytes}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            std::abort();
    }

    QuietPlaybook playbook(folder);
    Session &session = playbook.session;
    PlayStore &store = playbook.store;
    ExchangeImport importer(session, store);
    OneAnswerHost host(size);
    importer.setHost(&host);
    const ExchangeImport::Outcome outcome = importer.importFile(input);
    if (outcome.stored() && session.tables.sequences.isEmpty())
        std::abort();

    QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next().mid(dir.path().size() + 1);
        if (entry != QLatin1String("in.qvb") && entry != QLatin1String("book")
            && !entry.startsWith(QLatin1String("book/data")))
            std::abort();
    }
    if (outcome.kind != ExchangeImport::Outcome::Kind::Replaced) {
        QFile file(existing);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != Existing)
            std::abort();
    }
    store.FillPlayDataset();
    for (const PlayRow &row : std::as_const(session.tables.plays)) {
        if (!store.FillSequenceDataset(row.Category, row.Drillname))
            std::abort();
    }

    const OtherFile text = OtherFile::read(input);
    if (!text.replace && !text.whole.isEmpty())
        std::abort();
    return 0;
}
