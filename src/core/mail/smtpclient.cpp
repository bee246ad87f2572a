/*
 * Sends one message through libcurl's SMTP support. send checks the host and port, then sets up a
 * curl handle whose callbacks share one Transfer record. readMessage feeds the message from
 * Transfer::sent, onProgress reports progress and polls for cancellation, and onDebug collects the
 * server's reply lines. After the transfer, the handle and recipient list are freed and the
 * password copy is wiped. The curl code, the response code and the last reply then become the
 * SmtpResult. loopback decides when a login may go without TLS.
 */
#include "mail/smtpclient.h"

#include <QUrl>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace {

// State shared by the callbacks during one curl_easy_perform; its pointers borrow send's arguments
// and are valid only for that call.
struct Transfer {
    const SmtpRequest *request = nullptr;
    const std::atomic<bool> *cancel = nullptr;
    const std::function<void(qint64, qint64)> *progress = nullptr;
    // Bytes already handed to curl: the read offset of the next chunk and the count that progress
    // reports.
    qsizetype sent = 0;
    QStringList replies;
    // Cleared after the transfer so that debug output arriving later, during cleanup, adds no
    // reply.
    bool performing = true;
};

size_t readMessage(char *buffer, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const QByteArray &message = transfer->request->message;
    const size_t room = size * count;
    // Returning 0 once everything is sent tells curl the upload is complete. A 100-byte message
    // read with 64 bytes of room gives 64, then 36, then 0.
    const size_t left = size_t(message.size() - transfer->sent);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, message.constData() + transfer->sent, n);
    transfer->sent += qsizetype(n);
    return n;
}

int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *transfer = static_cast<Transfer *>(user);
    if (transfer->progress && *transfer->progress)
        (*transfer->progress)(transfer->sent, transfer->request->message.size());
    // A nonzero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which send reports as
    // cancelled. curl's own counters are ignored in favour of sent.
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

// The server's replies arrive as incoming header data.
int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    // One block of incoming data can hold several reply lines; each non-blank one is kept,
    // trimmed.
    if (type == CURLINFO_HEADER_IN && transfer->performing) {
        const QString text = QString::fromUtf8(data, qsizetype(size)).trimmed();
        for (const QString &line : text.split(u'\n'))
            if (!line.trimmed().isEmpty())
                transfer->replies.append(line.trimmed());
    }
    return 0;
}

QByteArray urlHost(const QString &host)
{
    // A colon marks an IPv6 literal, which a URL needs in brackets, so "::1" becomes "[::1]". Any
    // other name is converted to its ASCII form.
    if (host.contains(u':'))
        return '[' + host.toLatin1() + ']';
    return QUrl::toAce(host);
}

} // namespace

bool SmtpClient::loopback(const QString &host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    if (host == u"::1" || host == u"[::1]")
        return true;
    // 127.0.0.0/8, written as four numbers.
    const QStringList numbers = host.split(u'.');
    if (numbers.size() != 4 || numbers.first() != u"127")
        return false;
    return std::all_of(numbers.cbegin(), numbers.cend(), [](const QString &n) {
        bool ok = false;
        const int value = n.toInt(&ok);
        return ok && value >= 0 && value <= 255;
    });
}

SmtpResult SmtpClient::send(const SmtpRequest &request, const std::atomic<bool> *cancel,
                            const std::function<void(qint64, qint64)> &progress)
{
    static std::once_flag initialised;
    // curl's global setup runs once per process even when several threads send at once.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    SmtpResult result;
    if (request.host.trimmed().isEmpty()) {
        result.reason = QStringLiteral("No outgoing mail server is set.");
        return result;
    }
    if (request.port < 1 || request.port > 65535) {
        result.reason = QStringLiteral("The port must be a number from 1 to 65535.");
        return result;
    }
    CURL *curl = curl_easy_init();
    if (!curl) {
        result.reason = QStringLiteral("The mail transport could not be started.");
        return result;
    }
    Transfer transfer;
    transfer.request = &request;
    transfer.cancel = cancel;
    transfer.progress = &progress;

    // Only port 465 starts with TLS; any other port connects in plain and upgrades through
    // STARTTLS.
    const bool implicitTls = request.port == 465;
    const QByteArray url = QByteArray(implicitTls ? "smtps://" : "smtp://") + urlHost(request.host.trimmed()) + ':'
        + QByteArray::number(request.port);
    const QByteArray from = '<' + request.from.toUtf8() + '>';
    const QByteArray user = request.user.toUtf8();
    // A modifiable copy, so that it can be overwritten with zeros once curl is done with it.
    QByteArray password = request.password.toUtf8();
    const QByteArray caFile = request.caFile.toLocal8Bit();
    // Zeroed so that an empty first character shows curl wrote no message.
    char error[CURL_ERROR_SIZE] = {};

    curl_slist *recipients = nullptr;
    for (const QString &recipient : request.recipients)
        recipients = curl_slist_append(recipients, QByteArray('<' + recipient.toUtf8() + '>').constData());

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.message.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &transfer);
    // Progress must be switched on, or the transfer-info callback is never called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Verbose mode is what routes the server's replies to onDebug.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // Keeps curl from using signals for timeouts, which send needs when it runs off the main
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    // TLS whenever the server offers it; with a login it is required, but
    // for a server on this machine, where nothing crosses a network.
    const bool login = !request.user.isEmpty();
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     long(implicitTls || (login && !loopback(request.host)) ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (login) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        // Limits authentication to the LOGIN mechanism.
        curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }

    const CURLcode code = curl_easy_perform(curl);
    transfer.performing = false;
    long response = 0;
    // The last SMTP code the server sent, or 0 when no reply came; read before the handle is
    // freed.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
    curl_easy_cleanup(curl);
    curl_slist_free_all(recipients);
    // Only this copy is wiped; request.password is left as the caller gave it.
    password.fill('\0');

    result.lastReply = transfer.replies.isEmpty() ? QString() : transfer.replies.last();
    if (code == CURLE_OK) {
        result.ok = true;
        return result;
    }
    result.cancelled = code == CURLE_ABORTED_BY_CALLBACK;
    if (result.cancelled) {
        result.reason = QStringLiteral("Cancelled");
        return result;
    }
    // curl's detailed message when it wrote one, otherwise the generic text for the code.
    QString reason = QString::fromUtf8(error[0] ? error : curl_easy_strerror(code));
    if (code == CURLE_USE_SSL_FAILED && login)
        reason = QStringLiteral("The server offers no encrypted connection; the password is not sent in clear.");
    if (code == CURLE_OPERATION_TIMEDOUT)
        reason = QStringLiteral("The server did not answer in time.");
    // The server's own words say most: a refused login or recipient.
    if (response >= 400 && !result.lastReply.isEmpty())
        reason += QStringLiteral("\n") + result.lastReply;
    // A 4xx or 5xx server code adds the server's last line under the reason.
    result.reason = reason;
    return result;
}
