#pragma once

#include "print/playreport.h"

#include <QString>

class DataModule;

// The choices of the print window of a play or category ("Pr..." keys) or
// of the play list ("Pq..." keys), read when the window is shown and
// written back when a print starts.
struct PrintChoices {
    enum class Scope { Play, Category, List };

    Scope scope = Scope::Play;
    bool preview = false;
    bool listOnly = false;
    bool header = true;
    bool contents = false;
    bool categoryNewPage = false;
    bool playNewPage = false;
    bool newspaper = false;
    bool columns = false;
    int columnCount = 2;
    bool noText = false;
    bool hidePlayName = false;
    int imageQuality = 2;
    QString headingText;

    static constexpr int MaxHeading = 128;

    // The list's choices read from "Pq..." keys; the play's from "Pr...".
    // A stored column count is a whole number from 1 to maxColumns whatever
    // the file holds.
    static PrintChoices read(const DataModule &data, bool list, int maxColumns);
    void write(DataModule &data) const;

    // The report these choices print. category heads the first page of a
    // play print without contents page.
    ReportSettings report(const QString &category) const;
};

// The column count field: text that is no number becomes 2, a number above
// the maximum the maximum, and the count is at least 1.
int columnFieldValue(const QString &text, int maximum);

// The older print window's font scaling: every "\fs" size in the rich text
// scaled by fontSize / 10, as whole points.
QString ResizeFont(const QString &rtf, int fontSize);
