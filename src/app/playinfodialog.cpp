/*
 * Builds the "Edit Play Info" form from the fields of a PlayInfoModel held by reference. It writes
 * those fields back only in ok(), which then calls model.ok() and accepts; Cancel rejects and
 * leaves the model as it was. The three counts use a local spin box that lets up to three digits
 * be typed freely and corrects the text when the field is left. The Help button and F1 both open
 * the model's help topic.
 */
#include "playinfodialog.h"

#include "editor/playinfomodel.h"
#include "platform/helprouter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A whole number from 0 to 100 with arrows. Any number of up to three
// digits can be typed; leaving the field holds it between the limits, so
// 250 shows as 100 instead of being refused half typed.
class NumberBox : public QSpinBox {
public:
    // The range is 0 to PlayInfoModel::MaxNumber. Three characters allow values above the maximum,
    // which validate() lets through as Intermediate.
    explicit NumberBox(QWidget *parent) : QSpinBox(parent)
    {
        setRange(0, PlayInfoModel::MaxNumber);
        setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        lineEdit()->setMaxLength(3);
    }

    // Any non-digit makes the text Invalid, so it is refused as it is typed. all_of is true on
    // empty text, which then falls through to Intermediate. Text over the maximum, such as 250,
    // also stays Intermediate, so typing is not cut off.
    QValidator::State validate(QString &input, int &) const override
    {
        if (!std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c.isDigit(); }))
            return QValidator::Invalid;
        if (input.isEmpty() || input.toInt() > maximum())
            return QValidator::Intermediate;
        return QValidator::Acceptable;
    }

    // The text is rebuilt by QString::number, so even an empty field comes back as a string of
    // digits and never as empty.
    void fixup(QString &input) const override { input = QString::number(PlayInfoModel::number(input)); }
};

} // namespace

PlayInfoDialog::PlayInfoDialog(PlayInfoModel &model, HelpRouter &help, QWidget *parent)
    : QDialog(parent), model(model), help(help)
{
    setObjectName(QStringLiteral("PlayInfoDialog"));
    setWindowTitle(QStringLiteral("Edit Play Info"));
    // Removes the title bar's context-help button; help comes from the Help button and F1 instead.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    type = named(new QComboBox(this), "ComboBox1");
    type->addItems(PlayInfoModel::types());
    type->setCurrentIndex(model.type);

    auto *qualityGroup = named(new QGroupBox(QStringLiteral("Quality"), this), "RadioGroup1");
    auto *qualityRow = new QHBoxLayout(qualityGroup);
    quality = new QButtonGroup(this);
    const char *qualityNames[] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                                  "RadioButton5"};
    // Button ids equal the marks 1 to 5, so checkedId() reads back as the quality itself. A model
    // quality outside 1 to 5 leaves no button checked.
    for (int mark = 1; mark <= 5; ++mark) {
        auto *button = named(new QRadioButton(QString::number(mark), qualityGroup), qualityNames[mark - 1]);
        quality->addButton(button, mark);
        qualityRow->addWidget(button);
        button->setChecked(mark == model.quality);
    }

    const char *numberNames[] = {"Edit1", "Edit2", "Edit3"};
    // Same order as numbers[] and the form rows: players, balls, minimum age.
    const int values[] = {model.players, model.balls, model.age};
    for (int i = 0; i < 3; ++i) {
        numbers[i] = named(new NumberBox(this), numberNames[i]);
        numbers[i]->setValue(values[i]);
    }

    const char *subcategoryNames[] = {"ComboBox3", "ComboBox4", "ComboBox5"};
    for (int i = 0; i < 3; ++i) {
        subcategories[i] = named(new QComboBox(this), subcategoryNames[i]);
        subcategories[i]->addItems(model.subcategories[i].items);
        subcategories[i]->setCurrentIndex(model.subcategories[i].selected);
    }

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Type:"), type);
    fields->addRow(qualityGroup);
    fields->addRow(QStringLiteral("Nr of players:"), numbers[0]);
    fields->addRow(QStringLiteral("Nr of balls:"), numbers[1]);
    fields->addRow(QStringLiteral("Minimum age:"), numbers[2]);
    fields->addRow(QStringLiteral("Sub category 1:"), subcategories[0]);
    fields->addRow(QStringLiteral("Sub category 2:"), subcategories[1]);
    fields->addRow(QStringLiteral("Sub category 3:"), subcategories[2]);

    auto *okButton = named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    auto *cancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    auto *helpButton = named(new QPushButton(QStringLiteral("Help"), this), "BitBtn3");
    // Only OK is the default button, and the others are not auto-default, so Enter in any field
    // triggers OK.
    okButton->setDefault(true);
    cancelButton->setAutoDefault(false);
    helpButton->setAutoDefault(false);
    connect(okButton, &QPushButton::clicked, this, &PlayInfoDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    const auto showHelp = [this] { this->help.showTopic(QLatin1String(PlayInfoModel::HelpTopic)); };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {okButton, cancelButton, helpButton})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    type->setFocus();
}

// The numbers are read as they stand in their fields, held between the
// limits even when "OK" was reached with Enter from a field being typed in.
void PlayInfoDialog::ok()
{
    model.type = type->currentIndex();
    // checkedId() is -1 when no button is checked, and the model's quality is then kept.
    if (quality->checkedId() > 0)
        model.quality = quality->checkedId();
    model.players = PlayInfoModel::number(numbers[0]->cleanText());
    model.balls = PlayInfoModel::number(numbers[1]->cleanText());
    model.age = PlayInfoModel::number(numbers[2]->cleanText());
    for (int i = 0; i < 3; ++i)
        model.subcategories[i].selected = subcategories[i]->currentIndex();
    // The model receives the new values before accept() closes the dialog.
    model.ok();
    accept();
}
