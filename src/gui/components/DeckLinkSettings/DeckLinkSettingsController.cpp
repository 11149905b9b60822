/*
 * Keeps a list of capture-card options in step with the cards present by polling the device
 * manager on a timer. ApplySettings reads the cards and starts the timer; from then on
 * RefreshDevices rebuilds the list when the ids differ and moves the selection if its card has
 * gone. A new selection also announces the labels, because the device label is looked up in the
 * list by the selected id. The preview methods only keep a flag, and starting needs a selected
 * card and a living room.
 */
#include "DeckLinkSettingsController.h"

#include "room/LiveRoom.h"

#include <Corvanta/DeckLinkDevice.h>
#include <Corvanta/DeckLinkManager.h>
#include <Corvanta/Logger.h>

#include <algorithm>

namespace {
constexpr auto DeckLinkSettingsControllerCategory = "DeckLink";
} // namespace

DeckLinkSettingsController::DeckLinkSettingsController(QQuickItem *parent) : QQuickItem(parent)
{
    // The timer is only set up here; polling begins with ApplySettings. A coarse timer may drift a
    // little, which does not matter for a check once a second.
    deviceRefresh.setInterval(DeviceRefreshMs);
    deviceRefresh.setTimerType(Qt::CoarseTimer);
    connect(&deviceRefresh, &QTimer::timeout, this, &DeckLinkSettingsController::RefreshDevices);
}

DeckLinkSettingsController::~DeckLinkSettingsController()
{
    // The items are created without a parent, so nothing else in this class would free them.
    ClearDeviceList();
}

void DeckLinkSettingsController::SetStreamRoom(std::weak_ptr<LiveRoom> value)
{
    room = std::move(value);
}

void DeckLinkSettingsController::ApplySettings()
{
    RefreshDevices();
    deviceRefresh.start();
    emit DeviceListChanged();
    emit DeviceIDSelectedChanged();
    emit SettingLabelsChanged();
}

void DeckLinkSettingsController::RefreshDevices()
{
    const auto devices = Corvanta::DeckLinkManager::Instance()->GetDevices();
    // The sizes are compared first, so that the index stays valid in both lists. Ids are compared
    // by position: 3, 5 against 5, 3 counts as a change and rebuilds the list.
    bool same = devices.size() == static_cast<size_t>(deviceList.size());
    for (size_t i = 0; same && i < devices.size(); ++i)
        same = deviceList[int(i)]->GetValue() == static_cast<int>(devices[i]->GetId());
    if (same)
        return;
    ClearDeviceList();
    // With 4 and 7 listed and 7 selected, losing 7 selects 4; losing both selects -1, which stands
    // for no card.
    bool selectedPresent = false;
    for (const auto &device : devices) {
        const int id = static_cast<int>(device->GetId());
        deviceList.append(new OptionItem(QString::fromStdString(device->GetName()), id, true));
        selectedPresent = selectedPresent || id == deviceIDSelected;
    }
    // The selection names a present card (or none) by the time the list is announced.
    if (!selectedPresent)
        SetDeviceIDSelected(deviceList.isEmpty() ? -1 : deviceList.first()->GetValue());
    emit DeviceListChanged();
}

void DeckLinkSettingsController::ClearDeviceList()
{
    qDeleteAll(deviceList);
    deviceList.clear();
}

void DeckLinkSettingsController::SetDeviceIDSelected(int id)
{
    if (id == deviceIDSelected)
        return;
    deviceIDSelected = id;
    emit DeviceIDSelectedChanged();
    emit SettingLabelsChanged();
}

void DeckLinkSettingsController::SetBitRate(int kbps)
{
    // Raised to the minimum before the comparison: 500 is stored as 1000, and a second 500 then
    // changes nothing and emits nothing.
    kbps = std::max(kbps, MinBitRateKbps);
    if (kbps == bitRate)
        return;
    bitRate = kbps;
    emit BitRateChanged();
}

// The stand-in core has no local capture of a card's input to preview: the view is only accounted for,
// so that its start and stop pair up as with a real card.
void DeckLinkSettingsController::StartIntegrationVideoView()
{
    if (deviceIDSelected == -1 || room.expired())
        return;
    integrationViewRunning = true;
    LOG(Corvanta::Logger::Debug, DeckLinkSettingsControllerCategory, "Integration video view of device %d started",
        deviceIDSelected);
    emit SettingLabelsChanged();
    emit IntegrationVideoViewStarted();
}

void DeckLinkSettingsController::StopIntegrationVideoView()
{
    integrationViewRunning = false;
}

QString DeckLinkSettingsController::GetDeviceLabel() const
{
    // Falls through to "--" when no card is selected or the selected id is not in the list.
    for (const OptionItem *item : deviceList)
        if (item->GetValue() == deviceIDSelected)
            return item->GetName();
    return QStringLiteral("--");
}

QString DeckLinkSettingsController::GetDisplayModeLabel() const
{
    // Fixed text that has to agree with GetDisplayModeSelected, as does the frame rate label; the
    // resolution is derived from that mode instead.
    return QStringLiteral("HD 1080p 30");
}

QString DeckLinkSettingsController::GetLumaChromaMatrixLabel() const
{
    return QString::fromStdString(colorCharacteristics.GetLumaChromaMatrixString());
}

QString DeckLinkSettingsController::GetResolutionLabel() const
{
    int32_t width = 0, height = 0;
    Corvanta::GetDeckLinkDisplayModeSize(GetDisplayModeSelected(), width, height);
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

QString DeckLinkSettingsController::GetFrameRateLabel() const
{
    return QStringLiteral("30.00");
}

QString DeckLinkSettingsController::GetPixelFormatLabel() const
{
    return QStringLiteral("YUV 4:2:0 8-bit");
}
