#pragma once

#include "utils/OptionList.h"

#include <Corvanta/VideoColorCharacteristics.h>

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

class OptionItem;
class SourcePreview;

Q_MOC_INCLUDE("utils/OptionItem.h")

// The colour a stream dialog sends its pictures with: a colour preset, or primaries and a transfer
// characteristic of the user's own, the video range, and the two switches of the colour conversion.
// A dialog that previews its source keeps the colour in the preview's tagged colour, so that the
// preview shows what the stream will carry (without a preview the colour stays BT.709); the others
// keep it here. A choice outside its set of values is ignored, and logged where the dialog names a
// category for that.
class StreamColorSettings : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QList<OptionItem *> predefinedColorCodePointsList READ GetPredefinedColorCodePointsList NOTIFY
                   PredefinedColorCodePointsListChanged)
    Q_PROPERTY(QList<OptionItem *> colorSpacePrimariesList READ GetColorSpacePrimariesList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> transferCharacteristicsList READ GetTransferCharacteristicsList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> videoRangeList READ GetVideoRangeList CONSTANT)
    Q_PROPERTY(int predefinedColorCodePointsSelected READ GetPredefinedColorCodePointsSelected WRITE
                   SetPredefinedColorCodePointsSelected NOTIFY ColorCharacteristicsSelectedChanged)
    Q_PROPERTY(int colorSpacePrimariesSelected READ GetColorSpacePrimariesSelected WRITE
                   SetColorSpacePrimariesSelected NOTIFY ColorCharacteristicsSelectedChanged)
    Q_PROPERTY(int transferCharacteristicSelected READ GetTransferCharacteristicSelected WRITE
                   SetTransferCharacteristicSelected NOTIFY ColorCharacteristicsSelectedChanged)
    Q_PROPERTY(int videoRangeSelected READ GetVideoRangeSelected WRITE SetVideoRangeSelected NOTIFY
                   ColorCharacteristicsSelectedChanged)
    Q_PROPERTY(bool allowApproximateGamma READ GetAllowApproximateGamma WRITE SetAllowApproximateGamma NOTIFY
                   AllowApproximateGammaChanged)
    Q_PROPERTY(bool enableThreadloomScaling READ GetEnableThreadloomScaling WRITE SetEnableThreadloomScaling NOTIFY
                   EnableThreadloomScalingChanged)
public:
    // Where the colour lives.
    enum class ColorStore { Here, InPreview };

    ~StreamColorSettings() override;

    QList<OptionItem *> GetPredefinedColorCodePointsList() const { return predefinedColorCodePointsList; }
    QList<OptionItem *> GetColorSpacePrimariesList() const { return colorSpacePrimariesList; }
    QList<OptionItem *> GetTransferCharacteristicsList() const { return transferCharacteristicsList; }
    QList<OptionItem *> GetVideoRangeList() const { return videoRangeList; }

    virtual int GetPredefinedColorCodePointsSelected() const { return predefinedColorCodePointsSelected; }
    void SetPredefinedColorCodePointsSelected(int preset);
    int GetColorSpacePrimariesSelected() const;
    void SetColorSpacePrimariesSelected(int primaries);
    int GetTransferCharacteristicSelected() const;
    void SetTransferCharacteristicSelected(int transfer);
    int GetVideoRangeSelected() const;
    void SetVideoRangeSelected(int range);
    bool GetAllowApproximateGamma() const { return allowApproximateGamma; }
    void SetAllowApproximateGamma(bool allow);
    bool GetEnableThreadloomScaling() const { return enableThreadloomScaling; }
    void SetEnableThreadloomScaling(bool enable);
    // The colour the stream is sent with.
    virtual Corvanta::VideoColorCharacteristics GetColorCharacteristics() const;

signals:
    void ColorCharacteristicsSelectedChanged();
    void PredefinedColorCodePointsListChanged();
    void AllowApproximateGammaChanged();
    void EnableThreadloomScalingChanged();

protected:
    // `logCategory` names the category under which rejected choices are logged; null logs nothing.
    StreamColorSettings(QQuickItem *parent, ColorStore store, const char *logCategory);

    // The preview whose tagged colour is the colour from now on; its own changes of it are announced.
    void SetColorPreview(SourcePreview *preview);
    // Stores and announces a colour that differs from the current one; false when it does not.
    bool SetColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour);
    // A preset that differs from the held one is held; a named one brings its primaries, transfer and
    // matrix (the range stays). True when the preset changed.
    bool HoldColorPreset(int preset);
    // The colour and, without applying it, the preset that names that colour (0 when none does).
    void SetColorNamedByPreset(const Corvanta::VideoColorCharacteristics &colour);
    // The colour a new preset starts from.
    virtual Corvanta::VideoColorCharacteristics ColorBeforePreset() const { return GetColorCharacteristics(); }
    virtual void StoreColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour);
    virtual bool IsVideoRangeChoosable() const { return true; }
    // Logs a rejected choice under the dialog's category: "Tried to set <what> to nonexistent value: <value>".
    void RejectChoice(const char *what, int value) const;
    // The colour and the two switches of its conversion, into a dialog's saved settings.
    template<typename Entity>
    void WriteColorInto(Entity &entity) const
    {
        const auto colour = GetColorCharacteristics();
        entity.colorSpacePrimaries = static_cast<uint8_t>(colour.primaries);
        entity.transferCharacteristic = static_cast<uint8_t>(colour.transfer);
        entity.lumaChromaMatrix = static_cast<uint8_t>(colour.matrix);
        entity.videoRange = static_cast<uint8_t>(colour.range);
        entity.allowApproximateGamma = GetAllowApproximateGamma();
        entity.threadloomScaling = GetEnableThreadloomScaling();
    }

    const char *const logCategory;
    int predefinedColorCodePointsSelected = 1;
    // Whether a preset that leaves the colour as it was is announced all the same.
    bool announcePresetAlone = false;
    OptionList predefinedColorCodePointsList;
    OptionList colorSpacePrimariesList;
    OptionList transferCharacteristicsList;
    OptionList videoRangeList;

private:
    const ColorStore store;
    QPointer<SourcePreview> colorPreview;
    QMetaObject::Connection previewConnection;
    Corvanta::VideoColorCharacteristics heldColor = Corvanta::VideoColorCharacteristics::BT709();
    bool allowApproximateGamma = true;
    bool enableThreadloomScaling = true;
};
