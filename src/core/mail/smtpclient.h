#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// What one SMTP send needs.
struct SmtpRequest {
    QString host;
    int port = 25;
    QString user;      // empty: no login
    QString password;
    QString from;      // envelope sender
    QStringList recipients;
    QByteArray message;
    int connectTimeoutMs = 15000;
    int timeoutMs = 120000;
    QString caFile;    // trust this certificate too (tests); empty for the system's
};

struct SmtpResult {
    bool ok = false;
    bool cancelled = false;
    QString reason;     // why it failed, with the server's words when it gave any
    QString lastReply;  // the server's last reply line
};

// Sends one message over SMTP. Port 465 speaks TLS from the start; on any
// other port STARTTLS is used whenever the server offers it. A login never
// goes out in clear over a network: without TLS it is refused, unless the
// server is on this machine.
class SmtpClient {
public:
    // Blocks until done; safe to run off the user-interface thread. cancel
    // is polled while sending; progress gets bytes sent and their total.
    static SmtpResult send(const SmtpRequest &request, const std::atomic<bool> *cancel = nullptr,
                           const std::function<void(qint64, qint64)> &progress = {});

    static bool loopback(const QString &host);
};
