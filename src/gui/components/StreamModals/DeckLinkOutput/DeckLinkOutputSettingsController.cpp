#include "DeckLinkOutputSettingsController.h"

#include "DeckLinkOutputNames.h"
#include "utils/StreamEnumerationNames.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"

#include <Corvanta/DeckLinkManager.h>

#include <algorithm>
#include <optional>

namespace {

// The presets that fit a stream of that colour: HDR ones only for an HDR stream of the same curve.
QList<OptionItem *> DeckLinkOutputSettingsControllerPresets(const Corvanta::VideoColorCharacteristics &stream)
{
    StreamSettingsOptions::Entries entries{{QStringLiteral("Rec. 709 / Gamma 2.4"), 1},
                                           {QStringLiteral("Rec. 2020 / Gamma 2.4"), 5}};
    if (stream.transfer == static_cast<Corvanta::TransferCharacteristic>(16))
        entries.push_back({QStringLiteral("Rec. 2020 / PQ (ST 2084)"), 6});
    else if (stream.transfer == static_cast<Corvanta::TransferCharacteristic>(18))
        entries.push_back({QStringLiteral("Rec. 2020 / HLG"), 7});
    entries.push_back({QStringLiteral("Custom"), 0});
    return StreamSettingsOptions::MakeOptionItems(std::move(entries));
}

} // namespace

// The cards are reported on the core's thread; the lists change on ours.
DeckLinkOutputSettingsController::DeckLinkOutputSettingsController(QQuickItem *parent)
    : StreamColorSettings(parent, ColorStore::Here, nullptr),
      deviceList(this, Corvanta::DeckLinkDeviceMode::Output, [this] {
          emit DeviceListChanged();
          OnDeviceIDSelectedChanged();
      })
{
}

DeckLinkOutputSettingsController::~DeckLinkOutputSettingsController()
{
    deviceList.Unsubscribe();
    disconnect(this, nullptr, this, nullptr);
}

void DeckLinkOutputSettingsController::SetStreamRoom(std::weak_ptr<StreamRoom> value)
{
    room = std::move(value);
}

void DeckLinkOutputSettingsController::SetStreamID(const std::string &id)
{
    streamId = id;
}

void DeckLinkOutputSettingsController::Initialize()
{
    connect(this, &DeckLinkOutputSettingsController::DeviceIDSelectedChanged, this,
            &DeckLinkOutputSettingsController::OnDeviceIDSelectedChanged);
    connect(this, &DeckLinkOutputSettingsController::DeviceListChanged, this,
            &DeckLinkOutputSettingsController::OnDeviceListChanged);
    deviceList.Subscribe();
    emit ColorCharacteristicsSelectedChanged();
    emit AllowApproximateGammaChanged();
    emit EnableThreadloomScalingChanged();
}

void DeckLinkOutputSettingsController::OnDeviceListChanged()
{
    if (deviceIDSelected == -1)
        SetDeviceIDSelected(deviceList.FirstEnabledId());
    emit DevicesReady();
}

// The device refresh: the card's lists and configuration, then what the stream itself asks for.

void DeckLinkOutputSettingsController::OnDeviceIDSelectedChanged()
{
    if (deviceIDSelected == -1)
        return;
    const auto manager = Corvanta::DeckLinkManager::Instance();
    const auto mode = Corvanta::DeckLinkDeviceMode::Output;

    std::vector<Corvanta::DeckLinkConnectionType> connections;
    manager->GetDeviceSupportedConnectionTypes(deviceIDSelected, mode, connections);
    connectionTypeList.clear();
    for (const auto type : connections)
        connectionTypeList.append(
            new OptionItem(QString::fromStdString(DeckLinkConnectionTypeToString(type)), static_cast<int>(type), true));
    emit ConnectionTypeListChanged();
    emit ConnectionTypeSelectedChanged();

    std::vector<Corvanta::DeckLinkSDILinkConfig> links;
    manager->GetDeviceSupportedSDILinkConfigs(deviceIDSelected, mode, links);
    sdiLinkConfigList.clear();
    for (const auto link : links)
        sdiLinkConfigList.append(new OptionItem(QString::fromStdString(DeckLinkOutputSDILinkConfigName(static_cast<int>(link))),
                                                static_cast<int>(link), true));
    emit SDILinkConfigListChanged();
    emit SDILinkConfigSelectedChanged();

    std::vector<Corvanta::DeckLinkDisplayMode> modes;
    manager->GetDeviceSupportedDisplayModes(deviceIDSelected, mode, modes);
    displayModeList.clear();
    for (const auto displayMode : modes)
        displayModeList.append(new OptionItem(QString::fromStdString(DeckLinkDisplayModeToString(displayMode)),
                                              static_cast<int>(displayMode), true));
    emit DisplayModeListChanged();
    emit DisplayModeSelectedChanged();

    int conn = connectionTypeSelected;
    int sdi = sdiLinkConfigSelected;
    int chosenMode = displayModeSelected;
    const auto saved = GetColorCharacteristics();

    std::optional<Corvanta::DeckLinkConnectionType> reportedConnection;
    std::optional<Corvanta::DeckLinkSDILinkConfig> reportedLink;
    std::optional<Corvanta::DeckLinkDisplayMode> reportedMode;
    manager->GetOutputDeviceConfiguration(deviceIDSelected, reportedConnection, reportedLink, reportedMode);
    if (reportedConnection)
        conn = static_cast<int>(*reportedConnection);
    if (reportedLink)
        sdi = static_cast<int>(*reportedLink);
    if (reportedMode)
        chosenMode = static_cast<int>(*reportedMode);
    if (conn == 0 && !connections.empty())
        conn = static_cast<int>(connections.front());
    if (chosenMode == -1 && !modes.empty())
        chosenMode = static_cast<int>(Corvanta::DeckLinkDisplayMode::HD1080p2398);

    const auto liveRoom = room.lock();
    if (const auto stream = liveRoom ? liveRoom->GetStream(streamId) : nullptr) {
        if (stream->GetSourcePixelFormat() != pixelFormat) {
            pixelFormat = stream->GetSourcePixelFormat();
            emit PixelFormatChanged();
        }
        predefinedColorCodePointsList.clear();
        predefinedColorCodePointsList = DeckLinkOutputSettingsControllerPresets(stream->GetSourceColorCharacteristics());
        emit PredefinedColorCodePointsListChanged();
        emit ColorCharacteristicsSelectedChanged();
        auto fitting = static_cast<Corvanta::DeckLinkDisplayMode>(chosenMode);
        manager->GetDisplayModeForOutput(deviceIDSelected, stream->GetSourceWidth(), stream->GetSourceHeight(),
                                         stream->GetSourceFrameRate(), fitting);
        chosenMode = static_cast<int>(fitting);
    }

    StoreConnectionType(conn);
    StoreSDILinkConfig(sdi);
    StoreDisplayMode(chosenMode);
    // The preset names the colour held, which stays as it was.
    SetColorNamedByPreset(saved);
}

// Setters: values outside a setting's set are dropped; unchanged values announce nothing.

void DeckLinkOutputSettingsController::SetDeviceIDSelected(int id)
{
    if (id == deviceIDSelected)
        return;
    deviceIDSelected = id;
    emit DeviceIDSelectedChanged();
}

void DeckLinkOutputSettingsController::SetConnectionTypeSelected(int type)
{
    if (type < 0 || type > 6)
        return;
    StoreConnectionType(type);
}

void DeckLinkOutputSettingsController::StoreConnectionType(int type)
{
    if (type == connectionTypeSelected)
        return;
    connectionTypeSelected = type;
    emit ConnectionTypeSelectedChanged();
    emit SDILinkConfigSelectableChanged();
}

bool DeckLinkOutputSettingsController::IsSDILinkConfigSelectable() const
{
    return connectionTypeSelected == static_cast<int>(Corvanta::DeckLinkConnectionType::SDI) ||
           connectionTypeSelected == static_cast<int>(Corvanta::DeckLinkConnectionType::OpticalSDI);
}

void DeckLinkOutputSettingsController::SetSDILinkConfigSelected(int config)
{
    if (config < 0 || config > 3)
        return;
    StoreSDILinkConfig(config);
}

void DeckLinkOutputSettingsController::StoreSDILinkConfig(int config)
{
    if (config == sdiLinkConfigSelected)
        return;
    sdiLinkConfigSelected = config;
    emit SDILinkConfigSelectedChanged();
}

void DeckLinkOutputSettingsController::SetDisplayModeSelected(int mode)
{
    if (mode < -1 || mode > static_cast<int>(Corvanta::DeckLinkDisplayMode::Last))
        return;
    StoreDisplayMode(mode);
}

void DeckLinkOutputSettingsController::StoreDisplayMode(int mode)
{
    if (mode == displayModeSelected)
        return;
    displayModeSelected = mode;
    emit DisplayModeSelectedChanged();
}

QString DeckLinkOutputSettingsController::GetPixelFormatName() const
{
    return QString::fromStdString(DeckLinkOutputPixelFormatName(pixelFormat));
}

std::string DeckLinkOutputSettingsController::GetDeviceNameSelected() const
{
    for (const OptionItem *item : deviceList.Options())
        if (item->GetValue() == deviceIDSelected)
            return item->GetName().toStdString();
    return {};
}
