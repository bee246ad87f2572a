/*
 * Runs the external programs that the mail tests are checked against and gives their results back
 * as Qt values. readMailWithPython writes a mail to a temporary file and parses the JSON that a
 * Python script prints for it. TestSmtpServer owns a Python SMTP server process and the temporary
 * folder where it stores messages, with accessors that read those files by number. makeCertificate
 * has openssl write a self-signed certificate and its key. Each waits on its process with a fixed
 * timeout and reports failure through a string.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The programs the mail tests check against: Debian's Python with its email
// package and aiosmtpd. The python3 first on PATH may be another one.
inline QString debianPython()
{
    return QStringLiteral("/usr/bin/python3");
}

inline QString mailFixture(const QString &name)
{
    return QStringLiteral(QUORVANE_FIXTURES "/mail/") + name;
}

// The mail as Python's email package reads it (see fixtures/mail/readmail.py).
// Empty when Python could not run; error says why.
inline QJsonObject readMailWithPython(const QByteArray &mail, QString &error)
{
    // The temporary folder and the mail in it are removed when the function returns, after Python
    // has finished with the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mail.eml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(mail) != mail.size()) {
        error = QStringLiteral("cannot write ") + path;
        return {};
    }
    file.close();
    QProcess python;
    python.start(debianPython(), {mailFixture(QStringLiteral("readmail.py")), path});
    // A timeout or a non-zero exit puts Python's standard error and Qt's process error text into
    // error. Output that is not a JSON object also gives an empty object.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        error = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// An SMTP server on 127.0.0.1 for one test: started on a free port, stopped
// when this goes. Messages land in folder() as <n>.eml and <n>.json.
class TestSmtpServer {
public:
    // arguments: see fixtures/mail/smtpserver.py.
    explicit TestSmtpServer(const QStringList &arguments = {})
    {
        // The server gets the message folder as its first argument, followed by any caller
        // arguments.
        process.start(debianPython(),
                      QStringList{mailFixture(QStringLiteral("smtpserver.py")), received.path()} + arguments);
        if (!process.waitForStarted(10000)) {
            failure = process.errorString();
            return;
        }
        // Polls in 200 ms steps until a whole line is there or the process stops. A dead process
        // leaves an empty line, so failure then carries its standard error.
        while (process.state() == QProcess::Running && !process.canReadLine())
            process.waitForReadyRead(200);
        const QByteArray line = process.readLine().trimmed();
        if (!line.startsWith("READY ")) {
            failure = QString::fromUtf8(line + process.readAllStandardError());
            return;
        }
        // "READY 2525" gives port 2525; text that is not a number gives 0, which keeps running()
        // false.
        listening = line.mid(6).toInt();
    }
    ~TestSmtpServer()
    {
        // Closes the server's input first and gives it five seconds to end on its own. Only then
        // is it killed, and the kill gets two more seconds.
        process.closeWriteChannel();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }

    bool running() const { return listening > 0; }
    QString why() const { return failure; }
    int port() const { return listening; }
    QString folder() const { return received.path(); }

    QByteArray message(int n) const
    {
        // A message that does not exist gives an empty array, and envelope likewise an empty
        // object.
        QFile file(QDir(received.path()).filePath(QString::number(n) + QStringLiteral(".eml")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QJsonObject envelope(int n) const
    {
        QFile file(QDir(received.path()).filePath(QString::number(n) + QStringLiteral(".json")));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }
    int count() const
    {
        // Counts only the .eml files, so each message's .json envelope is not counted as well.
        return int(QDir(received.path()).entryList({QStringLiteral("*.eml")}, QDir::Files).size());
    }

private:
    QTemporaryDir received;
    QProcess process;
    QString failure;
    int listening = 0;
};

// A certificate for 127.0.0.1 made by openssl, with its key.
inline bool makeCertificate(const QString &folder, QString &certificate, QString &key, QString &error)
{
    certificate = QDir(folder).filePath(QStringLiteral("cert.pem"));
    key = QDir(folder).filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), certificate});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        error = QString::fromUtf8(openssl.readAllStandardError()) + openssl.errorString();
        return false;
    }
    return true;
}
