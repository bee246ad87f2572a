/*
 * Fills a data module with the one play every benchmark playbook is built from: five sequences,
 * each with a short rich text and twenty parts. The parts differ only by their index, so the play
 * is the same on every call.
 */
#pragma once

#include "store/datamodule.h"

// The play the benchmark playbooks are made of: five sequences of twenty
// parts (players and passes) with a short rich text each.
constexpr int BenchmarkSequences = 5;
constexpr int BenchmarkPartsPerSequence = 20;

inline void addBenchmarkPlay(DataModule &data)
{
    Tables &tables = data.tables();
    for (int s = 1; s <= BenchmarkSequences; ++s) {
        data.addsequence(s, s, false);
        tables.sequences.last().Text = QStringLiteral(
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Centre forward holds the "
            "two metre line; wings swim in on the whistle.\\par}\r\n");
        for (int p = 1; p <= BenchmarkPartsPerSequence; ++p) {
            PartFields part;
            // Every fourth part is a pass, so each sequence holds five passes (parts 4, 8, 12, 16
            // and 20) and fifteen circles.
            part.Type = p % 4 == 0 ? QStringLiteral("pass") : QStringLiteral("Circle");
            part.Graphicnr = p;
            part.x1 = qint16(10 * p);
            // Each part starts at y1 = 12 × sequence + part, so part 20 of sequence 5 starts at
            // (200, 80) and ends 20 units right and down.
            part.y1 = qint16(12 * s + p);
            part.x2 = qint16(part.x1 + 20);
            part.y2 = qint16(part.y1 + 20);
            part.color = 0x0000ff;
            part.tekst = QString::number(p);
            part.fontname = QStringLiteral("Arial");
            part.tagnr = p;
            data.addpart(s, part);
        }
    }
}
