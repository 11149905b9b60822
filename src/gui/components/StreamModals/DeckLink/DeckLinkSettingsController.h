#pragma once

#include "DeckLinkDeviceList.h"
#include "components/StreamModals/SourcePreview/SourcePreviewRegistration.h"
#include "utils/OptionList.h"

#include <Corvanta/DeckLinkDevice.h>
#include <Corvanta/DeckLinkTypes.h>

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LiveRoom;
class OptionItem;
class SourcePreview;
namespace Corvanta {
struct VideoColorCharacteristics;
}

Q_MOC_INCLUDE("utils/OptionItem.h")

// The input settings of a capture-card stream: the card, its connection, display mode, encoded pixel
// format, source colour, audio layout, bit rate and three processing switches. Follows the cards the
// core discovers, re-reads the chosen card's input, remembers the last settings and exports and imports
// them as "*.cvc-decklink" files. The colour lives in the source preview's tagged colour, so that the
// preview shows what the stream will carry.
// It passes 60 methods only through the accessors and change signals of the properties its QML reads by name.
class DeckLinkSettingsController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<OptionItem *> deviceList READ GetDeviceList NOTIFY DeviceListChanged)
    Q_PROPERTY(QList<OptionItem *> connectionTypeList READ GetConnectionTypeList NOTIFY ConnectionTypeListChanged)
    Q_PROPERTY(QList<OptionItem *> displayModeList READ GetDisplayModeList NOTIFY DisplayModeListChanged)
    Q_PROPERTY(QList<OptionItem *> pixelFormatList READ GetPixelFormatList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> predefinedColorCodePointsList READ GetPredefinedColorCodePointsList NOTIFY
                   PredefinedColorCodePointsListChanged)
    Q_PROPERTY(QList<OptionItem *> colorSpacePrimariesList READ GetColorSpacePrimariesList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> transferCharacteristicsList READ GetTransferCharacteristicsList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> videoRangeList READ GetVideoRangeList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> audioChannelLayoutList READ GetAudioChannelLayoutList CONSTANT)
    Q_PROPERTY(int deviceIDSelected READ GetDeviceIDSelected WRITE SetDeviceIDSelected NOTIFY DeviceIDSelectedChanged)
    Q_PROPERTY(int connectionTypeSelected READ GetConnectionTypeSelectedValue WRITE SetConnectionTypeSelected NOTIFY
                   ConnectionTypeSelectedChanged)
    Q_PROPERTY(int displayModeSelected READ GetDisplayModeSelectedValue WRITE SetDisplayModeSelected NOTIFY
                   DisplayModeSelectedChanged)
    Q_PROPERTY(int pixelFormatSelected READ GetPixelFormatSelected WRITE SetPixelFormatSelected NOTIFY
                   PixelFormatSelectedChanged)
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
    Q_PROPERTY(bool enhanceQuality READ GetEnhanceQuality WRITE SetEnhanceQuality NOTIFY EnableQualityEnhancementChanged)
    Q_PROPERTY(int audioChannelLayoutSelected READ GetAudioChannelLayoutSelected WRITE SetAudioChannelLayoutSelected
                   NOTIFY AudioChannelLayoutSelectedChanged)
    Q_PROPERTY(int minBitRate READ GetMinBitRate CONSTANT)
    Q_PROPERTY(int maxBitRate READ GetMaxBitRate CONSTANT)
    Q_PROPERTY(int bitRate READ GetBitRate WRITE SetBitRate NOTIFY BitRateChanged)
    Q_PROPERTY(QString deviceLabel READ GetDeviceLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString displayModeLabel READ GetDisplayModeLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString lumaChromaMatrixLabel READ GetLumaChromaMatrixLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString resolutionLabel READ GetResolutionLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString frameRateLabel READ GetFrameRateLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString pixelFormatLabel READ GetPixelFormatLabel NOTIFY SettingLabelsChanged)
    // The help centre's article on which colour formats each platform carries, and the card maker's site.
    Q_PROPERTY(QString colorFidelityArticleLink READ GetColorFidelityArticleLink CONSTANT)
    Q_PROPERTY(QString makerSiteLink READ GetMakerSiteLink CONSTANT)
public:
    explicit DeckLinkSettingsController(QQuickItem *parent = nullptr);
    ~DeckLinkSettingsController() override;

    void SetStreamRoom(std::weak_ptr<LiveRoom> room);
    void SetSourcePreview(SourcePreview *preview);
    // Wires the controller and starts following the cards; called once the room and preview are set.
    void ApplySettings();
    // Re-reads the selected card's connections, display modes and input configuration.
    void UpdateDeviceOptions();
    void ResetSettings();
    // An empty path names the last-used settings. False when no card is selected or nothing usable is stored.
    bool LoadSettings(const std::string &path);
    void SaveSettings(const std::string &path);
    void MarkSettingsChanged() { settingsChangedPending = true; }
    bool IsUpdating() const { return isUpdating; }
    Corvanta::VideoColorCharacteristics GetColorCharacteristics() const;

    // The app integrations' preview of the selected card's input.
    void StartIntegrationVideoView();
    void StopIntegrationVideoView();
    bool IsIntegrationVideoViewRunning() const { return integrationPreviewRegistration.GetHandle() >= 0; }

    Q_INVOKABLE void importSettings();
    Q_INVOKABLE void exportSettings();

    QList<OptionItem *> GetDeviceList() const { return deviceList; }
    QList<OptionItem *> GetConnectionTypeList() const { return connectionTypeList; }
    QList<OptionItem *> GetDisplayModeList() const { return displayModeList; }
    QList<OptionItem *> GetPixelFormatList() const { return pixelFormatList; }
    QList<OptionItem *> GetPredefinedColorCodePointsList() const { return predefinedColorCodePointsList; }
    QList<OptionItem *> GetColorSpacePrimariesList() const { return colorSpacePrimariesList; }
    QList<OptionItem *> GetTransferCharacteristicsList() const { return transferCharacteristicsList; }
    QList<OptionItem *> GetVideoRangeList() const { return videoRangeList; }
    QList<OptionItem *> GetAudioChannelLayoutList() const { return audioChannelLayoutList; }

    int GetDeviceIDSelected() const { return deviceIDSelected; }
    void SetDeviceIDSelected(int id);
    Corvanta::DeckLinkConnectionType GetConnectionTypeSelected() const { return connectionTypeSelected; }
    int GetConnectionTypeSelectedValue() const { return static_cast<int>(connectionTypeSelected); }
    void SetConnectionTypeSelected(int type);
    Corvanta::DeckLinkDisplayMode GetDisplayModeSelected() const { return displayModeSelected; }
    int GetDisplayModeSelectedValue() const { return static_cast<int>(displayModeSelected); }
    void SetDisplayModeSelected(int mode);
    int GetPixelFormatSelected() const { return pixelFormatSelected; }
    void SetPixelFormatSelected(int format);
    int GetPredefinedColorCodePointsSelected() const { return predefinedColorCodePointsSelected; }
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
    bool GetEnhanceQuality() const { return enhanceQuality; }
    void SetEnhanceQuality(bool enhance);
    int GetAudioChannelLayoutSelected() const { return audioChannelLayoutSelected; }
    void SetAudioChannelLayoutSelected(int layout);
    int GetMinBitRate() const;
    int GetMaxBitRate() const;
    int GetBitRate() const { return bitRate; }
    void SetBitRate(int kbps);

    QString GetDeviceLabel() const;
    QString GetDisplayModeLabel() const;
    QString GetLumaChromaMatrixLabel() const;
    QString GetResolutionLabel() const;
    QString GetFrameRateLabel() const;
    QString GetPixelFormatLabel() const;
    QString GetColorFidelityArticleLink() const;
    QString GetMakerSiteLink() const;

signals:
    void DeviceIDSelectedChanged();
    void ConnectionTypeSelectedChanged();
    void DisplayModeSelectedChanged();
    void PixelFormatSelectedChanged();
    void ColorCharacteristicsSelectedChanged();
    void AllowApproximateGammaChanged();
    void EnableThreadloomScalingChanged();
    void EnableQualityEnhancementChanged();
    void AudioChannelLayoutSelectedChanged();
    void BitRateChanged();
    void DeviceListChanged();
    void ConnectionTypeListChanged();
    void DisplayModeListChanged();
    void PredefinedColorCodePointsListChanged();
    void DevicesReady();
    void SettingsChanged();
    void SettingLabelsChanged();
    void IntegrationVideoViewStarted();

private:
    void SelectFirstAvailableDevice();
    // Folds what the card's input reports into the given values.
    void ReadInputConfiguration(Corvanta::DeckLinkConnectionType &connection, Corvanta::DeckLinkDisplayMode &mode,
                                int &pixelFormat, Corvanta::VideoColorCharacteristics &colour) const;
    void ApplyConfiguration(Corvanta::DeckLinkConnectionType connection, Corvanta::DeckLinkDisplayMode mode,
                            int pixelFormat, const Corvanta::VideoColorCharacteristics &colour);
    void StoreConnectionType(Corvanta::DeckLinkConnectionType type);
    void StoreDisplayMode(Corvanta::DeckLinkDisplayMode mode);
    void StorePixelFormat(int format);
    void StorePredefinedColorCodePoints(int preset);
    void StoreAudioChannelLayout(int layout);
    void SetColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour);
    void SetDefaultBitRate();

    std::weak_ptr<LiveRoom> room;
    QPointer<SourcePreview> sourcePreview;
    QMetaObject::Connection previewColourConnection;
    QPointer<SourcePreview> integrationPreview;
    SourcePreviewRegistration integrationPreviewRegistration;
    int deviceIDSelected = -1;
    Corvanta::DeckLinkConnectionType connectionTypeSelected = Corvanta::DeckLinkConnectionType::Unspecified;
    Corvanta::DeckLinkDisplayMode displayModeSelected = Corvanta::DeckLinkDisplayMode::Unknown;
    bool enhanceQuality = false;
    int pixelFormatSelected = 1;
    int predefinedColorCodePointsSelected = 1;
    bool allowApproximateGamma = true;
    bool enableThreadloomScaling = true;
    int audioChannelLayoutSelected = 2;
    int bitRate = 1000;
    bool isUpdating = false;
    bool settingsChangedPending = false;
    bool settingsLoaded = false;
    DeckLinkDeviceList deviceList;
    OptionList connectionTypeList;
    OptionList displayModeList;
    OptionList pixelFormatList;
    OptionList predefinedColorCodePointsList;
    OptionList colorSpacePrimariesList;
    OptionList transferCharacteristicsList;
    OptionList videoRangeList;
    OptionList audioChannelLayoutList;
};
