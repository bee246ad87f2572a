/*
 * Declares the preferences window: it holds the models its page widgets edit, one for the mail
 * identity and one for the other pages, plus pointers to the widgets that later calls read, refill
 * or restyle. It overrides done() for cleanup on every close and eventFilter() for the Ctrl+click
 * that reveals the database path.
 */
#pragma once

#include "mail/mailsettings.h"
#include "store/preferencesmodel.h"

#include <QDialog>

class HelpRouter;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Session;

// The preferences window: default font, mail identity, export and
// miscellaneous settings. OK and Apply store the page shown.
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    PreferencesDialog(Session &session, HelpRouter &help, QWidget *parent = nullptr);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildFontPage();
    QWidget *buildMailPage();
    // Stores the Mail Identity page; false when a field is refused.
    bool Validatemail();
    void EnableDisablemail();
    QWidget *buildExportPage();
    QWidget *buildMiscPage();
    QWidget *buildDatabasePathGroup();
    QCheckBox *addCheck(QWidget *page, const char *name, const QString &caption, bool checked,
                        bool &target);

    PreferencesModel::Page page() const;
    void changed();
    void store();
    void showHelp();

    void fillFontSizes();
    void showFontSample();
    void chooseFontColor();
    void showLogo();
    void browseLogo();
    void chooseDatabasePath();

    // Held by reference: the session and help router must outlive the dialog.
    Session &session;
    HelpRouter &help;
    PreferencesModel model;
    // Kept apart from model; the Mail Identity page's Apply state and storing go through it alone.
    MailIdentityModel mail;

    // Qt parents own these widgets; they stay null until the build functions create them.
    QTabWidget *pages = nullptr;
    QComboBox *fontSizes = nullptr;
    QLabel *fontSample = nullptr;
    QLabel *logoPreview = nullptr;
    QLabel *logoName = nullptr;
    QLabel *logoSelected = nullptr;
    // Hidden group revealed by eventFilter.
    QGroupBox *databasePath = nullptr;
    QLineEdit *databaseFolder = nullptr;
    QPushButton *applyButton = nullptr;
    QWidget *mailFields = nullptr;
    QCheckBox *internalClient = nullptr;
    QLineEdit *mailName = nullptr;
    QLineEdit *mailAddress = nullptr;
    QLineEdit *mailServer = nullptr;
};
