#pragma once

#include "components/StreamModals/DeckLink/DeckLinkDeviceList.h"
#include "components/StreamModals/StreamSettings/StreamColorSettings.h"
#include "utils/OptionList.h"

#include <Corvanta/DeckLinkDevice.h>

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class StreamRoom;

// The settings of a room stream's play-out on a capture card's output: the card, its connection, SDI
// link configuration and display mode, besides the colour sent with the pictures and its two switches.
// The lists follow the cards that can play out and the chosen card; the colour presets and the display
// mode follow the stream itself. Nothing is saved.
class DeckLinkOutputSettingsController : public StreamColorSettings {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<OptionItem *> deviceList READ GetDeviceList NOTIFY DeviceListChanged)
    Q_PROPERTY(QList<OptionItem *> connectionTypeList READ GetConnectionTypeList NOTIFY ConnectionTypeListChanged)
    Q_PROPERTY(QList<OptionItem *> sdiLinkConfigList READ GetSDILinkConfigList NOTIFY SDILinkConfigListChanged)
    Q_PROPERTY(QList<OptionItem *> displayModeList READ GetDisplayModeList NOTIFY DisplayModeListChanged)
    Q_PROPERTY(int deviceIDSelected READ GetDeviceIDSelected WRITE SetDeviceIDSelected NOTIFY DeviceIDSelectedChanged)
    Q_PROPERTY(int connectionTypeSelected READ GetConnectionTypeSelected WRITE SetConnectionTypeSelected NOTIFY
                   ConnectionTypeSelectedChanged)
    Q_PROPERTY(bool sdiLinkConfigSelectable READ IsSDILinkConfigSelectable NOTIFY SDILinkConfigSelectableChanged)
    Q_PROPERTY(int sdiLinkConfigSelected READ GetSDILinkConfigSelected WRITE SetSDILinkConfigSelected NOTIFY
                   SDILinkConfigSelectedChanged)
    Q_PROPERTY(int displayModeSelected READ GetDisplayModeSelected WRITE SetDisplayModeSelected NOTIFY
                   DisplayModeSelectedChanged)
    Q_PROPERTY(QString pixelFormatName READ GetPixelFormatName NOTIFY PixelFormatChanged)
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
    void DeviceListChanged();
    void ConnectionTypeListChanged();
    void SDILinkConfigListChanged();
    void DisplayModeListChanged();
    void DevicesReady();

private:
    void OnDeviceListChanged();
    void OnDeviceIDSelectedChanged();
    void StoreConnectionType(int type);
    void StoreSDILinkConfig(int config);
    void StoreDisplayMode(int mode);

    std::weak_ptr<StreamRoom> room;
    std::string streamId;
    int deviceIDSelected = -1;
    int connectionTypeSelected = 0;
    int sdiLinkConfigSelected = 0;
    int displayModeSelected = -1;
    int pixelFormat = 0;
    DeckLinkDeviceList deviceList;
    OptionList connectionTypeList;
    OptionList sdiLinkConfigList;
    OptionList displayModeList;
};
