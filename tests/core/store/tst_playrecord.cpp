/*
 * Exercises the keyed play record in both directions. Fixture records of versions 0.2, 0.4 and
 * 0.7, and records built by recordOfVersion for each version from 0.2 to 0.7, are read through
 * loadExchangeFile, and the header, sequences and parts that come out are checked. A full 0.7 play
 * read by PlayFile::read is written with ExchangeFile::write, compared with golden bytes and read
 * back. Damaged records given to ExchangeFile::read must give one exact PlayReadError and leave
 * the tables as they were. Two backup records on one LineReader are read with PlayRecord::readKey
 * and readBody. summary and described flatten a PartRow so a whole part is checked in one
 * comparison.
 */
#include "loadedplay.h"
#include "store/datamodule.h"
#include "store/playfile/playfile.h"
#include "store/playfile/playrecord.h"
#include "text/linereader.h"
#include "text/textroutines.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

namespace {

// Part fields as a list for compact comparisons: type, x1, y1, x2, y2,
// colour, second colour, tag, level, transparent.
QStringList summary(const PartRow &row)
{
    // The coordinates are cast to int because a braced list in a range-for needs one element type;
    // the other fields are used as they stand.
    QStringList fields{row.Type};
    for (int value : {int(row.x1), int(row.y1), int(row.x2), int(row.y2), row.color, row.color2, row.tagnr,
                      row.level, row.transparent})
        fields.append(QString::number(value));
    return fields;
}

// A record of the given version laid out as that version has it: one
// sequence with a ball, a "shot" line with the text a|b, a circle whose x2
// is 999 and y2 14, and an ellipse. Values a version lacks are left out.
QByteArray recordOfVersion(int version)
{
    // The empty line follows the intro, as in every record built in this document.
    QStringList lines{"Version  = Quorvane 0." + QString::number(version), "Intro    = ", "",
                      "Type     = Drill", "Category = Old", "Playname = Versions", "Nr_seq   = 1"};
    // Header values appear from 0.5, which is why the quality column of versionRules_data is 0
    // below 0.5 and 4 from 0.5.
    if (version >= 5)
        lines += {"Quality  = 4", "Nrplayers= 6", "Nrballs  = 1", "Agegroup = 12", "Hide     = 0",
                  "Subcat1  = ", "Subcat2  = ", "Subcat3  = ", "Createdby= Coach"};
    // Only 0.7 has the dates, the drill time and Extra1.
    if (version >= 7)
        lines += {"Credate  = ", "Moddate  = ", "Drilltime= ", "Extra1   = "};
    // The Text key is followed by its rich text on a line of its own.
    lines += {"Animation= No", "Text     = ", "{\\rtf1 t\\par}"};
    // The focus text starts at 0.5, so the expected focus is empty below that version.
    if (version >= 5)
        lines += {"Focus    = ", "focus"};
    lines += "Nr_parts = 4";
    // Extra2 belongs to the sequence and appears only from 0.7.
    if (version >= 7)
        lines += "Extra2   = e";
    // Appends one part with its keys in record order. corners is taken by value, so takeFirst pops
    // from this call's own copy in the order x1, y1, x2, y2.
    const auto part = [&](const QString &type, int graphicnr, QList<int> corners, const QString &text) {
        lines += {"Graphicnr= " + QString::number(graphicnr), "type     = " + type};
        for (const char *key : {"x1       = ", "y1       = ", "x2       = ", "y2       = "})
            lines += key + QString::number(corners.takeFirst());
        // Style values and playtext come from 0.4 and the colour from 0.3. The text "a|b" only
        // reaches the expected rows from 0.4, and the colour 255 only from 0.3.
        if (version >= 4)
            lines += {"thickness = 2", "rotation  = 0", "arrow    = 1"};
        if (version >= 3)
            lines += "color    = 255";
        if (version >= 7)
            lines += "color2   = 100";
        if (version >= 4)
            lines += "playtext = " + text;
        if (version >= 5)
            lines += "fontname = Arial";
        // From 0.7 every part has tag 9 and level 7000. Below that the reader supplies them: the
        // tags 1 to 4 follow the part's position, and the levels 5000, 6000, 4000 and 1000 follow
        // its type, as in the expected rows.
        if (version >= 7)
            lines += {"tagnr    = 9", "level    = 7000", "transpar = 0", "extra3   = x", "extra4   = y"};
    };
    // The ball is written at 50,50. Below 0.5 it is expected at 43,43, because the reader moves
    // balls of old records.
    part("Ball", 1, {50, 50, 0, 0}, "");
    // Below 0.6 the type comes back as "pshot". From 0.5 the text "a|b" comes back with a line
    // break in place of the bar.
    part("shot", 0, {10, 10, 40, 40}, "a|b");
    // x2 = 999 marks the sequence animation-only only at 0.2. y2 = 14 survives only at 0.7;
    // earlier rows expect 0.
    part("Circle", 3, {100, 100, 999, 14}, "");
    // Below 0.7 the ellipse is expected as transparent 1 with extra3 "1"; at 0.7 the record gives
    // 0 and "x".
    part("ellipse", 0, {20, 20, 60, 60}, "");
    // crlf joins the lines into the bytes the reader is given.
    return crlf(lines);
}

// What a reader made of one part, in one line.
QString described(const PartRow &row)
{
    // Puts a whole part in one string, so a failing list comparison shows every field. CR LF in
    // the text becomes a literal \n, so "a\r\nb" matches the 'a\nb' of the expected rows. The
    // two-argument arg call fills %9 and %10 together.
    return QStringLiteral("%1 %2,%3,%4,%5 thick %6 color %7/%8 text '%9' font '%10' tag %11 level %12 transp %13 '%14'")
        .arg(row.Type)
        .arg(row.x1).arg(row.y1).arg(row.x2).arg(row.y2)
        .arg(row.thickness).arg(row.color).arg(row.color2)
        .arg(QString(row.tekst).replace(QLatin1String("\r\n"), QLatin1String("\\n")), row.fontname)
        .arg(row.tagnr).arg(row.level).arg(row.transparent)
        .arg(row.extra3);
}

} // namespace

// The keyed play record of exchange files, backups and complete play lists:
// the version rules of old records, the writer, and records that stop
// half-way.
class TestPlayRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Reads a 0.2 fixture, the oldest version the reader accepts.
    void version02()
    {
        Loaded play;
        loadExchangeFile(fixture(QStringLiteral("record_v02.qvb")), play);
        QCOMPARE(play.error, PlayReadError::None);
        QCOMPARE(play.version, QStringLiteral("0.2"));
        // Names are trimmed and lose the characters that cannot be in a key.
        QCOMPARE(play.header.Category, QStringLiteral("Old _one_"));
        QCOMPARE(play.header.Drillname, QStringLiteral("Two_three"));
        QCOMPARE(play.header.Intro, QString());
        // No header values exist before 0.5, so Quality stays 0.
        QCOMPARE(play.header.Quality, 0);

        QCOMPARE(play.tables.sequences.size(), 2);
        // Plain text becomes rich text as the rich edit control saves it.
        QCOMPARE(play.tables.sequences[0].Text,
                 QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                                "\\viewkind4\\uc1\\pard\\f0\\fs20 Plain line one\\par\r\n"
                                "Brace \\{x\\} and back\\\\slash\\par\r\n}"));
        // x2 = 999 made the sequence animation-only and stays.
        QVERIFY(play.tables.sequences[0].Animationonly);
        QVERIFY(!play.tables.sequences[1].Animationonly);
        // The circle keeps x2 999. Its colour is 0 because there is no colour before 0.3. The
        // second colour -1, tag 2 and level 4000 are the reader's own values.
        QCOMPARE(summary(part(play.tables, 1, 2)),
                 QStringList({"Circle", "100", "100", "999", "0", "0", "-1", "2", "4000", "0"}));
        QCOMPARE(summary(part(play.tables, 2, 1)),
                 QStringList({"Circle", "110", "100", "0", "0", "0", "-1", "2", "4000", "0"}));
        // Balls of old records were placed by their corner.
        QCOMPARE(summary(part(play.tables, 2, 2)),
                 QStringList({"Ball", "50", "50", "0", "0", "0", "-1", "3", "5000", "0"}));
    }

    // Reads a 0.4 fixture: colours and style values are present, while fonts, focus texts and line
    // breaks in texts are not.
    void version04()
    {
        Loaded play;
        loadExchangeFile(fixture(QStringLiteral("record_v04.qvb")), play);
        QCOMPARE(play.error, PlayReadError::None);
        QCOMPARE(play.header.Type, QStringLiteral("Play"));
        QCOMPARE(play.header.Drillname, QStringLiteral("Four"));
        QVERIFY(play.tables.sequences[0].Animationonly);
        QCOMPARE(play.tables.sequences[0].Text, QStringLiteral("{\\rtf1 four\\par\r\n}"));
        QCOMPARE(play.tables.sequences[0].Focus, QString());

        const PartRow &circle = part(play.tables, 1, 2);
        // Colour 255 is read because colours start at 0.3; y2 is still dropped before 0.7.
        QCOMPARE(summary(circle), QStringList({"Circle", "100", "100", "0", "0", "255", "-1", "2", "4000", "0"}));
        QCOMPARE(circle.tekst, QStringLiteral("7"));
        QCOMPARE(summary(part(play.tables, 1, 3)),
                 QStringList({"Ball", "50", "50", "0", "0", "0", "-1", "3", "5000", "0"}));
        const PartRow &shot = part(play.tables, 1, 4);
        // "shot" is renamed "pshot" because the record is older than 0.6.
        QCOMPARE(shot.Type, QStringLiteral("pshot"));
        QCOMPARE(shot.tekst, QStringLiteral("a|b")); // no line breaks before 0.5
        QCOMPARE(shot.fontname, QString());
        // Thickness, rotation and arrow are read from 0.4 on.
        QCOMPARE(QList<int>({shot.thickness, shot.rotation, shot.arrow}), QList<int>({2, 0, 1}));
        QCOMPARE(summary(part(play.tables, 2, 1)),
                 QStringList({"Circle", "120", "100", "0", "0", "0", "-1", "2", "4000", "0"}));
        const PartRow &ellipse = part(play.tables, 2, 2);
        // The ellipse gets transparent 1 and extra3 "1", the same values the versionRules rows
        // expect below 0.7.
        QCOMPARE(ellipse.transparent, 1);
        QCOMPARE(ellipse.extra3, QStringLiteral("1"));
    }

    // Reads a 0.7 fixture that carries every header and part value.
    void version07()
    {
        Loaded play;
        loadExchangeFile(fixture(QStringLiteral("record_v07.qvb")), play);
        QCOMPARE(play.error, PlayReadError::None);
        const PlayRow &h = play.header;
        QCOMPARE(h.Intro, QStringLiteral("Hello"));
        QCOMPARE(h.Type, QStringLiteral("Drill"));
        QCOMPARE(h.Category, QStringLiteral("Attack"));
        QCOMPARE(h.Drillname, QStringLiteral("Seven"));
        QCOMPARE(QList<int>({h.Quality, h.Nrplayers, h.Nrballs, h.Agegroup, h.Hide}), QList<int>({4, 6, 1, 12, 0}));
        QCOMPARE(h.Subcat1, QStringLiteral("Counter"));
        QCOMPARE(h.Createdby, QStringLiteral("Coach"));

        const SequenceRow &first = play.tables.sequences[0];
        QVERIFY(first.Animationonly);
        QCOMPARE(first.Text, QStringLiteral("{\\rtf1 seven\\par\r\n}"));
        QCOMPARE(first.Focus, QStringLiteral("Focus text"));
        QCOMPARE(first.Extra2, QStringLiteral("abc"));

        // Level -9999 and a level that is not a number count as missing, a
        // transparent value that is not a number as 0; y2 stays from 0.7 on.
        const PartRow &circle = part(play.tables, 1, 2);
        QCOMPARE(summary(circle), QStringList({"Circle", "100", "100", "0", "14", "0", "-1", "2", "4000", "0"}));
        QCOMPARE(circle.extra3, QStringLiteral("pad"));
        QCOMPARE(circle.extra4, QStringLiteral("four"));
        const PartRow &shot = part(play.tables, 1, 3);
        // This shot keeps its record's second colour 255 but gets tag 3 and level 6000, the values
        // a shot in third place gets when its own values count as missing.
        QCOMPARE(summary(shot), QStringList({"shot", "10", "10", "40", "40", "0", "255", "3", "6000", "0"}));
        QCOMPARE(shot.tekst, QStringLiteral("a\r\nb"));
        QCOMPARE(shot.fontname, QStringLiteral("Arial"));
        QCOMPARE(summary(part(play.tables, 2, 1)),
                 QStringList({"Circle", "105", "100", "0", "0", "0", "-1", "2", "4000", "0"}));
    }

    // Each version rule of the record reader, at the versions where it
    // changes: colours from 0.3, style and text from 0.4, header values,
    // focus texts, line breaks in texts and fonts from 0.5, "shot" kept
    // from 0.6, the rest of the part from 0.7; animation-only by x2 999
    // before 0.3, balls moved before 0.5, symbol sizes dropped up to 0.6.
    void versionRules_data()
    {
        // Each row gives the version fed to recordOfVersion, the quality and focus expected, the
        // sequence's animation-only flag, and the four parts in described form.
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("animationonly");
        QTest::addColumn<QStringList>("parts");
        // At 0.2 every colour is 0, the ball is at 43,43, and the x2 = 999 circle makes the
        // sequence animation-only. No later row expects that flag.
        QTest::newRow("0.2") << 2 << 0 << "" << true << QStringList{
            "Ball 43,43,0,0 thick 0 color 0/-1 text '' font '' tag 1 level 5000 transp 0 ''",
            "pshot 10,10,40,40 thick 0 color 0/-1 text '' font '' tag 2 level 6000 transp 0 ''",
            "Circle 100,100,999,0 thick 0 color 0/-1 text '' font '' tag 3 level 4000 transp 0 ''",
            "ellipse 20,20,60,60 thick 0 color 0/-1 text '' font '' tag 4 level 1000 transp 1 '1'"};
        QTest::newRow("0.3") << 3 << 0 << "" << false << QStringList{
            "Ball 43,43,0,0 thick 0 color 255/-1 text '' font '' tag 1 level 5000 transp 0 ''",
            "pshot 10,10,40,40 thick 0 color 255/-1 text '' font '' tag 2 level 6000 transp 0 ''",
            "Circle 100,100,999,0 thick 0 color 255/-1 text '' font '' tag 3 level 4000 transp 0 ''",
            "ellipse 20,20,60,60 thick 0 color 255/-1 text '' font '' tag 4 level 1000 transp 1 '1'"};
        QTest::newRow("0.4") << 4 << 0 << "" << false << QStringList{
            "Ball 43,43,0,0 thick 2 color 255/-1 text '' font '' tag 1 level 5000 transp 0 ''",
            "pshot 10,10,40,40 thick 2 color 255/-1 text 'a|b' font '' tag 2 level 6000 transp 0 ''",
            "Circle 100,100,999,0 thick 2 color 255/-1 text '' font '' tag 3 level 4000 transp 0 ''",
            "ellipse 20,20,60,60 thick 2 color 255/-1 text '' font '' tag 4 level 1000 transp 1 '1'"};
        // At 0.5 the header quality 4, the focus text and the font appear, the ball stays at
        // 50,50, and the bar in the shot's text becomes a line break.
        QTest::newRow("0.5") << 5 << 4 << "focus" << false << QStringList{
            "Ball 50,50,0,0 thick 2 color 255/-1 text '' font 'Arial' tag 1 level 5000 transp 0 ''",
            "pshot 10,10,40,40 thick 2 color 255/-1 text 'a\\nb' font 'Arial' tag 2 level 6000 transp 0 ''",
            "Circle 100,100,999,0 thick 2 color 255/-1 text '' font 'Arial' tag 3 level 4000 transp 0 ''",
            "ellipse 20,20,60,60 thick 2 color 255/-1 text '' font 'Arial' tag 4 level 1000 transp 1 '1'"};
        QTest::newRow("0.6") << 6 << 4 << "focus" << false << QStringList{
            "Ball 50,50,0,0 thick 2 color 255/-1 text '' font 'Arial' tag 1 level 5000 transp 0 ''",
            "shot 10,10,40,40 thick 2 color 255/-1 text 'a\\nb' font 'Arial' tag 2 level 6000 transp 0 ''",
            "Circle 100,100,999,0 thick 2 color 255/-1 text '' font 'Arial' tag 3 level 4000 transp 0 ''",
            "ellipse 20,20,60,60 thick 2 color 255/-1 text '' font 'Arial' tag 4 level 1000 transp 1 '1'"};
        // Only at 0.7 do the record's own tag, level, second colour, extra3 and y2 show through.
        QTest::newRow("0.7") << 7 << 4 << "focus" << false << QStringList{
            "Ball 50,50,0,0 thick 2 color 255/100 text '' font 'Arial' tag 9 level 7000 transp 0 'x'",
            "shot 10,10,40,40 thick 2 color 255/100 text 'a\\nb' font 'Arial' tag 9 level 7000 transp 0 'x'",
            "Circle 100,100,999,14 thick 2 color 255/100 text '' font 'Arial' tag 9 level 7000 transp 0 'x'",
            "ellipse 20,20,60,60 thick 2 color 255/100 text '' font 'Arial' tag 9 level 7000 transp 0 'x'"};
    }

    // Builds the record for the row's version, reads it, and compares the version string, the
    // header quality, the single sequence and every part in order.
    void versionRules()
    {
        QFETCH(int, version);
        QFETCH(int, quality);
        QFETCH(QString, focus);
        QFETCH(bool, animationonly);
        QFETCH(QStringList, parts);
        Loaded play;
        loadExchangeFile(recordOfVersion(version), play);
        QCOMPARE(play.error, PlayReadError::None);
        QCOMPARE(play.version, QStringLiteral("0.") + QString::number(version));
        QCOMPARE(play.header.Quality, quality);
        // recordOfVersion always writes Nr_seq = 1.
        QCOMPARE(play.tables.sequences.size(), 1);
        QCOMPARE(play.tables.sequences[0].Focus, focus);
        QCOMPARE(play.tables.sequences[0].Animationonly, animationonly);
        QStringList read;
        // The parts are compared in table order, which matches the order recordOfVersion wrote
        // them.
        for (const PartRow &row : std::as_const(play.tables.parts))
            read << described(row);
        QCOMPARE(read, parts);
    }

    // Reads a full 0.7 play file into a DataModule over tables, writes it as an exchange record,
    // and checks the exact bytes.
    void writerGoldenBytes()
    {
        Tables tables;
        DataModule module(tables);
        PlayRow header;
        QByteArray source = fixture(QStringLiteral("v07_full.dat"));
        QBuffer in(&source);
        in.open(QIODevice::ReadOnly);
        QCOMPARE(PlayFile::read(in, module, header), PlayReadError::None);

        QByteArray written;
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly);
        QVERIFY(ExchangeFile::write(out, module, header, header.Category, header.Drillname));
        // The bytes are compared as Latin-1 text so that a mismatch prints readably.
        QCOMPARE(QString::fromLatin1(written), QString::fromLatin1(fixture(QStringLiteral("v07_full_written.qvb"))));

        // Importing the export gives the same play, with the header values a
        // record carries.
        Loaded imported;
        loadExchangeFile(written, imported);
        QCOMPARE(imported.error, PlayReadError::None);
        QCOMPARE(imported.tables.parts.size(), tables.parts.size());
        for (qsizetype i = 0; i < tables.parts.size(); ++i) {
            // The PartFields part of each row is compared, plus Partnr and Drawingnr.
            QCOMPARE(static_cast<const PartFields &>(imported.tables.parts[i]), static_cast<const PartFields &>(tables.parts[i]));
            QCOMPARE(imported.tables.parts[i].Partnr, tables.parts[i].Partnr);
            QCOMPARE(imported.tables.parts[i].Drawingnr, tables.parts[i].Drawingnr);
        }
        QCOMPARE(imported.tables.sequences.size(), tables.sequences.size());
        for (qsizetype i = 0; i < tables.sequences.size(); ++i) {
            // The imported text and focus equal the originals after remove_enter, not the
            // originals themselves.
            QCOMPARE(imported.tables.sequences[i].Text, remove_enter(tables.sequences[i].Text));
            QCOMPARE(imported.tables.sequences[i].Focus, remove_enter(tables.sequences[i].Focus));
            QCOMPARE(imported.tables.sequences[i].Extra2, tables.sequences[i].Extra2);
            QCOMPARE(imported.tables.sequences[i].Animationonly, tables.sequences[i].Animationonly);
        }
        QCOMPARE(imported.header.Createdby, header.Createdby);
        QCOMPARE(imported.header.Subcat2, header.Subcat2);
        QCOMPARE(imported.header.Intro.trimmed(), header.Intro.trimmed());
        // Extra1 is not carried through the record, so it comes back empty.
        QCOMPARE(imported.header.Extra1, QString());
    }

    // whole is a complete 0.4 record with one sequence and one part. Each row cuts or changes it
    // and names the error the reader must give.
    void corrupt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PlayReadError>("error");
        const QStringList whole = {
            "Version  = Quorvane 0.4", "Intro    = ", "", "Type     = Drill", "Category = C", "Playname = P",
            "Nr_seq   = 1", "Animation= No", "Text     = ", "t", "Nr_parts = 1", "Graphicnr= 1", "type     = Court",
            "x1       = 0", "y1       = 0", "x2       = 0", "y2       = 0", "thickness = 0", "rotation  = 0",
            "arrow    = 0", "color    = 0", "playtext = ",
        };
        QTest::newRow("read whole") << crlf(whole) << PlayReadError::None;
        // 0.8 and 0.1 lie outside the versions the reader accepts.
        QTest::newRow("version 0.8") << crlf(QStringList{"Version  = Quorvane 0.8"} + whole.mid(1)) << PlayReadError::Version;
        QTest::newRow("version 0.1") << crlf(QStringList{"Version  = Quorvane 0.1"} + whole.mid(1)) << PlayReadError::Version;
        QTest::newRow("not a version line") << QByteArray("{\\rtf1 hello}\r\n") << PlayReadError::Version;
        // A Backup line where the intro should be gives Category, not Version.
        QTest::newRow("backup file") << crlf(QStringList{whole[0], "Backup   = 1"} + whole.mid(1)) << PlayReadError::Category;
        // whole.mid(0, 3) ends right after the empty line that follows the intro, so the Type key
        // is missing.
        QTest::newRow("ends in the intro") << crlf(whole.mid(0, 3)) << PlayReadError::Type;
        QTest::newRow("no category") << crlf(whole.mid(0, 4) + whole.mid(5)) << PlayReadError::Category;
        QTest::newRow("no play name") << crlf(whole.mid(0, 5) + whole.mid(6)) << PlayReadError::Playname;
        QTest::newRow("no sequence count") << crlf(whole.mid(0, 6) + whole.mid(7)) << PlayReadError::NrSeq;
        // whole.mid(0, 10) stops after the sequence text "t"; whole.mid(0, 15) stops after x2.
        // Either way the record counts as damaged, not as missing a key.
        QTest::newRow("ends before the part count") << crlf(whole.mid(0, 10)) << PlayReadError::Damaged;
        QTest::newRow("ends inside a part") << crlf(whole.mid(0, 15)) << PlayReadError::Damaged;
        QTest::newRow("ends in the header values")
            << crlf(QStringList{"Version  = Quorvane 0.7"} + whole.mid(1, 6) + QStringList{"Quality  = 1"})
            << PlayReadError::Damaged;
        // A count far beyond what the stream holds must end in Damaged.
        QTest::newRow("huge sequence count") << crlf(whole.mid(0, 6) + QStringList{"Nr_seq   = 2000000000"} + whole.mid(7))
                                             << PlayReadError::Damaged;
        QTest::newRow("huge part count") << crlf(whole.mid(0, 10) + QStringList{"Nr_parts = $7FFFFFFF"} + whole.mid(11))
                                         << PlayReadError::Damaged;
    }

    // A record that cannot be read leaves the loaded play as it was.
    void corrupt()
    {
        // The tables start with one sequence whose text is "loaded".
        QFETCH(QByteArray, bytes);
        QFETCH(PlayReadError, error);
        Tables tables;
        DataModule data(tables);
        tables.sequences.append({1, false, 7, QStringLiteral("loaded"), QString(), QString()});
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        PlayRow header;
        QCOMPARE(ExchangeFile::read(buffer, data, header), error);
        // On success the record's single sequence replaces the loaded one; on failure the loaded
        // one stays. Either way exactly one sequence is left.
        QCOMPARE(tables.sequences.size(), 1);
        // Example: for "no category" the error is Category, so the text must still be "loaded";
        // for "read whole" it must be the record's "t".
        QCOMPARE(tables.sequences[0].Text == QLatin1String("loaded"), error != PlayReadError::None);
    }

    // Backups hold many records on one stream, read one after the other.
    void recordsOneAfterTheOther()
    {
        // The stream has one version line and one Backup line, followed by two records that have
        // no version line of their own.
        QByteArray bytes = crlf({"Version  = Quorvane 0.5", "Backup   = 2"});
        for (const char *name : {"First", "Second"}) {
            bytes += crlf({"Intro    = ", "", "Type     = Drill", "Category = Cat", QStringLiteral("Playname = ") + name,
                           "Nr_seq   = 1", "Quality  = 1", "Nrplayers= 2", "Nrballs  = 3", "Agegroup = 4",
                           "Hide     = 0", "Subcat1  = ", "Subcat2  = ", "Subcat3  = ", "Createdby= ",
                           "Animation= No", "Text     = ", QStringLiteral("text of ") + name, "Focus    = ",
                           "Nr_parts = 0"});
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        LineReader lines(buffer);
        // The version and Backup lines are stepped over by hand; readKey expects to start at a
        // record's Intro line.
        lines.next();
        lines.next();
        QStringList read;
        Tables tables;
        DataModule module(tables);
        // Each next() moves onto the Intro line of the following record and returns false at the
        // end of the stream.
        while (lines.next()) {
            PlayRow header;
            QCOMPARE(PlayRecord::readKey(lines, header), PlayReadError::None);
            // readBody receives the version number 5 from outside, since these records carry none.
            QCOMPARE(PlayRecord::readBody(lines, 5, module, header), PlayReadError::None);
            QCOMPARE(header.Nrballs, 3);
            // The same tables serve both records; value(0) shows the second read replacing the
            // first record's sequence.
            read.append(header.Drillname + u':' + tables.sequences.value(0).Text);
        }
        QCOMPARE(read, QStringList({"First:text of First", "Second:text of Second"}));
    }
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication.
QTEST_GUILESS_MAIN(TestPlayRecord)
#include "tst_playrecord.moc"
