/*
 * Edits the fill and border of an area, with a preview on the left and the controls on the right.
 * Each control writes its change into the AreaDialogModel and then calls refresh, which reads the
 * whole model back into every widget and redraws the preview. While refresh runs, the filling flag
 * is set, so the signals its own setChecked and setValue calls emit are not fed back into the
 * model. Colours beyond the swatch grid come from chooseMoreColor, for both the fill and the
 * border.
 */
#include "areadialog.h"

#include "colorpickers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

AreaDialog::AreaDialog(const DataModule &data, const QString &programFolder, const PartFields &element,
                       const CourtColors &court, HelpRouter &help, QWidget *parent)
    : ElementDialogBase(help, parent), model(data, element), context(data, programFolder), court(court)
{
    setWindowTitle(model.caption());
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);

    preview = new QLabel(this);
    preview->setObjectName(QStringLiteral("Image1"));
    preview->setFixedSize(AreaDialogModel::PreviewWidth, AreaDialogModel::PreviewHeight);
    top->addWidget(preview, 0, Qt::AlignTop);

    auto *right = new QVBoxLayout;
    top->addLayout(right);
    solid = new QCheckBox(QStringLiteral("Solid"), this);
    solid->setObjectName(QStringLiteral("SolidCheckBox"));
    right->addWidget(solid);
    // The filling guard matters because refresh itself sets this box. Without the guard, every
    // refresh would write values back into the model halfway through and start a nested refresh.
    connect(solid, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling) {
            model.setSolid(on);
            refresh();
        }
    });

    // Tinting: a track bar and a "keep" box per channel, and "Lock".
    tintControls = new QWidget(this);
    auto *tint = new QGridLayout(tintControls);
    tint->setContentsMargins(0, 0, 0, 0);
    // Row c holds the keep box and the track bar of AreaDialogModel::Channel(c). refresh indexes
    // channels and tracks by the same c, so both lists must be appended in loop order.
    const char *channelNames[] = {"Red", "Green", "Blue"};
    for (int c = 0; c < 3; ++c) {
        const auto channel = AreaDialogModel::Channel(c);
        auto *keep = new QCheckBox(QLatin1String(channelNames[c]), tintControls);
        keep->setObjectName(QStringLiteral("CheckBox%1").arg(c + 1));
        auto *track = new QSlider(Qt::Horizontal, tintControls);
        track->setObjectName(QStringLiteral("TrackBar%1").arg(c + 1));
        // The slider runs symmetrically around zero, for example from -TrackRange to +TrackRange.
        track->setRange(-AreaDialogModel::TrackRange, AreaDialogModel::TrackRange);
        tint->addWidget(keep, c, 0);
        tint->addWidget(track, c, 1);
        channels.append(keep);
        tracks.append(track);
        // channel is captured by value, so each handler addresses only its own row.
        connect(keep, &QCheckBox::toggled, this, [this, channel](bool on) {
            if (!filling) {
                model.setChannelKept(channel, on);
                refresh();
            }
        });
        connect(track, &QSlider::valueChanged, this, [this, channel](int position) {
            if (!filling) {
                model.setTrack(channel, position);
                refresh();
            }
        });
    }
    lock = new QCheckBox(QStringLiteral("Lock"), tintControls);
    lock->setObjectName(QStringLiteral("CheckBox4"));
    // Lock is read from the model only here, and refresh never sets it. Its toggle handler
    // therefore needs no filling guard and calls no refresh.
    lock->setChecked(model.locked());
    tint->addWidget(lock, 3, 0, 1, 2);
    connect(lock, &QCheckBox::toggled, this, [this](bool on) { model.setLocked(on); });
    right->addWidget(tintControls);

    // Solid fill: the swatch grid and its colour.
    fillControls = new QWidget(this);
    auto *fill = new QGridLayout(fillControls);
    fill->setContentsMargins(0, 0, 0, 0);
    grid = new SwatchGridWidget(fillControls);
    grid->setObjectName(QStringLiteral("Image4"));
    fill->addWidget(grid, 0, 0, 1, 2);
    connect(grid, &SwatchGridWidget::picked, this, [this](int color) {
        model.setFillColor(color);
        refresh();
    });
    fillSwatch = new ColorSwatch(QSize(40, 24), fillControls);
    fillSwatch->setObjectName(QStringLiteral("Image5"));
    auto *moreFill = new QPushButton(QStringLiteral("More Colors"), fillControls);
    moreFill->setObjectName(QStringLiteral("BitBtn3"));
    fill->addWidget(fillSwatch, 1, 0);
    fill->addWidget(moreFill, 1, 1);
    // The swatch and the button open the same chooser.
    connect(fillSwatch, &ColorSwatch::clicked, this, &AreaDialog::moreFillColors);
    connect(moreFill, &QPushButton::clicked, this, &AreaDialog::moreFillColors);
    right->addWidget(fillControls);

    // The border.
    auto *borderRow = new QHBoxLayout;
    border = new QCheckBox(QStringLiteral("Border"), this);
    border->setObjectName(QStringLiteral("CheckBox5"));
    borderSwatch = new ColorSwatch(QSize(40, 24), this);
    borderSwatch->setObjectName(QStringLiteral("Image2"));
    borderButton = new QPushButton(QStringLiteral("More Colors"), this);
    borderButton->setObjectName(QStringLiteral("BitBtn1"));
    borderRow->addWidget(border);
    borderRow->addWidget(borderSwatch);
    borderRow->addWidget(borderButton);
    right->addLayout(borderRow);
    connect(border, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling) {
            model.setBorder(on);
            refresh();
        }
    });
    // moreBorderColors returns at once while the border is off. Both this path and the button are
    // also disabled in that state by refresh.
    connect(borderSwatch, &ColorSwatch::clicked, this, &AreaDialog::moreBorderColors);
    connect(borderButton, &QPushButton::clicked, this, &AreaDialog::moreBorderColors);

    // The radio buttons are collected in widths. refresh enables them and selects the one that
    // matches the model's border width.
    QGroupBox *thickness = widthButtons(this, widths, [this](int width) {
        if (!filling) {
            model.setBorderWidth(width);
            refresh();
        }
    });
    right->addWidget(thickness);

    auto *clear = new QPushButton(QStringLiteral("Clear"), this);
    clear->setObjectName(QStringLiteral("Button1"));
    // With autoDefault off, focusing Clear does not make it the default button, so Enter still
    // goes to the dialog's default button.
    clear->setAutoDefault(false);
    right->addWidget(clear);
    right->addStretch();
    connect(clear, &QPushButton::clicked, this, [this] {
        model.clear();
        refresh();
    });

    addButtons(layout, model.helpTopic());
    // The first refresh brings every widget in line with the model's starting values. Because
    // filling is set during it, none of those sets reach the model.
    refresh();
}

void AreaDialog::refresh()
{
    // filling stays set for the whole body and is cleared only at the end.
    filling = true;
    solid->setChecked(model.solid());
    // Solid chooses which group is visible: the tint controls for a non-solid area, the swatch
    // grid for a solid one.
    tintControls->setVisible(!model.solid());
    fillControls->setVisible(model.solid());
    for (int c = 0; c < 3; ++c) {
        tracks[c]->setValue(model.track(AreaDialogModel::Channel(c)));
        channels[c]->setChecked(model.channelKept(AreaDialogModel::Channel(c)));
    }
    fillSwatch->setColor(model.fillColor());
    grid->setColors(model.colorList());

    border->setChecked(model.border());
    borderButton->setEnabled(model.border());
    borderSwatch->setEnabled(model.border());
    for (QRadioButton *button : std::as_const(widths))
        button->setEnabled(model.border());
    // With the border off, the swatch shows no colour rather than a colour that no longer applies.
    if (model.border())
        borderSwatch->setColor(model.borderColor());
    else
        borderSwatch->setNoColor();
    selectWidth(widths, model.borderWidth());

    // The preview is rendered anew from the model on every refresh, using the render context and
    // the court colours given to the constructor.
    preview->setPixmap(QPixmap::fromImage(model.preview(context, court)));
    filling = false;
}

void AreaDialog::moreFillColors()
{
    // An empty optional means the chooser was left without a choice; the model then stays
    // unchanged.
    if (const std::optional<int> chosen = chooseMoreColor(this, model.fillColor(), model.colorList())) {
        model.setFillColor(*chosen);
        refresh();
    }
}

void AreaDialog::moreBorderColors()
{
    if (!model.border())
        return;
    if (const std::optional<int> chosen = chooseMoreColor(this, model.borderColor(), model.colorList())) {
        model.setBorderColor(*chosen);
        refresh();
    }
}
