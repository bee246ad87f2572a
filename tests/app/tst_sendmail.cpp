/*
 * Drives the app's e-mail windows through their widgets: the send window over a loaded play, once
 * through an external mail client and once through an SMTP server, then the address book, the SMTP
 * settings window and the mail identity page of the preferences. The mail-client road replaces
 * xdg-email with a shell script written into the temporary bin folder, which init puts at the
 * front of PATH. The script records its arguments and copies any attachment into the record
 * folder, so the test can inspect them after the send window has removed its own files. init and
 * cleanup save and restore PATH around each test and delete the previous recordings. The SMTP road
 * runs a local test server and supplies the password through a callback instead of a dialog.
 */
#include "addressbookdialog.h"
#include "mailpeers.h"
#include "playbookfolder.h"
#include "playfixture.h"
#include "preferencesdialog.h"
#include "recordinghelp.h"
#include "sendmaildialog.h"
#include "smtpsettingsdialog.h"

#include "mail/playmail.h"
#include "store/playsnapshot.h"

#include <QBuffer>
#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// Attack/One with three sequences, as the send window gets it.
struct Play {
    // Loaded by the constructor from fixture bytes; the mail-client test expects the subject
    // "Attack, One" built from the category and name set on its header.
    PlaySnapshot snapshot;
    Play()
    {
        PlayFixture fixture;
        fixture.category = QStringLiteral("Attack");
        fixture.name = QStringLiteral("One");
        fixture.sequences = 3;
        QByteArray bytes = fixture.bytes();
        // QBuffer keeps only a pointer to bytes, so bytes must outlive buffer, as both locals do
        // here; load reads through it without any file on disk.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        snapshot.load(buffer, PlaySnapshot::Format::PlayFile, QStringLiteral("One"));
        // Set after load, so these values replace whatever load put into the header.
        snapshot.header.Category = fixture.category;
        snapshot.header.Drillname = fixture.name;
    }
};

// Notes at each question whether the attachment is still there.
class AttachmentWatch : public RecordingPrompter {
public:
    // Root searched for .qvb files; the mail-client test points it at the session's temp folder.
    QString folder;
    // One entry per ask call, in call order: true when a .qvb file existed anywhere under folder
    // at that moment.
    QList<bool> present;
    // Checks the folder before handing back the scripted answer, so each entry shows the state
    // while the question is still open.
    Button ask(Kind kind, const QString &text, int buttons) override
    {
        QDirIterator files(folder, {QStringLiteral("*.qvb")}, QDir::Files, QDirIterator::Subdirectories);
        present.append(files.hasNext());
        return RecordingPrompter::ask(kind, text, buttons);
    }
};

// Names of every file and folder directly inside folder, without . and ..; an empty list means
// nothing was left behind.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

} // namespace

class TestSendMail : public QObject {
    Q_OBJECT

private:
    // Holds the fake xdg-email script; init puts this folder first on PATH.
    QTemporaryDir bin;
    // Receives the script's args and attachment copy; it is apart from the session's temp folder,
    // so these files survive the cleanup the tests check for.
    QTemporaryDir record;
    // PATH as it was before init, put back by cleanup.
    QByteArray path;

    // Writes a shell script named xdg-email that writes each argument on its own line into
    // record/args, copies the file after each --attach to record/attachment, and exits with
    // exitCode. A failing QVERIFY here returns only from this helper, after recording the failure.
    void fakeMailClient(int exitCode)
    {
        QFile script(bin.filePath(QStringLiteral("xdg-email")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // printf '%s\n' puts one argument per line, which is why the reader splits on newlines; an
        // argument holding a newline would come back as two.
        script.write("#!/bin/sh\n"
                     "printf '%s\\n' \"$@\" > \"" + record.filePath("args").toUtf8() + "\"\n"
                     "while [ $# -gt 0 ]; do\n"
                     "  if [ \"$1\" = --attach ]; then cp \"$2\" \"" + record.filePath("attachment").toUtf8() + "\"; fi\n"
                     "  shift\n"
                     "done\n"
                     "exit " + QByteArray::number(exitCode) + "\n");
        script.close();
        // Without the owner execute bit the shell could not run the script.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private Q_SLOTS:
    void init()
    {
        // Saved on every init, so cleanup restores the value from before this test.
        path = qgetenv("PATH");
        // The fake mail client comes first on the path.
        qputenv("PATH", bin.path().toUtf8() + ':' + path);
        // Drops recordings from the previous row, so a run in which the client never starts cannot
        // pass on stale files.
        QFile::remove(record.filePath("args"));
        QFile::remove(record.filePath("attachment"));
    }
    void cleanup() { qputenv("PATH", path); }

    // The row names give the meaning of each exit code; a non-zero code, here 3, is expected to
    // take the failure path.
    void mailClientRoad_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::newRow("mail client takes it") << 0;
        QTest::newRow("mail client fails") << 3;
    }
    void mailClientRoad()
    {
        QFETCH(int, exitCode);
        fakeMailClient(exitCode);
        // Holds only because init put bin before the real PATH entries.
        QCOMPARE(MailClient::program(), bin.filePath(QStringLiteral("xdg-email")));
        AttachmentWatch prompter;
        FakeEnvironment environment;
        Session session(environment, prompter);
        QTemporaryDir temp;
        session.folders.temp = temp.path() + u'/';
        prompter.folder = temp.path();
        // Scripted answers are used in order: the first question gets No, the second Yes, which is
        // why the success row expects the same question twice.
        prompter.answers = {Prompter::No, Prompter::Yes};
        RecordingHelp help;
        Play play;
        SendMailDialog dialog(session, help, play.snapshot);
        dialog.show();
        // Without an outgoing server: one attachment, sent from the first page.
        QVERIFY(!dialog.findChild<QRadioButton *>("HtmlChoice")->isVisible());
        QVERIFY(!dialog.findChild<QPushButton *>("NextButton")->isVisible());
        // The PDF choice stays selectable on this road.
        QVERIFY(dialog.findChild<QRadioButton *>("PdfChoice")->isEnabled());
        dialog.findChild<QPushButton *>("SendButton")->click();

        // Reads back what the fake client recorded; a missing args file gives an empty list, so
        // the size check below fails instead of the read.
        const QStringList args = [&] {
            QFile file(record.filePath("args"));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                                  : QStringList();
        }();
        // Five lines: the four fixed options plus one attachment path.
        QCOMPARE(args.size(), 5);
        QCOMPARE(args.mid(0, 4), (QStringList{"--utf8", "--subject", "Attack, One", "--attach"}));
        // Only the file name, taken from the play name, is fixed; the folder is not.
        QVERIFY(args.at(4).endsWith(u"/One.qvb"));
        // Reads the copy the script made, since the attachment in temp is gone by now.
        QVERIFY(readFile(record.filePath("attachment")).startsWith("Version  = Quorvane 0.7\r\n"));
        if (exitCode == 0) {
            // Asked until the user says the mail went; the file stayed till then.
            QCOMPARE(prompter.messages, QStringList({"E-mail send or cancelled?", "E-mail send or cancelled?"}));
            // Both true: the attachment was still there at each question and goes only after the
            // Yes.
            QCOMPARE(prompter.present, (QList<bool>{true, true}));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        } else {
            // A failing exit gives one message and leaves the window open with Send enabled for
            // another try.
            QCOMPARE(prompter.messages, QStringList{unableToSendMessage()});
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.findChild<QPushButton *>("SendButton")->isEnabled());
        }
        // Either way the temp folder ends up empty.
        QCOMPARE(entries(temp.path()), QStringList());
    }

    // to is typed into the To field; password is what the asker callback hands back, empty meaning
    // the user cancelled; message is the single prompt expected, empty for none; recipients are
    // the envelope addresses the server should get, empty when nothing is to be sent.
    void smtpRoad_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("recipients");
        // Assistants is the group set up in smtpRoad; it expands to ann and bob at club.example,
        // ahead of the literal address, in that order.
        QTest::newRow("group") << "Assistants; x@other.example" << "secret" << ""
                               << QStringList{"ann@club.example", "bob@club.example", "x@other.example"};
        // A To field holding only a space gives no address, so sending stops before the password
        // is asked.
        QTest::newRow("nobody") << " " << "secret" << "No e-mail address" << QStringList{};
        QTest::newRow("password cancelled") << "x@other.example" << "" << unableToSendMessage() << QStringList();
        // The refused row expects the generic message followed, after a blank line, by the
        // server's reply.
        QTest::newRow("password refused")
            << "x@other.example" << "wrong" << unableToSendMessage() + "\n\nLogin denied\n535 5.7.8 Authentication credentials invalid"
            << QStringList{};
    }
    void smtpRoad()
    {
        QFETCH(QString, to);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QStringList, recipients);
        // The server accepts only user coach with password secret; the rows with other passwords
        // cover the failure path.
        TestSmtpServer server({"--user", "coach", "--password", "secret"});
        // Skips instead of failing when the server cannot be started on this machine.
        if (!server.running())
            QSKIP(qPrintable(QStringLiteral("the SMTP server (python3-aiosmtpd) did not start: ") + server.why()));
        RecordingPrompter prompter;
        FakeEnvironment environment;
        Session session(environment, prompter);
        QTemporaryDir temp;
        session.folders.temp = temp.path() + u'/';
        DataModule &data = session.data;
        data.setparam(QStringLiteral("Yoursmt"), QStringLiteral("127.0.0.1"), true, 0);
        // The port goes in as the number, with empty text.
        data.setparam(QStringLiteral("Yourpor"), QString(), true, server.port());
        data.setparam(QStringLiteral("Youruse"), QStringLiteral("coach"), true, 0);
        data.setparam(QStringLiteral("Yourmai"), QStringLiteral("coach"), true, 0);
        data.setparam(QStringLiteral("Yourdns"), QStringLiteral("club.example"), true, 0);
        data.setparam(QStringLiteral("Group1"), QStringLiteral("Assistants"), true, 1);
        for (const auto &[i, before] : {std::pair{0, "ann"}, std::pair{1, "bob"}}) {
            data.setparam(QStringLiteral("Befor%1").arg(i), QLatin1String(before), true, 0b10);
            data.setparam(QStringLiteral("After%1").arg(i), QStringLiteral("club.example"), true, 0);
        }
        RecordingHelp help;
        Play play;
        SendMailDialog dialog(session, help, play.snapshot);
        int asked = 0;
        // Stands in for the password dialog: counts calls, hands back the row's password and
        // reports a cancel when it is empty.
        dialog.setPasswordAsker([&](QString &given) {
            ++asked;
            given = password;
            return !password.isEmpty();
        });
        dialog.show();
        // With an outgoing server set, the HTML choice is shown and the address page is reached
        // through Next.
        QVERIFY(dialog.findChild<QRadioButton *>("HtmlChoice")->isVisible());
        dialog.findChild<QPushButton *>("NextButton")->click();
        dialog.findChild<QLineEdit *>("To")->setText(to);
        dialog.findChild<QPushButton *>("SendButton")->click();

        QCOMPARE(prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // One password request per attempt, except when no address was found, which ends before
        // any login.
        QCOMPARE(asked, message == u"No e-mail address" ? 0 : 1);
        QCOMPARE(server.count(), recipients.isEmpty() ? 0 : 1);
        QCOMPARE(entries(temp.path()), QStringList());
        // On every failure the window stays open, so the user can correct the entry and send
        // again.
        if (recipients.isEmpty()) {
            QVERIFY(dialog.isVisible());
            return;
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QStringList rcpt;
        // Envelope 1 is the single message the count check above allows.
        for (const QJsonValue &value : server.envelope(1)[u"rcpt_tos"].toArray())
            rcpt.append(value.toString());
        QCOMPARE(rcpt, recipients);
        // Confirms the server saw the login as coach.
        QCOMPARE(server.envelope(1)[u"login"].toString(), QStringLiteral("coach"));
    }

    // The address book hands its choice back to the field.
    void addressBookFillsTheField()
    {
        PlaybookFolder f;
        AddressBook book(f.session.data);
        // One entry, so the list starts with a single line.
        QVERIFY(book.addEntry(QStringLiteral("Ann"), QString(), QStringLiteral("ann@club.example")).ok());
        RecordingHelp help;
        // The last argument is what the field held already; after accept it stays in front of the
        // checked entries.
        AddressBookDialog dialog(f.session.data, f.prompter, help, QStringLiteral("zed@else.example"));
        auto *lines = dialog.findChild<QListWidget *>("Lines");
        QCOMPARE(lines->count(), 1);
        lines->item(0)->setCheckState(Qt::Checked);
        // A pasted address goes past the key filter; Add checks it again.
        dialog.findChild<QPushButton *>("EntryNew")->click();
        dialog.findChild<QLineEdit *>("Email")->setText(QStringLiteral("b ob@club.example"));
        dialog.findChild<QPushButton *>("EntryAdd")->setEnabled(true);
        dialog.findChild<QPushButton *>("EntryAdd")->click();
        QCOMPARE(f.prompter.messages,
                 QStringList{"E-mail address before @ is not correct:\rIlligal character found"});
        // The rejected address was not added.
        QCOMPARE(lines->count(), 1);
        dialog.accept();
        // Addresses are joined with ';', each one followed by it, the field's earlier address
        // first.
        QCOMPARE(dialog.recipients(), QStringLiteral("zed@else.example;ann@club.example;"));
    }

    void smtpServerWindow()
    {
        PlaybookFolder f;
        RecordingHelp help;
        f.session.data.setparam(QStringLiteral("Youruse"), QStringLiteral("coach"), true, 0);
        SmtpSettingsDialog dialog(f.session.data, f.prompter, help);
        dialog.show();
        auto *port = dialog.findChild<QLineEdit *>("Port");
        // With no port stored the field shows 25.
        QCOMPARE(port->text(), QStringLiteral("25"));
        QCOMPARE(dialog.findChild<QLineEdit *>("UserName")->text(), QStringLiteral("coach"));
        // Letters do not get in; a number out of range is refused.
        port->clear();
        QTest::keyClicks(port, QStringLiteral("7a0000"));
        // The letter is dropped as it is typed and the digits get in, leaving 70000, which is
        // above 65535.
        QCOMPARE(port->text(), QStringLiteral("70000"));
        dialog.findChild<QPushButton *>("OKButton")->click();
        QCOMPARE(f.prompter.messages, QStringList{"The port must be a number from 1 to 65535."});
        QVERIFY(dialog.isVisible());
        // A refused OK stores nothing: Yourpor stays unfilled.
        QVERIFY(!f.session.data.getparam(QStringLiteral("Yourpor")).filled);
        port->setText(QStringLiteral("587"));
        // This click switches authentication off, so after OK Youruse is no longer filled although
        // a user name was set.
        dialog.findChild<QCheckBox *>("Authentication")->click();
        dialog.findChild<QPushButton *>("OKButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.session.data.getparam(QStringLiteral("Yourpor")).number, 587);
        QVERIFY(f.session.data.getparam(QStringLiteral("Yourpor")).filled);
        QVERIFY(!f.session.data.getparam(QStringLiteral("Youruse")).filled);
    }

    void mailIdentityPage()
    {
        PlaybookFolder f;
        RecordingHelp help;
        PreferencesDialog dialog(f.session, help);
        auto *pages = dialog.findChild<QTabWidget *>("Pages");
        pages->setCurrentIndex(PreferencesModel::MailIdentity);
        auto *box = dialog.findChild<QCheckBox *>("InternalClient");
        auto *address = dialog.findChild<QLineEdit *>("YourAddress");
        auto *apply = dialog.findChild<QPushButton *>("ApplyButton");
        // Address and Apply stay disabled until InternalClient is ticked.
        QVERIFY(!address->isEnabled());
        QVERIFY(!apply->isEnabled());
        box->click();
        QVERIFY(address->isEnabled());
        QVERIFY(apply->isEnabled());
        QTest::keyClicks(address, QStringLiteral("bob"));
        QTest::keyClicks(dialog.findChild<QLineEdit *>("SmtpServer"), QStringLiteral("smtp.club.example"));
        apply->click();
        // bob has no @, so Apply refuses and stores nothing, not even the server typed beside it.
        QCOMPARE(f.prompter.messages, QStringList{"No @ found in e-mail address"});
        QVERIFY(f.session.data.getparam(QStringLiteral("Yoursmt")).text.isEmpty());
        QTest::keyClicks(address, QStringLiteral("@club.example"));
        apply->click();
        QCOMPARE(f.session.data.getparam(QStringLiteral("Yoursmt")).text, QStringLiteral("smtp.club.example"));
        QVERIFY(f.session.data.getparam(QStringLiteral("Yoursmt")).filled);
        // The domain stored is the part after the @.
        QCOMPARE(f.session.data.getparam(QStringLiteral("Yourdns")).text, QStringLiteral("club.example"));
        // Apply disables itself once the values are saved.
        QVERIFY(!apply->isEnabled());
    }
};

QTEST_MAIN(TestSendMail)
#include "tst_sendmail.moc"
