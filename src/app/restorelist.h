#pragma once

#include "store/backuprestore.h"

class QTextEdit;

// The overview text while a restore runs: "Loading plays:", then the name
// of every play restored on a line of its own, the last names always in
// sight. Conflicts go to the window set for them; without one a play whose
// key the playbook holds is skipped, so nothing of the user's is replaced.
class RestoreList : public RestoreHost {
public:
    explicit RestoreList(QTextEdit *overview) : overview(overview) {}

    void setConflictWindow(RestoreHost *window) { conflicts = window; }

    // Empties the overview text for the list; run before each restore.
    void begin();

    RestoreConflict resolveConflict(const QString &category, const QString &name) override;
    void playRestored(const QString &name) override;

private:
    QTextEdit *overview;
    RestoreHost *conflicts = nullptr;
    int listed = 0;
};
