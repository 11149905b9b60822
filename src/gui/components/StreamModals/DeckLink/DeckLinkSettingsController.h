#pragma once

#include "DeckLinkDeviceList.h"
#include "components/StreamModals/SourcePreview/SourcePreviewRegistration.h"
#include "components/StreamModals/StreamSettings/StreamSettingsController.h"

#include <Corvanta/DeckLinkDevice.h>
#include <Corvanta/DeckLinkTypes.h>

#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

class LiveRoom;
class SourcePreview;
namespace Corvanta {
class OutgoingStreamManager;
}

// The input settings of a capture-card stream: the card, its connection and display mode, besides the
// choices every stream dialog has. Follows the cards the core discovers, re-reads the chosen card's
// input, remembers the last settings and exports and imports them as "*.cvc-decklink" files. The
// colour lives in the source preview's tagged colour, so that the preview shows what the stream will
// carry. The bit rate follows the card's display mode and the pixel format, also after the user set one.
class DeckLinkSettingsController : public StreamSettingsController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<OptionItem *> deviceList READ GetDeviceList NOTIFY DeviceListChanged)
    Q_PROPERTY(QList<OptionItem *> connectionTypeList READ GetConnectionTypeList NOTIFY ConnectionTypeListChanged)
    Q_PROPERTY(QList<OptionItem *> displayModeList READ GetDisplayModeList NOTIFY DisplayModeListChanged)
    Q_PROPERTY(int deviceIDSelected READ GetDeviceIDSelected WRITE SetDeviceIDSelected NOTIFY DeviceIDSelectedChanged)
    Q_PROPERTY(int connectionTypeSelected READ GetConnectionTypeSelectedValue WRITE SetConnectionTypeSelected NOTIFY
                   ConnectionTypeSelectedChanged)
    Q_PROPERTY(int displayModeSelected READ GetDisplayModeSelectedValue WRITE SetDisplayModeSelected NOTIFY
                   DisplayModeSelectedChanged)
    Q_PROPERTY(QString deviceLabel READ GetDeviceLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString displayModeLabel READ GetDisplayModeLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString lumaChromaMatrixLabel READ GetLumaChromaMatrixLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString resolutionLabel READ GetResolutionLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString frameRateLabel READ GetFrameRateLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString pixelFormatLabel READ GetPixelFormatLabel NOTIFY SettingLabelsChanged)
    // The card maker's site.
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
    // Also false when no card is selected or the stored settings name no card.
    bool LoadSettings(const std::string &path) override;
    void SaveSettings(const std::string &path) const override;
    void MarkSettingsChanged() { settingsChangedPending = true; }
    bool IsUpdating() const { return isUpdating; }

    // The app integrations' preview of the selected card's input, captured in the engine's outgoing
    // streams given, which the controller keeps to end the capture with; nothing without them.
    void StartIntegrationVideoView(const std::shared_ptr<Corvanta::OutgoingStreamManager> &streams);
    void StopIntegrationVideoView();
    bool IsIntegrationVideoViewRunning() const { return integrationPreviewRegistration.GetHandle() >= 0; }

    QList<OptionItem *> GetDeviceList() const { return deviceList; }
    QList<OptionItem *> GetConnectionTypeList() const { return connectionTypeList; }
    QList<OptionItem *> GetDisplayModeList() const { return displayModeList; }
    int GetDeviceIDSelected() const { return deviceIDSelected; }
    void SetDeviceIDSelected(int id);
    Corvanta::DeckLinkConnectionType GetConnectionTypeSelected() const { return connectionTypeSelected; }
    int GetConnectionTypeSelectedValue() const { return static_cast<int>(connectionTypeSelected); }
    void SetConnectionTypeSelected(int type);
    Corvanta::DeckLinkDisplayMode GetDisplayModeSelected() const { return displayModeSelected; }
    int GetDisplayModeSelectedValue() const { return static_cast<int>(displayModeSelected); }
    void SetDisplayModeSelected(int mode);
    // The card's display mode sets the rate the user typed aside, as the format does.
    void SetBitRate(int kbps) override { ApplyBitRate(kbps); }

    QString GetDeviceLabel() const;
    QString GetDisplayModeLabel() const;
    QString GetLumaChromaMatrixLabel() const;
    QString GetResolutionLabel() const;
    QString GetFrameRateLabel() const;
    QString GetPixelFormatLabel() const;
    QString GetMakerSiteLink() const;

signals:
    void DeviceIDSelectedChanged();
    void ConnectionTypeSelectedChanged();
    void DisplayModeSelectedChanged();
    void DeviceListChanged();
    void ConnectionTypeListChanged();
    void DisplayModeListChanged();
    void DevicesReady();
    void SettingsChanged();
    void SettingLabelsChanged();
    void IntegrationVideoViewStarted();

protected:
    QString SettingsFileFilter() const override;
    // The default for the format and the display mode's height; none while the mode's size is unknown.
    std::optional<int> DefaultBitRate() const override;

private:
    void SelectFirstAvailableDevice();
    // Folds what the card's input reports into the given values.
    void ReadInputConfiguration(Corvanta::DeckLinkConnectionType &connection, Corvanta::DeckLinkDisplayMode &mode,
                                int &pixelFormat, Corvanta::VideoColorCharacteristics &colour) const;
    void ApplyConfiguration(Corvanta::DeckLinkConnectionType connection, Corvanta::DeckLinkDisplayMode mode,
                            int pixelFormat, const Corvanta::VideoColorCharacteristics &colour);
    void StoreConnectionType(Corvanta::DeckLinkConnectionType type);
    void StoreDisplayMode(Corvanta::DeckLinkDisplayMode mode);
    std::optional<std::pair<int, int>> DisplayModeSize() const;

    std::weak_ptr<LiveRoom> room;
    QPointer<SourcePreview> integrationPreview;
    SourcePreviewRegistration integrationPreviewRegistration;
    std::shared_ptr<Corvanta::OutgoingStreamManager> integrationStreams;
    int deviceIDSelected = -1;
    Corvanta::DeckLinkConnectionType connectionTypeSelected = Corvanta::DeckLinkConnectionType::Unspecified;
    Corvanta::DeckLinkDisplayMode displayModeSelected = Corvanta::DeckLinkDisplayMode::Unknown;
    bool isUpdating = false;
    bool settingsChangedPending = false;
    bool settingsLoaded = false;
    DeckLinkDeviceList deviceList;
    OptionList connectionTypeList;
    OptionList displayModeList;
};
