#pragma once

#include "fakeenvironment.h"
#include "playfixture.h"
#include "recordinghelp.h"
#include "recordingprompter.h"
#include "shell/playbrowser.h"
#include "shell/session.h"
#include "store/playstore.h"

#include <QString>

// What the windows of the program stand on: a session over a fake
// environment with scripted answers, help that records its topics, a clock
// that stands still, the play store and the play browser.
struct DesktopParts {
    FakeEnvironment env;
    RecordingPrompter prompter;
    Session session{env, prompter};
    RecordingHelp help;
    FixedClock clock;
    PlayStore store{session, clock};
    PlayBrowser browser{session, store};

    // Works on the playbook in folder (whose data/ holds the plays) as the
    // program does once it has started: the play index read.
    void openPlaybook(const QString &folder)
    {
        session.folders.data = folder;
        session.startupDone = true;
        store.FillPlayDataset();
    }
};
