#pragma once

#include "helpindex.h"

#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QTreeWidget;

// The help window: the contents and a search on the left, the page on the
// right, Back and Forward through the pages seen.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
    ~HelpWindow() override;

    // Shows a page; a note, when given, stands above it until the next page.
    void open(const QUrl &page, const QString &note = QString());
    QUrl page() const;

    // Opens the page shown in the system's web browser, from a copy of the
    // help pages in a temporary folder, so that its links work there too.
    bool openInWebBrowser();

private:
    void search(const QString &query);
    void fillContents();
    QString exportedPages();

    HelpIndex index;
    QTreeWidget *contents;
    QLineEdit *searchBox;
    QListWidget *results;
    QLabel *noResults;
    QLabel *note;
    QTextBrowser *browser;
    std::unique_ptr<QTemporaryDir> copies; // made on first use
};
