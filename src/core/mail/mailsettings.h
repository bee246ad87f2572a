#pragma once

#include <QString>

class DataModule;

// The sender and the outgoing server as the settings hold them
// ("Yournam", "Yourmai", "Yourdns", "Yoursmt", "Youruse", "Yourpor").
struct MailSettings {
    QString name;
    QString local, domain;
    QString server;
    bool useServer = false; // the SMTP road
    QString user;
    bool login = false;
    int port = 25;

    QString address() const { return local.isEmpty() ? domain : local + u'@' + domain; }
    static MailSettings read(const DataModule &data);
};

// The "Mail Identity" page of the preferences.
class MailIdentityModel {
public:
    explicit MailIdentityModel(DataModule &data);

    QString name, address, server;
    bool internalClient = false; // "Use internal mail client"

    // A field or the box differs from what is stored ("Apply").
    bool differs() const;

    enum class Field { None, Address, Server };
    struct Outcome {
        QString message;
        Field field = Field::None;
        bool ok() const { return message.isEmpty(); }
    };
    // Checks and stores the page; nothing is stored on a fault.
    Outcome Validatemail();

private:
    void remember();
    DataModule &data;
    QString storedName, storedAddress, storedServer;
    bool storedBox = false;
};

// The "SMTP Server Settings" window.
struct SmtpServerSettings {
    QString user;
    bool login = false;
    QString port; // as typed

    static SmtpServerSettings read(const DataModule &data);
    // The port a text stands for: a whole number from 1 to 65535; 25 for a
    // text that is no whole number. 0 for a whole number out of range.
    static int portOf(const QString &text);
    // Stores the window ("OK"); false with a message for a port out of range.
    bool store(DataModule &data, QString &message) const;
};
