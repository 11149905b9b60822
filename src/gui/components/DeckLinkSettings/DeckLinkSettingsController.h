#pragma once

#include "utils/OptionItem.h"

#include <Corvanta/DeckLinkTypes.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <QList>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class LiveRoom;

// The capture-card choices of a dialog: which card, its signal format, colour and bit rate. The card
// list follows the cards present; the summaries describe the current choice for the dialog's labels.
class DeckLinkSettingsController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<OptionItem *> deviceList READ GetDeviceList NOTIFY DeviceListChanged)
    Q_PROPERTY(int deviceIDSelected READ GetDeviceIDSelected WRITE SetDeviceIDSelected NOTIFY DeviceIDSelectedChanged)
    Q_PROPERTY(QString deviceLabel READ GetDeviceLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString displayModeLabel READ GetDisplayModeLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString lumaChromaMatrixLabel READ GetLumaChromaMatrixLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString resolutionLabel READ GetResolutionLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString frameRateLabel READ GetFrameRateLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(QString pixelFormatLabel READ GetPixelFormatLabel NOTIFY SettingLabelsChanged)
    Q_PROPERTY(int minBitRate READ GetMinBitRate CONSTANT)
    Q_PROPERTY(int bitRate READ GetBitRate WRITE SetBitRate NOTIFY BitRateChanged)
public:
    static constexpr int MinBitRateKbps = 1000;
    static constexpr int DeviceRefreshMs = 1000;

    explicit DeckLinkSettingsController(QQuickItem *parent = nullptr);
    ~DeckLinkSettingsController() override;

    void SetStreamRoom(std::weak_ptr<LiveRoom> room);
    // Starts following the cards present; the list and the selection are announced once.
    void ApplySettings();
    // Reads the cards present now; DeviceListChanged when they changed. The first card is selected
    // when the selected one went away.
    void RefreshDevices();

    // The app-integration preview of the selected card's input; starting needs a card and a room.
    void StartIntegrationVideoView();
    void StopIntegrationVideoView();
    bool IsIntegrationVideoViewRunning() const { return integrationViewRunning; }

    QList<OptionItem *> GetDeviceList() const { return deviceList; }
    int GetDeviceIDSelected() const { return deviceIDSelected; }
    void SetDeviceIDSelected(int id);
    Corvanta::DeckLinkConnectionType GetConnectionTypeSelected() const { return Corvanta::DeckLinkConnectionType::SDI; }
    Corvanta::DeckLinkDisplayMode GetDisplayModeSelected() const { return Corvanta::DeckLinkDisplayMode::HD1080p30; }
    int GetPixelFormatSelected() const { return 1; }
    Corvanta::VideoColorCharacteristics GetColorCharacteristics() const { return colorCharacteristics; }
    bool GetAllowApproximateGamma() const { return false; }
    bool GetEnableThreadloomScaling() const { return false; }
    bool GetEnhanceQuality() const { return false; }
    int GetAudioChannelLayoutSelected() const { return 2; }
    int GetMinBitRate() const { return MinBitRateKbps; }
    int GetBitRate() const { return bitRate; }
    void SetBitRate(int kbps);

    QString GetDeviceLabel() const;
    QString GetDisplayModeLabel() const;
    QString GetLumaChromaMatrixLabel() const;
    QString GetResolutionLabel() const;
    QString GetFrameRateLabel() const;
    QString GetPixelFormatLabel() const;

signals:
    void DeviceListChanged();
    void DeviceIDSelectedChanged();
    void SettingLabelsChanged();
    void BitRateChanged();
    void IntegrationVideoViewStarted();

private:
    void ClearDeviceList();

    std::weak_ptr<LiveRoom> room;
    QList<OptionItem *> deviceList;
    int deviceIDSelected = -1;
    int bitRate = 20000;
    Corvanta::VideoColorCharacteristics colorCharacteristics = Corvanta::VideoColorCharacteristics::BT709();
    bool integrationViewRunning = false;
    QTimer deviceRefresh;
};
