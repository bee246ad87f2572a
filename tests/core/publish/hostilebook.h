#pragma once

#include "playfixture.h"
#include "publish/htmlexporter.h"
#include "store/datamodule.h"
#include "store/playfolder.h"
#include "store/playlistfile.h"
#include "store/playsnapshot.h"
#include "text/htmltext.h"

#include <QImage>
#include <QTemporaryDir>

// A playbook whose names try every fault a page can have: markup and
// quotes in category and play names, plays whose web names are equal
// ("A<b>&"c" and "Ab"c"), "Set 1" with 12 sequences beside "Set 11" with 2,
// a play name used in two categories, and a sequence for animation only.
struct HostileBook {
    static QString hostileCategory() { return QStringLiteral("A<b>&\"c"); }

    QTemporaryDir dir;
    Tables tables;
    DataModule data{tables};
    QString logo;

    HostileBook()
    {
        add(hostileCategory(), QStringLiteral("A<b>&\"c"), 3, {2}, "p1");
        add(hostileCategory(), QStringLiteral("Ab\"c"), 1, {}, "p2");
        add(hostileCategory(), QStringLiteral("Set 1"), 12, {}, "p3");
        add(hostileCategory(), QStringLiteral("Set 11"), 2, {}, "p4");
        add(QStringLiteral("Zone"), QStringLiteral("Set 1"), 1, {}, "p5");
        PlayFolder(folder()).FillPlayDataset(data, QStringLiteral("1-1-2024 00:00:00"));
        logo = dir.filePath(QStringLiteral("logo.bmp"));
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(qRgb(200, 30, 30));
        picture.save(logo, "BMP");
    }

    QString folder() const { return dir.path() + u'/'; }

    void add(const QString &category, const QString &name, int sequences, QList<int> animationOnly,
             const char *file)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        play.animationOnly = animationOnly;
        writeFile(folder() + QStringLiteral("data/") + QLatin1String(file) + QStringLiteral("/play.dat"),
                  play.bytes());
    }

    // The key as the index spells it (a name read from a file may differ).
    QString category(int n) const { return data.getcategories().value(n); }
    QStringList plays(const QString &category) const { return data.getplaynames(category); }

    QList<HtmlExportPlay> sources(const QList<PlayListEntry> &entries) const
    {
        const QList<BackupPlay> found = PlayListExporter::playsFor(entries, tables.plays, PlayFolder(folder()));
        QList<HtmlExportPlay> result;
        for (qsizetype i = 0; i < entries.size(); ++i)
            result.append({entries[i].category, entries[i].name, found[i].path, nullptr});
        return result;
    }

    QList<PlayListEntry> categoryEntries(const QString &category) const
    {
        QList<PlayListEntry> entries;
        for (const QString &name : plays(category))
            entries.append({category, name});
        return entries;
    }

    // A page with each sequence text ("Sequence n") and the mail's message
    // replaced by a marker, so that a page compares with its golden file
    // whatever the converter of sequence texts makes of them.
    QByteArray textsMarked(const QByteArray &page, bool plain = false) const
    {
        PlaySnapshot longest; // "Set 1", whose texts run to 12
        const QList<HtmlExportPlay> set1 = sources({{category(0), QStringLiteral("Set 1")}});
        if (!longest.load(set1.first().path).ok())
            return "Set 1 cannot be read";
        QString text = QString::fromUtf8(page);
        for (int n = longest.data.sequencecount(); n >= 1; --n) {
            QString stored;
            longest.data.getseqtext(n, stored);
            for (bool removeEnter : {true, false}) {
                const QString html = sequenceHtml(stored, plain, removeEnter);
                if (!html.isEmpty())
                    text.replace(html, QStringLiteral("[text of sequence %1]").arg(n));
            }
        }
        text.replace(createhtml_text(mailMessage()), QStringLiteral("[message]"));
        return text.toUtf8();
    }
    static QString mailMessage() { return QStringLiteral("See <this> & that"); }

    // Every play of the book, the hostile category first: the play list.
    QList<PlayListEntry> listEntries() const
    {
        QList<PlayListEntry> entries = categoryEntries(category(0));
        entries += categoryEntries(category(1));
        return entries;
    }
};
