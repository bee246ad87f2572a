#pragma once

#include "helpwindow.h"
#include "platform/helprouter.h"

#include <QPointer>
#include <QUrl>

class QWidget;

// Shows the help pages of resources/help/ in one window, made on first use
// and reused for every topic.
class HelpViewer : public HelpRouter {
public:
    explicit HelpViewer(QWidget *parent = nullptr);
    ~HelpViewer() override;

    // An unknown topic opens the contents page, with a note saying so.
    void showTopic(const QString &topic) override;
    void showContents() override;

    // The page shown last; empty before any.
    QUrl currentPage() const;
    // The window; null before any page was shown.
    HelpWindow *window() const { return helpWindow; }

    // The resource page of a topic, empty when the topic has none.
    static QUrl pageOf(const QString &topic);

private:
    void show(const QUrl &page, const QString &note = QString());

    QWidget *parent;
    QPointer<HelpWindow> helpWindow; // owned here or by parent
};
