#pragma once

#include "editor/elementdialogmodel.h"

#include <QImage>

struct CourtColors;
struct RenderContext;

// The "Edit ellipse" / "Edit polygon" dialog. An area either tints the
// water under it (channels can be removed) or is filled solid, and may have
// a border.
class AreaDialogModel : public ElementDialogModel {
public:
    enum Channel { RedChannel, GreenChannel, BlueChannel };
    static constexpr int TrackRange = 50;
    static constexpr double PreviewZoom = 0.668;
    static constexpr int PreviewWidth = 193;
    static constexpr int PreviewHeight = 241;

    // A tint of 0 opens as RGB(108,108,108).
    AreaDialogModel(const DataModule &data, const PartFields &element);

    QString caption() const;
    QString helpTopic() const;

    // "Solid": filled with the fill colour instead of tinting.
    bool solid() const { return values.transparent == 0; }
    void setSolid(bool on) { values.transparent = on ? 0 : 1; }

    // The track bar of a channel: the tint's channel less 128, held between
    // -50 and 50.
    int track(Channel channel) const;
    // Moving a track bar; with "Lock" the other two follow.
    void setTrack(Channel channel, int position);
    bool locked() const { return lock; }
    void setLocked(bool on) { lock = on; }

    // Ticked: the channel is kept; unticked: removed.
    bool channelKept(Channel channel) const;
    void setChannelKept(Channel channel, bool kept);

    // The solid fill: grey while the stored text is no number.
    int fillColor() const;
    void setFillColor(int color);

    bool border() const { return values.color2 >= 0; }
    // The colour survives switching the border off and on: it only changes
    // sign.
    void setBorder(bool on);
    int borderColor() const { return values.color2; }
    // Only while the border is on.
    void setBorderColor(int color);
    // 1 to 5; 1 while the stored width is no number, 0 for a number out of
    // that range.
    int borderWidth() const;
    void setBorderWidth(int width);

    // Tinted with every channel kept and the tint neutral, with a border.
    void clear();
    void defaults();

    // The drawing's court at 0.668 with a sample shape of the area's kind.
    QImage preview(RenderContext &context, const CourtColors &court) const;

private:
    void appendColors(QStringList &list) const override;
    int &channelFlag(Channel channel);

    bool lock = true;
};
