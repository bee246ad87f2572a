#pragma once

#include "sketchparts.h"

#include "store/playsnapshot.h"

#include <QList>

// A play of n sequences on court 3 in which two players and a ball swim
// down the pool, 40 units a sequence; sequence 1 also has a pass. The
// animated exports draw it quickly.
struct SwimmingPlay {
    PlaySnapshot snapshot;
    DataModule &data = snapshot.data;

    explicit SwimmingPlay(int sequences, const QList<int> &animationOnly = {}, int playerColor = 0)
    {
        for (int s = 1; s <= sequences; ++s) {
            data.addsequence(s, s, animationOnly.contains(s));
            data.addpart(s, court(3));
            const int y = 80 + 40 * (s - 1);
            data.addpart(s, player(QStringLiteral("Circle"), 4, 60, y, playerColor));
            data.addpart(s, player(QStringLiteral("Triangle"), 2, 200, y + 10));
            data.addpart(s, player(QStringLiteral("Ball"), 0, 120, y));
            if (s == 1)
                data.addpart(s, part(PartType::PassEnd, 60, 80, 200, 90));
        }
    }

    static PartFields court(int index)
    {
        PartFields fields = part(PartType::Court, 0, 0);
        fields.Graphicnr = index;
        return fields;
    }

    static PartFields player(const QString &type, int number, int x, int y, int color = 0)
    {
        PartFields fields = part(type, x, y);
        fields.Graphicnr = number;
        fields.color = color;
        return fields;
    }
};
