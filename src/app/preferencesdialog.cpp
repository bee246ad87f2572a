/*
 * Builds the preferences window as four tab pages plus a hidden database-path group, with each
 * control writing straight into the dialog's PreferencesModel or, on the mail page, its
 * MailIdentityModel. Every edit ends in changed(), which redraws the font sample and enables Apply
 * only while the model behind the current page differs. Apply stores just the page on show; OK
 * checks the mail identity when needed, then calls storeChanged() and closes. Every way of closing
 * goes through done(), which calls discardUnstoredCopies() on the model first. A Ctrl+click on the
 * Export or Miscellaneous panel reveals the database path group, whose choice is handled at once
 * through the model and prompts for a restart.
 */
#include "preferencesdialog.h"

#include "platform/helprouter.h"
#include "smtpsettingsdialog.h"
#include "platform/prompter.h"
#include "shell/session.h"
#include "store/folders.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Colours are kept as COLORREF values: red in the low byte.
QColor fromColorRef(int value)
{
    // Worked example: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF; any bits above the
    // third byte are dropped.
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

// Inverse of fromColorRef, with alpha dropped: QColor(0x12, 0x34, 0x56) becomes 0x563412.
int toColorRef(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// Sets the object name and hands back the same pointer, so a widget can be created, named and kept
// in one expression and later found by that name.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *dialogButton(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QPushButton(caption, parent), name);
}

} // namespace

// The mail model reads session.data only; the preferences model also gets the program and data
// folders.
PreferencesDialog::PreferencesDialog(Session &session, HelpRouter &help, QWidget *parent)
    : QDialog(parent),
      session(session),
      help(help),
      model(session.data, session.folders.program, session.folders.data),
      mail(session.data)
{
    setObjectName(QStringLiteral("PreferencesDialog"));
    setWindowTitle(QStringLiteral("Preferences"));

    pages = named(new QTabWidget(this), "Pages");
    pages->addTab(buildFontPage(), QStringLiteral("Default Font"));
    pages->addTab(buildMailPage(), QStringLiteral("Mail Identity"));
    pages->addTab(buildExportPage(), QStringLiteral("Export"));
    pages->addTab(buildMiscPage(), QStringLiteral("Miscellaneous"));
    // Connected only after all four tabs are added, so adding them does not run changed() while
    // applyButton and fontSample may still be unset.
    connect(pages, &QTabWidget::currentChanged, this, &PreferencesDialog::changed);

    QPushButton *ok = dialogButton(this, "OKButton", QStringLiteral("OK"));
    applyButton = dialogButton(this, "ApplyButton", QStringLiteral("Apply"));
    QPushButton *cancel = dialogButton(this, "CancelButton", QStringLiteral("Cancel"));
    QPushButton *helpButton = dialogButton(this, "HelpButton", QStringLiteral("Help"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        // A refused mail identity keeps the window open on its page.
        if ((page() == PreferencesModel::MailIdentity || mail.differs()) && !Validatemail())
            return;
        // Reached only when no mail check was needed or the check passed, so a refused identity
        // never lets the other pages be stored and the window close.
        model.storeChanged();
        accept();
    });
    connect(applyButton, &QPushButton::clicked, this, &PreferencesDialog::store);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, &PreferencesDialog::showHelp);
    // F1 does the same as the Help button, so the topic follows the page shown.
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            &PreferencesDialog::showHelp);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {ok, applyButton, cancel, helpButton})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buildDatabasePathGroup());
    layout->addLayout(buttons);
    // The window takes its content's size, so it grows when the database path group is revealed.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // First call, made once applyButton exists: sets the initial Apply state and sample font.
    changed();
}

PreferencesModel::Page PreferencesDialog::page() const
{
    // The tab index is used as the Page value, so the tab order added in the constructor must
    // match the enum; Validatemail uses the same mapping the other way round.
    return static_cast<PreferencesModel::Page>(pages->currentIndex());
}

// Ties a check box to a bool of the model by reference: the box starts from checked and each
// toggle writes target and refreshes the Apply state. Callers pass the same field for both, and
// the page must already own a layout, since the box is added to page->layout().
QCheckBox *PreferencesDialog::addCheck(QWidget *page, const char *name, const QString &caption,
                                       bool checked, bool &target)
{
    auto *box = named(new QCheckBox(caption, page), name);
    // Set before the connection below, so building the page does not run changed().
    box->setChecked(checked);
    connect(box, &QCheckBox::toggled, this, [this, &target](bool on) {
        target = on;
        changed();
    });
    page->layout()->addWidget(box);
    return box;
}

// --- Default Font ------------------------------------------------------------------

QWidget *PreferencesDialog::buildFontPage()
{
    auto *page = named(new QWidget, "FontPage");
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    auto *names = named(new QComboBox(page), "FontName");
    names->addItems(PreferencesModel::fontNames(QFontDatabase::families()));
    // A stored font missing from the installed families is put first in the list, so the selection
    // below still finds it instead of getting -1.
    if (names->findText(model.font.name) < 0)
        names->insertItem(0, model.font.name);
    names->setCurrentIndex(names->findText(model.font.name));
    form->addRow(QStringLiteral("Font:"), names);

    fontSizes = named(new QComboBox(page), "FontSize");
    form->addRow(QStringLiteral("Size:"), fontSizes);
    // Filled before the handlers are connected, so nothing reaches the model or changed() while
    // the page is built.
    fillFontSizes();

    // The sizes on offer depend on the family, so a new family refills them; the refill is silent
    // and may move model.font.size to a listed size.
    connect(names, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        model.font.name = name;
        fillFontSizes();
        changed();
    });
    connect(fontSizes, &QComboBox::currentTextChanged, this, [this](const QString &size) {
        // An empty text keeps the stored size as it was; changed() still runs.
        if (!size.isEmpty())
            model.font.size = size.toInt();
        changed();
    });

    addCheck(page, "FontBold", QStringLiteral("Bold"), model.font.bold, model.font.bold);
    addCheck(page, "FontItalic", QStringLiteral("Italic"), model.font.italic, model.font.italic);
    addCheck(page, "FontUnderline", QStringLiteral("Underline"), model.font.underline,
             model.font.underline);
    addCheck(page, "FontStrike", QStringLiteral("Strikeout"), model.font.strike, model.font.strike);

    auto *color = named(new QPushButton(QStringLiteral("Color..."), page), "FontColor");
    connect(color, &QPushButton::clicked, this, &PreferencesDialog::chooseFontColor);
    layout->addWidget(color, 0, Qt::AlignLeft);

    fontSample = named(new QLabel(QStringLiteral("AaBbYyZz"), page), "FontSample");
    fontSample->setFrameShape(QFrame::StyledPanel);
    fontSample->setAlignment(Qt::AlignCenter);
    fontSample->setMinimumSize(260, 60);
    layout->addWidget(fontSample);
    layout->addStretch();
    return page;
}

// Lists the point sizes of model.font.name, falling back to the standard sizes when the family
// reports none, and selects the entry chosen by sizeIndex. When that index is valid, the model's
// size is set to that listed size; at -1 no entry is selected and the model keeps its size.
void PreferencesDialog::fillFontSizes()
{
    QList<int> sizes = QFontDatabase::pointSizes(model.font.name);
    if (sizes.isEmpty())
        sizes = QFontDatabase::standardSizes();
    // Stops clear() and addItem() from firing the size handler, which would write the model and
    // call changed() mid-fill.
    const QSignalBlocker quiet(fontSizes);
    fontSizes->clear();
    for (int size : sizes)
        fontSizes->addItem(QString::number(size));
    const int index = PreferencesModel::sizeIndex(sizes, model.font.size);
    fontSizes->setCurrentIndex(index);
    if (index >= 0)
        model.font.size = sizes[index];
}

void PreferencesDialog::showFontSample()
{
    QFont font(model.font.name);
    // QFont needs a positive point size: a stored 0 or negative size is drawn at 1 point.
    font.setPointSize(std::max(1, model.font.size));
    font.setBold(model.font.bold);
    font.setItalic(model.font.italic);
    font.setUnderline(model.font.underline);
    font.setStrikeOut(model.font.strike);
    fontSample->setFont(font);
    QPalette palette = fontSample->palette();
    // The sample text colour is set through the palette's WindowText role, from the stored
    // COLORREF.
    palette.setColor(QPalette::WindowText, fromColorRef(model.font.color));
    fontSample->setPalette(palette);
}

void PreferencesDialog::chooseFontColor()
{
    const QColor color = QColorDialog::getColor(fromColorRef(model.font.color), this);
    // An invalid colour means the chooser was cancelled; the model and Apply state stay as they
    // were.
    if (!color.isValid())
        return;
    model.font.color = toColorRef(color);
    changed();
}

// --- Export --------------------------------------------------------------------------

QWidget *PreferencesDialog::buildExportPage()
{
    auto *page = named(new QWidget, "ExportPage");
    auto *outer = new QVBoxLayout(page);
    auto *panel = named(new QFrame(page), "ExportPanel");
    // The filter on this panel is what lets a Ctrl+click reveal the database path group.
    panel->installEventFilter(this);
    outer->addWidget(panel);
    auto *layout = new QVBoxLayout(panel);

    auto *format = new QGroupBox(QStringLiteral("Image format"), panel);
    auto *formatLayout = new QHBoxLayout(format);
    auto *png = named(new QRadioButton(QStringLiteral("PNG"), format), "PngButton");
    auto *jpg = named(new QRadioButton(QStringLiteral("JPG"), format), "JpgButton");
    (model.exports.png ? png : jpg)->setChecked(true);
    // Only PNG is connected: the two buttons share a parent and so exclude each other, and
    // choosing JPG unchecks PNG, which stores false.
    connect(png, &QRadioButton::toggled, this, [this](bool on) {
        model.exports.png = on;
        changed();
    });
    formatLayout->addWidget(png);
    formatLayout->addWidget(jpg);
    layout->addWidget(format);

    addCheck(panel, "AntiAliasExport", QStringLiteral("Try using anti-alias on exported images"),
             model.exports.antiAlias, model.exports.antiAlias);
    addCheck(panel, "OldPrint", QStringLiteral("Use old print form"), model.exports.oldPrint,
             model.exports.oldPrint);

    auto *logo = new QGroupBox(QStringLiteral("Logo"), panel);
    auto *logoLayout = new QGridLayout(logo);
    logoPreview = named(new QLabel(logo), "LogoPreview");
    logoPreview->setFixedSize(130, 90);
    logoPreview->setAlignment(Qt::AlignCenter);
    logoName = named(new QLabel(logo), "LogoName");
    logoSelected = named(new QLabel(QStringLiteral("selected"), logo), "LogoSelected");
    auto *browse = named(new QPushButton(QStringLiteral("Browse ..."), logo), "BrowseLogo");
    auto *standard = named(new QPushButton(QStringLiteral("Default"), logo), "DefaultLogo");
    connect(browse, &QPushButton::clicked, this, &PreferencesDialog::browseLogo);
    connect(standard, &QPushButton::clicked, this, [this] {
        // Resets the logo to the model's default and redraws the preview at once.
        model.exports.logo = model.defaultLogo();
        showLogo();
        changed();
    });
    // The preview spans three grid rows on the left, beside the caption and the two buttons.
    logoLayout->addWidget(logoPreview, 0, 0, 3, 1);
    logoLayout->addWidget(logoName, 0, 1);
    logoLayout->addWidget(logoSelected, 1, 1);
    logoLayout->addWidget(browse, 0, 2);
    logoLayout->addWidget(standard, 1, 2);
    layout->addWidget(logo);
    layout->addStretch();

    // Shows the logo already stored when the page opens.
    showLogo();
    return page;
}

void PreferencesDialog::showLogo()
{
    // Preview image and caption both come from shownLogo(); the "selected" label is shown only
    // when that string is empty.
    const QString logo = model.shownLogo();
    logoPreview->setPixmap(QPixmap::fromImage(PreferencesModel::logoPreview(logo)));
    logoName->setText(PreferencesModel::logoCaption(logo));
    logoSelected->setVisible(logo.isEmpty());
}

void PreferencesDialog::browseLogo()
{
    const QString picture = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open"), model.logoFolder(),
        QStringLiteral("Pictures (*.bmp *.png *.jpg *.jpeg *.gif)"));
    // A cancelled file dialog gives an empty name, and chooseLogoPicture may refuse the picture;
    // either way the preview and Apply state are left alone.
    if (picture.isEmpty() || !model.chooseLogoPicture(picture))
        return;
    showLogo();
    changed();
}

// --- Miscellaneous ---------------------------------------------------------------------

QWidget *PreferencesDialog::buildMiscPage()
{
    auto *page = named(new QWidget, "MiscPage");
    auto *outer = new QVBoxLayout(page);
    auto *panel = named(new QFrame(page), "MiscPanel");
    panel->installEventFilter(this);
    outer->addWidget(panel);
    // Unnamed but needed: addCheck adds to panel->layout(), and the casts further down expect this
    // QVBoxLayout.
    new QVBoxLayout(panel);

    // A reference, so the check boxes below bind to the model's own fields rather than copies.
    MiscPreferences &misc = model.misc;
    addCheck(panel, "ShowAll", QStringLiteral("Show all sequences including animation only"),
             misc.showAll, misc.showAll);
    addCheck(panel, "AutoMove",
             QStringLiteral("Try moving players to new position when adding a sequence"),
             misc.autoMove, misc.autoMove);
    addCheck(panel, "ShowHistory", QStringLiteral("Use undo history list"), misc.showHistory,
             misc.showHistory);
    addCheck(panel, "KeepDown", QStringLiteral("Keep line buttons down"), misc.keepDown,
             misc.keepDown);

    auto *zoomRow = new QHBoxLayout;
    auto *zoom = named(new QLineEdit(QString::number(misc.zoom), panel), "Zoom");
    // Accepts zero to three digits, the empty text included, so the field never holds more than
    // 999; zoomValue turns whatever is typed into the stored zoom.
    zoom->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), zoom));
    zoom->setFixedWidth(50);
    // textEdited fires only for typing, so the rewrite on leaving the field neither writes the
    // model again nor calls changed().
    connect(zoom, &QLineEdit::textEdited, this, [this](const QString &text) {
        model.misc.zoom = PreferencesModel::zoomValue(text);
        changed();
    });
    connect(zoom, &QLineEdit::editingFinished, this, [this, zoom] {
        // Leaving the field replaces the text with the number zoomValue gives, so the field shows
        // what the model holds.
        zoom->setText(QString::number(PreferencesModel::zoomValue(zoom->text())));
    });
    zoomRow->addWidget(new QLabel(QStringLiteral("Zoom %"), panel));
    zoomRow->addWidget(zoom);
    zoomRow->addStretch();
    // The cast holds because the panel's layout is the QVBoxLayout created above.
    static_cast<QVBoxLayout *>(panel->layout())->addLayout(zoomRow);

    addCheck(panel, "AntiAliasSymbols", QStringLiteral("Anti-alias rotated player symbols"),
             misc.antiAliasSymbols, misc.antiAliasSymbols);
    static_cast<QVBoxLayout *>(panel->layout())->addStretch();
    return page;
}

// --- database path ---------------------------------------------------------------------

QWidget *PreferencesDialog::buildDatabasePathGroup()
{
    databasePath = named(new QGroupBox(QStringLiteral("Change database path"), this),
                         "DatabasePathGroup");
    auto *layout = new QHBoxLayout(databasePath);
    databaseFolder = named(new QLineEdit(QDir::toNativeSeparators(session.folders.data), databasePath),
                           "DatabasePathFolder");
    // Read-only: the folder changes only through the "..." button.
    databaseFolder->setReadOnly(true);
    auto *choose = named(new QPushButton(QStringLiteral("..."), databasePath), "DatabasePathButton");
    choose->setFixedWidth(30);
    connect(choose, &QPushButton::clicked, this, &PreferencesDialog::chooseDatabasePath);
    layout->addWidget(databaseFolder);
    layout->addWidget(choose);
    // Stays hidden until a Ctrl+click on the Export or Miscellaneous panel shows it.
    databasePath->hide();
    return databasePath;
}

void PreferencesDialog::chooseDatabasePath()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Change database path"),
                                          session.folders.data);
    // A cancelled folder dialog returns an empty string.
    if (folder.isEmpty())
        return;
    // The folder is handed to the model together with the session's user and computer keys as soon
    // as it is chosen, independent of OK and Apply; a refusal shows a warning and leaves the field
    // showing the old folder.
    if (!model.storeDatabasePath(folder, session.userKey, session.computerKey)) {
        session.prompter.warn(QStringLiteral("The folder %1 cannot be written; the database path "
                                             "stays as it was.")
                                  .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    // Shown with withSlash applied and native separators.
    databaseFolder->setText(QDir::toNativeSeparators(withSlash(folder)));
    session.prompter.inform(QStringLiteral("Restart the program to make change effective"));
}

// A Ctrl+click on the Export or Miscellaneous panel reveals the database path.
bool PreferencesDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two panels install this filter; any mouse press on them with Ctrl held shows the
    // group, and nothing here hides it again.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->modifiers().testFlag(Qt::ControlModifier))
        databasePath->show();
    // The press is still passed on, so the filter does not swallow it.
    return QDialog::eventFilter(watched, event);
}

// --- buttons ---------------------------------------------------------------------------

void PreferencesDialog::changed()
{
    // The sample is redrawn on every change, whatever page is shown; the mail page judges Apply by
    // the mail model alone, the other pages by model.differs for the page shown.
    showFontSample();
    applyButton->setEnabled(page() == PreferencesModel::MailIdentity ? mail.differs() : model.differs(page()));
}

void PreferencesDialog::store()
{
    if (page() == PreferencesModel::MailIdentity)
        Validatemail();
    else
        model.store(page());
    // Refreshes Apply, which goes grey once the stored page matches the model.
    changed();
}

// --- Mail Identity ----------------------------------------------------------------

QWidget *PreferencesDialog::buildMailPage()
{
    auto *page = named(new QWidget, "MailIdentityPage");
    auto *layout = new QVBoxLayout(page);
    auto *note = named(new QLabel(QStringLiteral(
                           "The information below is needed before you can use the smtp send mail function. If you "
                           "do not know the information requested, please contact your system administrator or "
                           "Internet Service Provider (ISP)."),
                       page),
                       "MailNote");
    note->setWordWrap(true);
    layout->addWidget(note);

    // One container for the three fields and the More button, so EnableDisablemail can switch them
    // all with a single call.
    mailFields = new QWidget(page);
    auto *form = new QFormLayout(mailFields);
    form->setContentsMargins(0, 0, 0, 0);
    mailName = named(new QLineEdit(mail.name, mailFields), "YourName");
    // Length limits: 100 for name and server, 151 for the address.
    mailName->setMaxLength(100);
    mailAddress = named(new QLineEdit(mail.address, mailFields), "YourAddress");
    mailAddress->setMaxLength(151);
    mailServer = named(new QLineEdit(mail.server, mailFields), "SmtpServer");
    mailServer->setMaxLength(100);
    form->addRow(QStringLiteral("Your name:"), mailName);
    form->addRow(QStringLiteral("Your e-mail address:"), mailAddress);
    form->addRow(QStringLiteral("Outgoing mail (SMTP) server:"), mailServer);
    auto *more = named(new QPushButton(QStringLiteral("More ..."), mailFields), "MoreButton");
    form->addRow(QString(), more);
    // textEdited ignores setText, so Validatemail rewriting these fields neither changes the mail
    // model nor calls changed().
    connect(mailName, &QLineEdit::textEdited, this, [this](const QString &text) {
        mail.name = text;
        changed();
    });
    connect(mailAddress, &QLineEdit::textEdited, this, [this](const QString &text) {
        mail.address = text;
        changed();
    });
    connect(mailServer, &QLineEdit::textEdited, this, [this](const QString &text) {
        mail.server = text;
        changed();
    });
    connect(more, &QPushButton::clicked, this, [this] {
        // The SMTP dialog works on session.data directly and runs modally; its result does not
        // pass through this window's Apply or OK.
        SmtpSettingsDialog dialog(session.data, session.prompter, help, this);
        dialog.exec();
    });

    // Kept outside mailFields, so it stays usable while it disables them.
    internalClient = named(new QCheckBox(QStringLiteral("Use internal mail client"), page), "InternalClient");
    internalClient->setChecked(mail.internalClient);
    connect(internalClient, &QCheckBox::toggled, this, [this](bool on) {
        mail.internalClient = on;
        EnableDisablemail();
        changed();
    });
    layout->addWidget(mailFields);
    layout->addWidget(internalClient);
    layout->addStretch();
    // Sets the fields' first enabled state from the stored choice.
    EnableDisablemail();
    return page;
}

void PreferencesDialog::EnableDisablemail()
{
    // The mail fields can be edited only while the internal client box is ticked.
    mailFields->setEnabled(internalClient->isChecked());
}

bool PreferencesDialog::Validatemail()
{
    // The fields are rewritten from the mail model whatever the outcome, then a refusal shows its
    // message and moves focus to a field.
    const MailIdentityModel::Outcome outcome = mail.Validatemail();
    // The fields show the trimmed texts, stored or not.
    mailName->setText(mail.name);
    mailAddress->setText(mail.address);
    mailServer->setText(mail.server);
    if (outcome.ok())
        return true;
    // Switching tabs fires currentChanged, which refreshes the Apply state for the mail page.
    pages->setCurrentIndex(PreferencesModel::MailIdentity);
    session.prompter.inform(outcome.message);
    (outcome.field == MailIdentityModel::Field::Server ? mailServer : mailAddress)->setFocus();
    return false;
}

void PreferencesDialog::showHelp()
{
    // The topic depends only on the page shown.
    help.showTopic(PreferencesModel::helpTopic(page()));
}

void PreferencesDialog::done(int result)
{
    // Every way of closing, OK, Cancel, Escape or the title bar, passes through done(), so this
    // runs before the window closes.
    model.discardUnstoredCopies();
    QDialog::done(result);
}
