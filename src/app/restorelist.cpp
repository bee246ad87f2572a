#include "restorelist.h"

#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace {
// The overview text shows this many lines before it has to scroll.
constexpr int LinesInSight = 20;
}

void RestoreList::begin()
{
    listed = 0;
    // Plain, left aligned, no bullets: whatever the text held before goes.
    overview->setPlainText(QStringLiteral("Loading plays:"));
    QTextCursor all(overview->document());
    all.select(QTextCursor::Document);
    all.setBlockFormat(QTextBlockFormat());
    all.setCharFormat(QTextCharFormat());
    overview->setCurrentCharFormat(QTextCharFormat());
    overview->verticalScrollBar()->setValue(0);
    overview->viewport()->repaint();
}

RestoreConflict RestoreList::resolveConflict(const QString &category, const QString &name)
{
    return conflicts ? conflicts->resolveConflict(category, name) : RestoreHost::resolveConflict(category, name);
}

void RestoreList::playRestored(const QString &name)
{
    // Inserted as plain text: a name is never read as markup.
    QTextCursor end(overview->document());
    end.movePosition(QTextCursor::End);
    end.insertBlock(QTextBlockFormat(), QTextCharFormat());
    end.insertText(name);
    // From the 21st name on the list moves up, so that the names just
    // restored stay in sight whatever the font's height.
    if (++listed > LinesInSight) {
        QScrollBar *bar = overview->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
    overview->viewport()->repaint();
}
