#pragma once

// The world around a playbook when nobody is there: every question gets
// its first answer (Yes or OK), no folders or names, a clock that stands
// still; and a playbook in that world. For the fuzz targets that store
// plays.
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/prompter.h"
#include "shell/session.h"
#include "store/playstore.h"

class QuietPrompter : public Prompter {
public:
    Button ask(Kind, const QString &, int buttons) override { return buttons & Yes ? Yes : Ok; }
};

class NoEnvironment : public Environment {
public:
    QString programFolder() const override { return {}; }
    QString tempFolder() const override { return {}; }
    QString documentsFolder() const override { return {}; }
    QString sharedDocumentsFolder() const override { return {}; }
    QString localAppDataFolder() const override { return {}; }
    QString sharedAppDataFolder() const override { return {}; }
    QString userName() const override { return {}; }
    QString computerName() const override { return {}; }
};

class StillClock : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 1, 1), QTime(12, 0)); }
    QString dateTimeText(const QDateTime &moment) const override { return moment.toString(Qt::ISODate); }
};

// The playbook in folder (its data/ holds the plays), its index read.
struct QuietPlaybook {
    explicit QuietPlaybook(const QString &folder)
    {
        session.folders.data = folder;
        store.FillPlayDataset();
    }
    NoEnvironment environment;
    QuietPrompter prompter;
    Session session{environment, prompter};
    StillClock clock;
    PlayStore store{session, clock};
};
