#pragma once

#include "model/tables.h"
#include "store/datamodule.h"

#include <QList>
#include <QPoint>

// One symbol or ball of a sequence as the animation moves it: the fields it
// is drawn with, and where it goes in the next sequence.
struct Mover {
    PartFields part;   // the place is part.x1, part.y1
    QPoint target;     // its place in the next sequence (its own when unmatched)
    int match = 0;     // 0: no partner; 1-4: the matching pass that found one
    double length = 0; // from its place to the target, in sketch units
    bool taken = false; // a mover of the previous sequence goes to this one

    QPoint place() const { return {part.x1, part.y1}; }
};

// How the matching passes name a match.
namespace MatchPass {
constexpr int None = 0;
constexpr int SameSlot = 1;
constexpr int SameNumber = 2;
constexpr int SideChange = 3;
constexpr int SameLabel = 4; // also every mover of the last sequence
} // namespace MatchPass

// What the animation knows of one sequence.
struct AnimatedSequence {
    int drawing = 0;
    bool real = true; // not "animation only": the Sketch option stops here
    QList<Mover> movers;
    // The longest movement of the step to the next sequence; a step in which
    // nothing moves keeps 0.1 and takes a single frame.
    double longest = 0.1;
    // The court layout; NoCourt for a drawing without a court part, which is
    // drawn on white as its sketch is.
    static constexpr int NoCourt = -1;
    int courtIndex = 0;
    // The drawing the court is drawn with; 0 draws the court as the
    // settings have it (no areas), which every such sequence shares.
    int courtDrawing = 0;
};

// The movers, matches and courts of every sequence of a play, built once
// when the animation starts and not changed while it runs. There is no
// limit on the number of sequences or of movers.
struct AnimationPlan {
    QList<AnimatedSequence> sequences; // sequence s at index s - 1

    int count() const { return int(sequences.size()); }
    // Sequence s (1 <= s <= count()).
    const AnimatedSequence &sequence(int s) const { return sequences.at(s - 1); }

    // get_players and get_courts over the loaded play.
    static AnimationPlan build(const DataModule &data);
};

// The movers of every sequence (symbols and balls by layer, then part
// number) matched to the movers of the next sequence.
void get_players(const DataModule &data, AnimationPlan &plan);
// The court index and court drawing of every sequence.
void get_courts(const DataModule &data, AnimationPlan &plan);

// The distance between two places, in sketch units.
double calc_length(QPoint from, QPoint to);
