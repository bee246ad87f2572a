/*
 * Checks the plain-text companion of a play's HTML mail. Each case turns mailPlay into file bytes
 * and loads them with loadPlayFile, so the text is built from what a load yields. PlainMailText
 * writes the category, the play name and, for each sequence not marked animation-only, its text as
 * plain lines and a sketch reference, and reports every sequence to an ExportProgress. pathFor
 * maps the page path to the text path, and CreatePlain writes the file there, returning an error
 * whose kind tells a cancel from a write failure.
 */
#include "store/plainmailtext.h"

#include "loadedplay.h"
#include "playfixture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The plain-text version of a play's HTML mail.
namespace {

// Three sequences, the second for the animation only. The first is rich
// text as the rich edit control writes it (an accented letter, bold, a
// bullet paragraph and an empty paragraph at the end), the third plain.
PlayFixture mailPlay()
{
    PlayFixture play;
    play.category = QStringLiteral("Attack");
    play.name = QStringLiteral("Fast break");
    play.sequences = 3;
    // Sequence 2 is left out of the text and the sequences after it are renumbered: the third
    // comes out as "Sequence: 2" with sketch base2.
    play.animationOnly = {2};
    play.texts[1] = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 Caf\\'e9 \\b crowd\\b0\\par\r\n"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 Swim\\par\r\n"
        "\\pard\\par\r\n"
        "}");
    play.texts[2] = QStringLiteral("Only in the animation");
    // Angle brackets, the ampersand and quotes reach the text unchanged, and the CR LF inside
    // splits it into two output lines.
    play.texts[3] = QStringLiteral("Third <one> & \"two\"\r\nnext line");
    return play;
}

// Records each (done, total) pair given to advance; cancelled answers true once the recorded steps
// reach cancelAt, so cancelAt 1 cancels after the first step and the default -1 never does.
class Counting : public ExportProgress {
public:
    void advance(int done, int total) override { steps.append({done, total}); }
    bool cancelled() override { return cancelAt >= 0 && int(steps.size()) >= cancelAt; }
    QList<std::pair<int, int>> steps;
    int cancelAt = -1;
};

} // namespace

class TestPlainMailText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The extension may come with or without its dot; both rows expect the references to carry it
    // without one, as in base1.png.
    void lines_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("written");
        QTest::newRow("jpg") << "jpg" << "jpg";
        QTest::newRow("png with its dot") << ".png" << "png";
    }

    void lines()
    {
        QFETCH(QString, extension);
        QFETCH(QString, written);
        Loaded play;
        loadPlayFile(mailPlay().bytes(), play);
        QCOMPARE(play.error, PlayReadError::None);

        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Counting progress;
        // "base" names the sketches: each reference is the base, the number of the written
        // sequence and the extension, so the jpg row's first is base1.jpg.
        PlainMailText text(play, QStringLiteral("base"), extension);
        QVERIFY(!text.write(buffer, progress).failed());

        // The rich text of sequence 1 becomes plain lines: the escaped accent turns into é, the
        // bold markers vanish, the bullet paragraph starts with a bullet and the empty closing
        // paragraph adds nothing. Each written sequence ends with its sketch line and two empty
        // lines.
        const QString expected = QStringLiteral("Attack\r\n"
                                                "Playname : Fast break\r\n"
                                                "\r\n"
                                                "Sequence: 1\r\n"
                                                "Caf\u00e9 crowd\r\n"
                                                "\u2022 Swim\r\n"
                                                "[sketch=\"base1.%1\"]\r\n"
                                                "\r\n"
                                                "\r\n"
                                                "Sequence: 2\r\n"
                                                "Third <one> & \"two\"\r\n"
                                                "next line\r\n"
                                                "[sketch=\"base2.%1\"]\r\n"
                                                "\r\n"
                                                "\r\n")
                                     .arg(written);
        QCOMPARE(QString::fromUtf8(bytes), expected);
        // The bar runs over every sequence, the animation-only one too.
        QCOMPARE(progress.steps, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    }

    // The suffix of the file name becomes .txt, upper case and .htm too; a name without a suffix
    // gets .txt appended even when a folder above holds a dot.
    void pathFor_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::newRow("html") << "/tmp/mail/fast_break.html" << "/tmp/mail/fast_break.txt";
        QTest::newRow("upper case") << "/tmp/MAIL.HTML" << "/tmp/MAIL.txt";
        QTest::newRow("htm") << "/tmp/mail/page.htm" << "/tmp/mail/page.txt";
        QTest::newRow("dot in a folder") << "/tmp/a.b/page" << "/tmp/a.b/page.txt";
    }

    void pathFor()
    {
        QFETCH(QString, page);
        QFETCH(QString, text);
        QCOMPARE(PlainMailText::pathFor(page), text);
    }

    // CreatePlain puts mail.txt beside mail.html; sketch 2 is referenced and no sketch 3, since
    // the animation-only sequence is skipped.
    void writtenBesideThePage()
    {
        Loaded play;
        loadPlayFile(mailPlay().bytes(), play);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Counting progress;
        QVERIFY(!CreatePlain(play, folder.filePath(QStringLiteral("mail.html")), QStringLiteral("fast_break"),
                             QStringLiteral("png"), progress)
                     .failed());
        QFile file(folder.filePath(QStringLiteral("mail.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("Attack\r\nPlayname : Fast break\r\n\r\nSequence: 1\r\n"));
        QVERIFY(bytes.contains("[sketch=\"fast_break2.png\"]\r\n"));
        QVERIFY(!bytes.contains("fast_break3"));
    }

    // A cancel after the first progress step yields Cancelled and leaves no mail.txt; a page in a
    // folder that does not exist yields CannotWrite.
    void cancelledOrUnwritableLeavesNoFile()
    {
        Loaded play;
        loadPlayFile(mailPlay().bytes(), play);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());

        Counting cancelling;
        cancelling.cancelAt = 1;
        const QString page = folder.filePath(QStringLiteral("mail.html"));
        QCOMPARE(CreatePlain(play, page, QStringLiteral("b"), QStringLiteral("jpg"), cancelling).kind,
                 ExportError::Kind::Cancelled);
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("mail.txt"))));

        NoProgress progress;
        QCOMPARE(CreatePlain(play, folder.filePath(QStringLiteral("missing/mail.html")), QStringLiteral("b"),
                             QStringLiteral("jpg"), progress)
                     .kind,
                 ExportError::Kind::CannotWrite);
    }
};

QTEST_MAIN(TestPlainMailText)
#include "tst_plainmailtext.moc"
