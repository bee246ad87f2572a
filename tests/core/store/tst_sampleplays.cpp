#include "animation/animationplan.h"
#include "model/parttypes.h"
#include "playbookfolder.h"
#include "render/renderer.h"
#include "store/backuprestore.h"
#include "store/playfile/playkeys.h"
#include "store/playfile/playreading.h"
#include "store/playfile/playrecord.h"
#include "store/playsnapshot.h"
#include "text/linereader.h"
#include "text/parsednumber.h"
#include "text/sequencetext.h"

#include <QFile>
#include <QHash>
#include <QLineF>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace {

const QString SamplePlays = QStringLiteral(QUORVANE_SAMPLE_PLAYS);

struct NameList : RestoreHost {
    QStringList names;
    void playRestored(const QString &name) override { names << name; }
};

// The headers of the records in the backup file as they stand in it (the
// restore does not carry the intro into the playbook), by "Category/Name";
// promised is the number of plays the file announces.
QHash<QString, PlayRow> recordHeaders(const QString &path, int &promised)
{
    QHash<QString, PlayRow> headers;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return headers;
    LineReader lines(file);
    lines.next();
    const int version = PlayReading::versionOf(lines.line());
    lines.next();
    promised = parseNumber(PlayKeys::value(lines.line())).value;
    PlaySnapshot scratch;
    for (int i = 0; i < promised; ++i) {
        lines.next();
        PlayRow header;
        if (PlayRecord::readKey(lines, header) != PlayReadError::None
            || PlayRecord::readBody(lines, version, scratch.data, header) != PlayReadError::None)
            break;
        headers.insert(header.Category + u'/' + header.Drillname, header);
    }
    return headers;
}

bool isPlayer(const QString &type)
{
    return isOffensePlayer(type) || isDefensePlayer(type);
}

// The middle of a symbol's or a ball's cell.
QPointF centre(const PartFields &part)
{
    const double half = is_ball(part.Type) ? 10.5 : 11;
    return {part.x1 + half, part.y1 + half};
}

QList<PartRow> partsOf(const PlaySnapshot &play, int sequence)
{
    const int drawing = play.data.getdrawingnr(sequence);
    QList<PartRow> parts;
    for (const PartRow &part : play.tables.parts) {
        if (part.Drawingnr == drawing)
            parts << part;
    }
    return parts;
}

// The part of parts that passes test and whose centre is nearest to point,
// if it lies within reach.
std::optional<PartRow> nearest(const QList<PartRow> &parts, QPointF point, double reach,
                               bool (*test)(const QString &))
{
    std::optional<PartRow> found;
    for (const PartRow &part : parts) {
        const double distance = QLineF(point, centre(part)).length();
        if (test(part.Type) && distance <= reach && (!found || distance < QLineF(point, centre(*found)).length()))
            found = part;
    }
    return found;
}

QString at(int sequence)
{
    return QStringLiteral("sequence %1").arg(sequence);
}

QString describe(int sequence, const PartFields &part)
{
    return at(sequence) + QStringLiteral(": %1 %2 at %3,%4").arg(part.Type).arg(part.Graphicnr).arg(part.x1).arg(part.y1);
}

} // namespace

// The sample plays offered on a first start, restored from the file that
// ships with the program into an empty playbook: a new coach's first look
// at the program, so every play must restore, draw, explain and animate.
class TestSamplePlays : public QObject {
    Q_OBJECT

    PlaybookFolder book;
    BackupRestore::Outcome outcome;
    QStringList announced;
    int promised = -1;
    QHash<QString, PlayRow> records;

    // One row per play of the playbook, named "Category/Name".
    void playRows()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        for (const PlayRow &play : std::as_const(book.session.tables.plays)) {
            const QString key = play.Category + u'/' + play.Drillname;
            QTest::newRow(qPrintable(key)) << play.Category << play.Drillname;
        }
    }

    // The play of the current row, read from its file in the playbook; the
    // reader's message when it cannot be read.
    QString load(PlaySnapshot &play)
    {
        QFETCH(QString, category);
        QFETCH(QString, name);
        return play.load(book.store.playPath(category, name)).message;
    }

private Q_SLOTS:
    void initTestCase()
    {
        records = recordHeaders(SamplePlays, promised);
        BackupRestore restore(book.session, book.store);
        NameList host;
        restore.setHost(&host);
        outcome = restore.recover2(SamplePlays);
        announced = host.names;
    }

    void restoresEveryPlayWithoutAWord()
    {
        QCOMPARE(book.prompter.messages, QStringList());
        QVERIFY(promised > 0);
        QCOMPARE(outcome.restored, promised);
        QCOMPARE(announced.size(), promised);
        QCOMPARE(book.session.tables.plays.size(), promised);
        QCOMPARE(records.size(), promised);
    }

    // At least twelve plays, spread over the five categories a coach
    // looks in; drills are filed as drills.
    void coversTheCategories()
    {
        const QList<PlayRow> &plays = book.session.tables.plays;
        QVERIFY2(plays.size() >= 12, qPrintable(QString::number(plays.size())));
        QHash<QString, int> perCategory;
        for (const PlayRow &play : plays) {
            ++perCategory[play.Category];
            const bool drill = play.Category == QLatin1String("Drills");
            QCOMPARE(play.Type, drill ? QLatin1String("Drill") : QLatin1String("Play"));
        }
        const QStringList categories{"Attack", "Counter attack", "Defence", "Drills", "Special situations"};
        QStringList found = perCategory.keys();
        found.sort();
        QCOMPARE(found, categories);
        for (const QString &category : categories)
            QVERIFY2(perCategory.value(category) >= 2, qPrintable(category));
    }

    void header_data() { playRows(); }
    // The header a coach reads in the play information: an intro in the
    // file, a quality mark, a minimum age, a sub-category, and counts that
    // match the first sketch.
    void header()
    {
        QFETCH(QString, category);
        QFETCH(QString, name);
        const PlayRow record = records.value(category + u'/' + name);
        QVERIFY(!record.Intro.trimmed().isEmpty());
        QVERIFY(!record.Intro.contains(u'\n'));

        PlaySnapshot play;
        const QString message = load(play);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QVERIFY(play.header.Quality >= 1 && play.header.Quality <= 5);
        QVERIFY(play.header.Agegroup >= 8 && play.header.Agegroup <= 18);
        QVERIFY(!play.header.Subcat1.isEmpty());
        const QList<PartRow> first = partsOf(play, 1);
        QCOMPARE(play.header.Nrplayers, std::count_if(first.cbegin(), first.cend(), [](const PartRow &part) {
                     return isPlayer(part.Type);
                 }));
        QCOMPARE(play.header.Nrballs, std::count_if(first.cbegin(), first.cend(), [](const PartRow &part) {
                     return is_ball(part.Type);
                 }));
    }

    void drawsAndExplainsEverySequence_data() { playRows(); }
    void drawsAndExplainsEverySequence()
    {
        PlaySnapshot play;
        const QString message = load(play);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        const int sequences = play.data.sequencecount();
        QVERIFY2(sequences >= 4, qPrintable(QString::number(sequences)));

        RenderContext context(play.data, QString());
        for (int s = 1; s <= sequences; ++s) {
            const QList<PartRow> parts = partsOf(play, s);
            QVERIFY2(std::any_of(parts.cbegin(), parts.cend(), [](const PartRow &part) { return isCourt(part.Type); }),
                     qPrintable(at(s)));
            QImage picture;
            getimage(picture, 1, s, context);
            QVERIFY2(!picture.isNull(), qPrintable(at(s)));
            QCOMPARE(picture.size(), QSize(SketchWidth, SketchHeight));

            QString stored;
            play.data.getseqtext(s, stored);
            QTextDocument document;
            SequenceText::load(stored, document);
            QVERIFY2(!SequenceText::plain(document).trimmed().isEmpty(), qPrintable(at(s)));
        }
    }

    void animates_data() { playRows(); }
    // Every step moves something, and every player of a sequence finds
    // himself in the next one, so that nobody vanishes in the middle of a
    // play.
    void animates()
    {
        PlaySnapshot play;
        const QString message = load(play);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        const AnimationPlan plan = AnimationPlan::build(play.data);
        QCOMPARE(plan.count(), play.data.sequencecount());
        for (int s = 1; s < plan.count(); ++s) {
            const AnimatedSequence &sequence = plan.sequence(s);
            QVERIFY2(sequence.longest > 0.1, qPrintable(at(s) + QStringLiteral(" stands still")));
            for (const Mover &mover : sequence.movers) {
                if (isPlayer(mover.part.Type))
                    QVERIFY2(mover.match != MatchPass::None, qPrintable(describe(s, mover.part)));
            }
        }
    }

    void linesLeadIntoTheNextSequence_data() { playRows(); }
    // A swim or a screen starts at a player and ends on the spot where that
    // player stands in the next sequence; a pass, a dribble or a shot ends
    // by the ball there (short of the receiver, beside whom the ball is
    // drawn). The last sequence has nothing after it, so a shot is the only
    // line it may show.
    void linesLeadIntoTheNextSequence()
    {
        PlaySnapshot play;
        const QString message = load(play);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        const int sequences = play.data.sequencecount();
        for (int s = 1; s < sequences; ++s) {
            const QList<PartRow> parts = partsOf(play, s);
            const QList<PartRow> next = partsOf(play, s + 1);
            for (const PartRow &line : parts) {
                const QPointF start(line.x1, line.y1);
                const QPointF end(line.x2, line.y2);
                if (line.Type == PartType::LoopEnd || line.Type == PartType::ScreenEnd) {
                    const std::optional<PartRow> there = nearest(next, end, 1.5, isPlayer);
                    QVERIFY2(there, qPrintable(describe(s, line)));
                    const auto before = std::find_if(parts.cbegin(), parts.cend(), [&](const PartRow &part) {
                        return part.Type == there->Type && part.Graphicnr == there->Graphicnr;
                    });
                    QVERIFY2(before != parts.cend() && QLineF(centre(*before), start).length() <= 13,
                             qPrintable(describe(s, line)));
                } else if (line.Type == PartType::PassEnd || line.Type == PartType::DribbleEnd
                           || line.Type == PartType::ShotEnd) {
                    QVERIFY2(nearest(next, end, 30, is_ball), qPrintable(describe(s, line)));
                }
            }
        }
        for (const PartRow &part : partsOf(play, sequences))
            QVERIFY2(!is_line(part.Type) || isShot(part.Type), qPrintable(describe(sequences, part)));
    }
};

QTEST_MAIN(TestSamplePlays)
#include "tst_sampleplays.moc"
