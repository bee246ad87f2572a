/*
 * Mails the current play, either through the user's mail client or through an outgoing SMTP
 * server, as MailSettings' useServer decides at construction. The format page picks one of four
 * attachment makers. Without a server, Send sits on that page and sendThroughClient hands a single
 * attachment to the mail client. With a server, Next leads to the recipients page, whose Send
 * checks the addresses and runs sendThroughServer on a worker thread behind a progress window.
 * setBusy locks the controls around either route, and a failure reports its reason and shows the
 * page again.
 */
#include "sendmaildialog.h"

#include "addressbookdialog.h"
#include "mail/mailaddress.h"
#include "mail/mailtempfiles.h"
#include "mail/playmail.h"
#include "platform/helprouter.h"
#include "platform/prompter.h"
#include "store/playbook.h"
#include "store/playsnapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

namespace {

// Sets the object name and returns the widget, so that a widget can be created, named and stored
// in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Indices into the stacked widget, in the order the two pages are added below.
constexpr int FormatPage = 0;
constexpr int RecipientsPage = 1;

} // namespace

SendMailDialog::SendMailDialog(Playbook &session, HelpRouter &help, const PlaySnapshot &play, QWidget *parent)
    : QDialog(parent), session(session), help(help), play(play)
{
    setObjectName(QStringLiteral("SendMailDialog"));
    setWindowTitle(QStringLiteral("Send mail"));
    // Read only once here: it decides which page carries Send and whether HTML and animation are
    // offered.
    smtp = MailSettings::read(session.data).useServer;
    // Each maker lives as long as the dialog; chosenMaker returns a reference to one of them.
    qvb = makeQvbMaker(QString());
    gif = makeGifMaker();
    html = makeHtmlMaker();
    pdf = makePdfMaker();
    // Returns false when the user cancels the password prompt, which makes sendThroughServer give
    // up before anything is prepared.
    askPassword = [this](QString &password) {
        bool ok = false;
        password = QInputDialog::getText(this, QStringLiteral("Password"), QStringLiteral("Enter password:"),
                                         QLineEdit::Password, QString(), &ok);
        return ok;
    };

    pages = named(new QStackedWidget(this), "Pages");
    // --- File format attachment ---
    auto *formats = new QWidget;
    auto *formatLayout = new QVBoxLayout(formats);
    formatLayout->addWidget(new QLabel(QStringLiteral("File format attachment"), formats));
    qvbChoice = named(new QRadioButton(QStringLiteral("QVB"), formats), "QvbChoice");
    htmlChoice = named(new QRadioButton(QStringLiteral("HTML"), formats), "HtmlChoice");
    animation = named(new QCheckBox(QStringLiteral("Animation"), formats), "Animation");
    pdfChoice = named(new QRadioButton(QStringLiteral("PDF"), formats), "PdfChoice");
    qvbChoice->setChecked(true);
    formatLayout->addWidget(qvbChoice);
    auto *htmlRow = new QHBoxLayout;
    htmlRow->addWidget(htmlChoice);
    htmlRow->addWidget(animation);
    htmlRow->addStretch();
    formatLayout->addLayout(htmlRow);
    formatLayout->addWidget(pdfChoice);
    note = named(new QLabel(formats), "Note");
    note->setWordWrap(true);
    QString noteText = QStringLiteral("QVB is playbooks own file format; the playbook program is necessary to view "
                                      "this file.\n\nWith PDF the play can be viewed with the free acrobat reader.");
    if (smtp)
        noteText += QStringLiteral("\nWith HTML the play can be viewed with most e-mail programs.");
    else
        noteText += QStringLiteral("\n\nAnimations can only be viewed with a playbook program.");
    note->setText(noteText);
    formatLayout->addWidget(note);
    formatLayout->addStretch();
    pages->addWidget(formats);

    // --- Recipients ---
    auto *recipients = new QWidget;
    auto *form = new QFormLayout(recipients);
    form->addRow(new QLabel(QStringLiteral("Recipients"), recipients));
    to = named(new QLineEdit(recipients), "To");
    cc = named(new QLineEdit(recipients), "Cc");
    // Both rows are built alike. field is captured by value, so each "..." button opens the
    // address book for its own field.
    for (QLineEdit *field : {to, cc}) {
        auto *row = new QHBoxLayout;
        row->addWidget(field);
        auto *dots = new QPushButton(QStringLiteral("..."), recipients);
        dots->setObjectName(field == to ? QStringLiteral("ToBook") : QStringLiteral("CcBook"));
        connect(dots, &QPushButton::clicked, this, [this, field] { chooseAddresses(field); });
        addressButtons.append(dots);
        row->addWidget(dots);
        form->addRow(field == to ? QStringLiteral("To:") : QStringLiteral("Cc:"), row);
    }
    // For example, category "Offense" and play "Fast break" give the subject "Offense, Fast
    // break".
    subject = named(new QLineEdit(play.header.Category + QStringLiteral(", ") + play.header.Drillname, recipients),
                    "Subject");
    form->addRow(QStringLiteral("Subject:"), subject);
    text = named(new QPlainTextEdit(recipients), "Text");
    form->addRow(QStringLiteral("Text:"), text);
    pages->addWidget(recipients);

    next = named(new QPushButton(QStringLiteral("Next  >"), this), "NextButton");
    back = named(new QPushButton(QStringLiteral("<  Back"), this), "BackButton");
    sendButton = named(new QPushButton(QStringLiteral("Send"), this), "SendButton");
    cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    helpButton = named(new QPushButton(QStringLiteral("Help"), this), "HelpButton");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {back, next, sendButton, cancel, helpButton})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);

    connect(next, &QPushButton::clicked, this, [this] { showPage(RecipientsPage); });
    // previousPage is recorded by showPage, so Back returns to the page that was left.
    connect(back, &QPushButton::clicked, this, [this] { showPage(previousPage); });
    connect(sendButton, &QPushButton::clicked, this, &SendMailDialog::send);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    const auto showHelp = [this] { this->help.showTopic(QStringLiteral("sendmail")); };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);
    for (QRadioButton *choice : {qvbChoice, htmlChoice, pdfChoice})
        connect(choice, &QRadioButton::toggled, this, &SendMailDialog::formatChanged);
    connect(animation, &QCheckBox::toggled, this, &SendMailDialog::formatChanged);

    // Without an outgoing server the mail client takes one attachment.
    htmlChoice->setVisible(smtp);
    animation->setVisible(smtp);
    // Sets the animation box's enabled state before the dialog is first shown.
    formatChanged();
    showPage(FormatPage);
}

SendMailDialog::~SendMailDialog() = default;

MailAttachmentMaker &SendMailDialog::chosenMaker()
{
    // HTML with animation uses the GIF maker, and HTML without it uses the HTML maker. PDF uses
    // the PDF maker. Anything else, QVB being checked from the start, uses the QVB maker.
    if (htmlChoice->isChecked())
        return animation->isChecked() ? *gif : *html;
    if (pdfChoice->isChecked())
        return *pdf;
    return *qvb;
}

// The animated GIF is a choice of the HTML mail.
void SendMailDialog::formatChanged()
{
    // Disabling keeps the box's checked state; chosenMaker reads that state only when HTML is
    // checked.
    animation->setEnabled(htmlChoice->isChecked());
}

void SendMailDialog::showPage(int page)
{
    // Showing the page already shown, as send does after a failure, resets previousPage to the
    // format page. Going from format to recipients records 0, so Back returns to the format page.
    previousPage = pages->currentIndex() == page ? FormatPage : pages->currentIndex();
    pages->setCurrentIndex(page);
    const bool first = page == FormatPage;
    // With a server, the format page shows Next and hides Send. Without one, Send is on the format
    // page itself. The recipients page shows Back and Send.
    next->setVisible(first && smtp);
    sendButton->setVisible(!first || !smtp);
    back->setVisible(!first);
    formatChanged();
    if (!first)
        to->setFocus();
}

void SendMailDialog::setBusy(bool busy)
{
    // The address buttons and text fields are locked too, so that nothing the send reads changes
    // while it runs.
    for (QPushButton *b : {next, back, sendButton, cancel, helpButton})
        b->setEnabled(!busy);
    for (QPushButton *b : std::as_const(addressButtons))
        b->setEnabled(!busy);
    for (QLineEdit *field : {to, cc, subject})
        field->setReadOnly(busy);
    text->setReadOnly(busy);
    if (!busy)
        formatChanged();
}

void SendMailDialog::chooseAddresses(QLineEdit *field)
{
    // The book opens on the field's trimmed text. Its recipients replace the field however the
    // book was closed, since the result of exec is not checked.
    AddressBookDialog book(session.data, session.prompter, help, field->text().trimmed(), this);
    book.exec();
    field->setText(book.recipients());
    // Moves the cursor to the start so that a long list shows its first address.
    field->setCursorPosition(0);
}

void SendMailDialog::send()
{
    // Only the server route has recipient fields to check. The normalized To, Cc and subject from
    // AllOk are written back even when the check fails.
    if (pages->currentIndex() == RecipientsPage) {
        const RecipientCheck check = AllOk(session.data, to->text(), cc->text(), subject->text());
        to->setText(check.to);
        cc->setText(check.cc);
        subject->setText(check.subject);
        if (!check.ok) {
            session.prompter.inform(check.message);
            (check.field == RecipientCheck::Cc ? cc : to)->setFocus();
            return;
        }
    }
    setBusy(true);
    QString reason;
    // The recipients page can only be reached with a server, so the page shown picks the route.
    const bool sent = pages->currentIndex() == RecipientsPage ? sendThroughServer(reason) : sendThroughClient();
    setBusy(false);
    if (sent) {
        accept();
        return;
    }
    // A cancelled send leaves reason empty, so only the general message is shown.
    QString message = unableToSendMessage();
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n") + reason;
    session.prompter.inform(message);
    // Restores the button visibility of the current page and, on the recipients page, the focus on
    // To.
    showPage(pages->currentIndex());
}

bool SendMailDialog::sendThroughClient()
{
    MailTempFiles files(session.folders.temp);
    MailContent content;
    NoProgress progress;
    MailAttachmentMaker &maker = chosenMaker();
    // Any failure here gives false: temp files not ready, the maker failing, or no attachment
    // made. Only the first attachment reaches the mail client.
    if (!files.ready() || maker.make(play, mailName(play.header.Drillname), QString(), files, progress, content).failed()
        || content.attachments.isEmpty())
        return false;
    QString error;
    if (!MailClient::compose(subject->text().trimmed(), content.attachments.first().path, error))
        return false;
    // The mail client reads the attachment while the user writes the mail;
    // it stays until the user says the mail has gone or was given up.
    while (!session.prompter.confirm(QStringLiteral("E-mail send or cancelled?"))) {
    }
    return true;
}

namespace {

// Tells the progress window how far the transport got.
class WindowProgress : public ExportProgress {
public:
    // advance maps progress onto the window and processes events, so that the window repaints and
    // its Cancel stays clickable while a maker runs.
    explicit WindowProgress(QProgressDialog &window) : window(window) {}
    void advance(int done, int total) override
    {
        window.setMaximum(total);
        window.setValue(done);
        QCoreApplication::processEvents();
    }
    bool cancelled() override { return window.wasCanceled(); }

private:
    QProgressDialog &window;
};

} // namespace

bool SendMailDialog::sendThroughServer(QString &reason)
{
    // Settings are read afresh at send time. Login asks for a password first.
    const MailSettings settings = MailSettings::read(session.data);
    QString password;
    if (settings.login && !askPassword(password))
        return false;

    QProgressDialog window(QStringLiteral("Sending the play ..."), QStringLiteral("Cancel"), 0, 100, this);
    window.setObjectName(QStringLiteral("SendProgress"));
    window.setWindowModality(Qt::WindowModal);
    // The window appears only once the work has lasted 300 ms.
    window.setMinimumDuration(300);
    WindowProgress progress(window);

    MailTempFiles files(session.folders.temp);
    PreparedMail mail = preparePlayMail(play, settings, {to->text(), cc->text(), subject->text(), text->toPlainText()},
                                        chosenMaker(), files, progress);
    if (mail.error.failed()) {
        // A cancellation gives an empty reason, so send shows only its general message.
        reason = mail.error.kind == ExportError::Kind::Cancelled ? QString() : mail.error.message;
        return false;
    }
    mail.smtp.password = password;
    // The local copy is overwritten with zeros once it has been handed over; the copy in mail.smtp
    // is cleared after the transport ends.
    password.fill(u'\0');

    // The transport runs on its own thread; the window stays alive and its
    // Cancel stops the transfer.
    std::atomic<bool> stop = false;
    // Shared between the worker's progress callback and the ticker on the GUI thread. For example,
    // 5000 of 20000 bytes shows 24; the 99 keeps the bar below full while data is still going.
    std::atomic<qint64> sent = 0, total = mail.smtp.message.size();
    SmtpResult result;
    QEventLoop loop;
    // The lambda captures this frame's locals by reference. They stay valid because this function
    // waits for the thread before returning.
    QThread *worker = QThread::create([&] {
        result = SmtpClient::send(mail.smtp, &stop, [&](qint64 done, qint64) { sent = done; });
    });
    // The loop ends when the thread ends. Meanwhile the ticker polls every 100 ms and turns Cancel
    // into the stop flag that SmtpClient::send receives.
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] {
        window.setMaximum(100);
        window.setValue(total > 0 ? int(sent * 99 / total) : 0);
        if (window.wasCanceled())
            stop = true;
    });
    ticker.start(100);
    worker->start();
    loop.exec();
    // The thread has no parent, so it is waited for and deleted here.
    worker->wait();
    delete worker;
    mail.smtp.password.fill(u'\0');
    window.reset();
    files.cleanUp();
    // A cancelled transfer leaves the reason empty, as a cancelled preparation does.
    if (!result.ok)
        reason = result.cancelled ? QString() : result.reason;
    return result.ok;
}
