#pragma once

#include "components/StreamModals/DeckLink/DeckLinkDeviceList.h"
#include "utils/OptionList.h"

#include <Corvanta/DeckLinkDevice.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class OptionItem;
class StreamRoom;

Q_MOC_INCLUDE("utils/OptionItem.h")

// The settings of a room stream's play-out on a capture card's output: the card, its connection, SDI
// link configuration and display mode, the colour sent with the pictures and two switches. The lists
// follow the cards that can play out and the chosen card; the colour presets and the display mode
// follow the stream itself. Nothing is saved.
class DeckLinkOutputSettingsController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<OptionItem *> deviceList READ GetDeviceList NOTIFY DeviceListChanged)
    Q_PROPERTY(QList<OptionItem *> connectionTypeList READ GetConnectionTypeList NOTIFY ConnectionTypeListChanged)
    Q_PROPERTY(QList<OptionItem *> sdiLinkConfigList READ GetSDILinkConfigList NOTIFY SDILinkConfigListChanged)
    Q_PROPERTY(QList<OptionItem *> displayModeList READ GetDisplayModeList NOTIFY DisplayModeListChanged)
    Q_PROPERTY(QList<OptionItem *> predefinedColorCodePointsList READ GetPredefinedColorCodePointsList NOTIFY
                   PredefinedColorCodePointsListChanged)
    Q_PROPERTY(QList<OptionItem *> colorSpacePrimariesList READ GetColorSpacePrimariesList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> transferCharacteristicsList READ GetTransferCharacteristicsList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> videoRangeList READ GetVideoRangeList CONSTANT)
    Q_PROPERTY(int deviceIDSelected READ GetDeviceIDSelected WRITE SetDeviceIDSelected NOTIFY DeviceIDSelectedChanged)
    Q_PROPERTY(int connectionTypeSelected READ GetConnectionTypeSelected WRITE SetConnectionTypeSelected NOTIFY
                   ConnectionTypeSelectedChanged)
    Q_PROPERTY(bool sdiLinkConfigSelectable READ IsSDILinkConfigSelectable NOTIFY SDILinkConfigSelectableChanged)
    Q_PROPERTY(int sdiLinkConfigSelected READ GetSDILinkConfigSelected WRITE SetSDILinkConfigSelected NOTIFY
                   SDILinkConfigSelectedChanged)
    Q_PROPERTY(int displayModeSelected READ GetDisplayModeSelected WRITE SetDisplayModeSelected NOTIFY
                   DisplayModeSelectedChanged)
    Q_PROPERTY(QString pixelFormatName READ GetPixelFormatName NOTIFY PixelFormatChanged)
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
    explicit DeckLinkOutputSettingsController(QQuickItem *parent = nullptr);
    ~DeckLinkOutputSettingsController() override;

    void SetStreamRoom(std::weak_ptr<StreamRoom> room);
    void SetStreamID(const std::string &id);
    // Wires the controller and starts following the cards; called once after the room and stream are set.
    void Initialize();

    QList<OptionItem *> GetDeviceList() const { return deviceList; }
    QList<OptionItem *> GetConnectionTypeList() const { return connectionTypeList; }
    QList<OptionItem *> GetSDILinkConfigList() const { return sdiLinkConfigList; }
    QList<OptionItem *> GetDisplayModeList() const { return displayModeList; }
    QList<OptionItem *> GetPredefinedColorCodePointsList() const { return predefinedColorCodePointsList; }
    QList<OptionItem *> GetColorSpacePrimariesList() const { return colorSpacePrimariesList; }
    QList<OptionItem *> GetTransferCharacteristicsList() const { return transferCharacteristicsList; }
    QList<OptionItem *> GetVideoRangeList() const { return videoRangeList; }

    int GetDeviceIDSelected() const { return deviceIDSelected; }
    void SetDeviceIDSelected(int id);
    int GetConnectionTypeSelected() const { return connectionTypeSelected; }
    void SetConnectionTypeSelected(int type);
    bool IsSDILinkConfigSelectable() const;
    int GetSDILinkConfigSelected() const { return sdiLinkConfigSelected; }
    void SetSDILinkConfigSelected(int config);
    int GetDisplayModeSelected() const { return displayModeSelected; }
    void SetDisplayModeSelected(int mode);
    QString GetPixelFormatName() const;
    int GetPredefinedColorCodePointsSelected() const { return predefinedColorCodePointsSelected; }
    void SetPredefinedColorCodePointsSelected(int preset);
    int GetColorSpacePrimariesSelected() const { return static_cast<int>(colorCharacteristics.primaries); }
    void SetColorSpacePrimariesSelected(int primaries);
    int GetTransferCharacteristicSelected() const { return static_cast<int>(colorCharacteristics.transfer); }
    void SetTransferCharacteristicSelected(int transfer);
    int GetVideoRangeSelected() const { return static_cast<int>(colorCharacteristics.range); }
    void SetVideoRangeSelected(int range);
    bool GetAllowApproximateGamma() const { return allowApproximateGamma; }
    void SetAllowApproximateGamma(bool allow);
    bool GetEnableThreadloomScaling() const { return enableThreadloomScaling; }
    void SetEnableThreadloomScaling(bool enable);
    Corvanta::VideoColorCharacteristics GetColorCharacteristics() const { return colorCharacteristics; }
    std::string GetStreamID() const { return streamId; }
    // The selected card's entry as the list shows it; empty when no entry has that id.
    std::string GetDeviceNameSelected() const;

signals:
    void DeviceIDSelectedChanged();
    void ConnectionTypeSelectedChanged();
    void SDILinkConfigSelectableChanged();
    void SDILinkConfigSelectedChanged();
    void DisplayModeSelectedChanged();
    void PixelFormatChanged();
    void ColorCharacteristicsSelectedChanged();
    void AllowApproximateGammaChanged();
    void EnableThreadloomScalingChanged();
    void DeviceListChanged();
    void ConnectionTypeListChanged();
    void SDILinkConfigListChanged();
    void DisplayModeListChanged();
    void PredefinedColorCodePointsListChanged();
    void DevicesReady();

private:
    void OnDeviceListChanged();
    void OnDeviceIDSelectedChanged();
    void StoreConnectionType(int type);
    void StoreSDILinkConfig(int config);
    void StoreDisplayMode(int mode);
    void SetColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour);

    std::weak_ptr<StreamRoom> room;
    std::string streamId;
    int deviceIDSelected = -1;
    int connectionTypeSelected = 0;
    int sdiLinkConfigSelected = 0;
    int displayModeSelected = -1;
    int pixelFormat = 0;
    int predefinedColorCodePointsSelected = 1;
    Corvanta::VideoColorCharacteristics colorCharacteristics = Corvanta::VideoColorCharacteristics::BT709();
    bool allowApproximateGamma = true;
    bool enableThreadloomScaling = true;
    DeckLinkDeviceList deviceList;
    OptionList connectionTypeList;
    OptionList sdiLinkConfigList;
    OptionList displayModeList;
    OptionList predefinedColorCodePointsList;
    OptionList colorSpacePrimariesList;
    OptionList transferCharacteristicsList;
    OptionList videoRangeList;
};
