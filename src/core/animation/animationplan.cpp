#include "animation/animationplan.h"

#include "model/parttypes.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Only what the animation draws a mover with: its place and size, its
// looks and its label; never magnified away (x2 = 0) and a facing line of
// pen-width factor 1.
Mover moverOf(const PartRow &row)
{
    Mover mover;
    PartFields &part = mover.part;
    part.level = row.level;
    part.Graphicnr = row.Graphicnr;
    part.Type = row.Type;
    part.x1 = row.x1;
    part.y1 = row.y1;
    part.y2 = row.y2;
    part.thickness = 1;
    part.rotation = row.rotation;
    part.arrow = row.arrow;
    part.color = row.color;
    part.color2 = row.color2;
    part.tekst = row.tekst;
    part.transparent = row.transparent;
    mover.target = mover.place();
    return mover;
}

// The parts of every drawing in storage order, gathered in one walk over
// the table.
QHash<int, QList<const PartRow *>> partsByDrawing(const DataModule &data)
{
    QHash<int, QList<const PartRow *>> drawings;
    for (const PartRow &row : data.tables().parts)
        drawings[row.Drawingnr].append(&row);
    return drawings;
}

QList<Mover> moversOf(const QList<const PartRow *> &parts)
{
    QList<const PartRow *> rows;
    for (const PartRow *row : parts) {
        if (is_symbol(row->Type) || is_ball(row->Type))
            rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const PartRow *a, const PartRow *b) {
        return a->level != b->level ? a->level < b->level : a->Partnr < b->Partnr;
    });
    QList<Mover> movers;
    movers.reserve(rows.size());
    for (const PartRow *row : rows)
        movers.append(moverOf(*row));
    return movers;
}

// Symbol and ball codes are matched without regard to letter case.
QString codeKey(const QString &type)
{
    return type.toLower();
}

QString key(const QString &code, const QString &value)
{
    return code + QChar(0x1f) + value;
}

QString numberText(const Mover &mover)
{
    return QString::number(mover.part.Graphicnr);
}

// The movers of the next sequence grouped by a key, each group in list
// order. first() hands out the first mover of a group that is not taken
// yet; since movers are only ever taken, each group is walked once, and
// matching stays linear in the movers however crowded a sketch is.
class Candidates {
public:
    template <typename KeyOf>
    Candidates(const QList<Mover> &movers, KeyOf keyOf) : movers(movers)
    {
        for (qsizetype i = 0; i < movers.size(); ++i)
            groups[keyOf(movers.at(i))].indices.append(i);
    }

    // The list position of the first free mover of the group; -1 for none.
    qsizetype first(const QString &groupKey)
    {
        const auto found = groups.find(groupKey);
        if (found == groups.end())
            return -1;
        Group &group = found.value();
        while (group.next < group.indices.size() && movers.at(group.indices.at(group.next)).taken)
            ++group.next;
        return group.next < group.indices.size() ? group.indices.at(group.next) : -1;
    }

private:
    struct Group {
        QList<qsizetype> indices;
        qsizetype next = 0;
    };
    const QList<Mover> &movers;
    QHash<QString, Group> groups;
};

qsizetype earliest(std::initializer_list<qsizetype> positions)
{
    qsizetype best = -1;
    for (const qsizetype position : positions) {
        if (position >= 0 && (best < 0 || position < best))
            best = position;
    }
    return best;
}

// A player who changes sides keeps the cap number: a Circle becomes a
// Triangle or the other way round.
QString otherSide(const QString &code)
{
    if (code == QLatin1String("circle"))
        return QStringLiteral("triangle");
    if (code == QLatin1String("triangle"))
        return QStringLiteral("circle");
    return {};
}

void match(Mover &from, Mover &to, int pass, AnimatedSequence &step)
{
    from.target = to.place();
    from.match = pass;
    from.length = calc_length(from.place(), to.place());
    to.taken = true;
    step.longest = std::max(step.longest, from.length);
}

// The four passes over the movers of one sequence, each taking for every
// mover still without a partner the first free mover of the next sequence
// that the pass accepts.
void matchStep(AnimatedSequence &from, QList<Mover> &to)
{
    const auto number = [](const Mover &m) { return key(codeKey(m.part.Type), numberText(m)); };
    const auto label = [](const Mover &m) { return key(codeKey(m.part.Type), m.part.tekst); };
    Candidates byNumber(to, number);
    Candidates byLabel(to, label);
    Candidates byNumberText(to, number);

    QList<Mover> &movers = from.movers;
    // Same slot: the mover at the same place in the list, same number and code.
    for (qsizetype i = 0; i < movers.size() && i < to.size(); ++i) {
        Mover &a = movers[i];
        Mover &b = to[i];
        if (!b.taken && a.part.Graphicnr == b.part.Graphicnr
            && codeKey(a.part.Type) == codeKey(b.part.Type))
            match(a, b, MatchPass::SameSlot, from);
    }
    const auto pass = [&](int passNumber, auto candidateOf) {
        for (Mover &a : movers) {
            if (a.match != MatchPass::None)
                continue;
            if (const qsizetype b = candidateOf(a); b >= 0)
                match(a, to[b], passNumber, from);
        }
    };
    pass(MatchPass::SameNumber, [&](const Mover &a) { return byNumber.first(number(a)); });
    pass(MatchPass::SideChange, [&](const Mover &a) {
        const QString side = otherSide(codeKey(a.part.Type));
        return side.isEmpty() ? qsizetype(-1) : byNumber.first(key(side, numberText(a)));
    });
    pass(MatchPass::SameLabel, [&](const Mover &a) {
        const QString code = codeKey(a.part.Type);
        return earliest({byLabel.first(key(code, a.part.tekst)),
                         byLabel.first(key(code, numberText(a))),
                         byNumberText.first(key(code, a.part.tekst))});
    });
}

bool hasOwnColour(int field, const DataModule &data, const char *setting)
{
    return field != 0
        && (field & 0xFFFFFF) != (data.getparam(QLatin1String(setting)).number & 0xFFFFFF);
}

} // namespace

double calc_length(QPoint from, QPoint to)
{
    return std::hypot(double(to.x() - from.x()), double(to.y() - from.y()));
}

AnimationPlan AnimationPlan::build(const DataModule &data)
{
    AnimationPlan plan;
    get_players(data, plan);
    get_courts(data, plan);
    return plan;
}

void get_players(const DataModule &data, AnimationPlan &plan)
{
    const int count = data.sequencecount();
    const QHash<int, QList<const PartRow *>> drawings = partsByDrawing(data);
    plan.sequences.clear();
    plan.sequences.reserve(count);
    for (int s = 1; s <= count; ++s) {
        AnimatedSequence sequence;
        sequence.drawing = data.getdrawingnr(s);
        sequence.real = !data.getanimationonly(s);
        sequence.movers = moversOf(drawings.value(sequence.drawing));
        plan.sequences.append(std::move(sequence));
    }
    for (int s = 0; s + 1 < count; ++s)
        matchStep(plan.sequences[s], plan.sequences[s + 1].movers);
    // The last sequence goes nowhere: every mover stays where it is.
    if (count > 0) {
        for (Mover &mover : plan.sequences.last().movers)
            mover.match = MatchPass::SameLabel;
    }
}

void get_courts(const DataModule &data, AnimationPlan &plan)
{
    // Sequences whose court is the plain court of the settings share one
    // picture (court drawing 0). A plug-in court, named by a drawing or by
    // the settings, is always drawn from each sequence's own drawing, so
    // that the animation shows the court its sketches show.
    bool ownDrawings = !data.getplugin().name.isEmpty();
    for (const AnimatedSequence &sequence : std::as_const(plan.sequences))
        ownDrawings = ownDrawings || data.courtplugin(sequence.drawing);

    const QHash<int, QList<const PartRow *>> drawings = partsByDrawing(data);
    for (AnimatedSequence &sequence : plan.sequences) {
        const PartRow *court = nullptr;
        bool areas = false;
        for (const PartRow *part : drawings.value(sequence.drawing)) {
            if (!court && isCourt(part->Type))
                court = part;
            areas = areas || part->Type == PartType::PolyEnd || isEllipse(part->Type);
        }
        if (!court) {
            sequence.courtIndex = AnimatedSequence::NoCourt;
            sequence.courtDrawing = sequence.drawing;
            continue;
        }
        sequence.courtIndex = court->Graphicnr;
        const bool own = ownDrawings || areas || court->x2 != 0 || court->y2 != 0
                      || hasOwnColour(court->thickness, data, "Border")
                      || hasOwnColour(court->rotation, data, "Court")
                      || hasOwnColour(court->arrow, data, "Threepoi")
                      || hasOwnColour(court->color, data, "Bucket");
        sequence.courtDrawing = own ? sequence.drawing : 0;
    }
}
