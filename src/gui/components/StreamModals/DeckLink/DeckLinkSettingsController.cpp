/*
 * Keeps the input choices for one capture card and keeps them in step with what the card reports.
 * A card report selects a first card if none is chosen. A new selection makes UpdateDeviceOptions
 * refill the connection and mode lists and fold the card's detected input into the current values.
 * Values set from a report, a reset or a saved file go through the Store methods, which announce
 * real changes. While isUpdating is set, listeners can leave a mark instead of acting, and one
 * SettingsChanged at the end stands for them all. ApplySettings has to run first, since it makes
 * these connections.
 */
#include "DeckLinkSettingsController.h"

#include "DeckLinkStreamParameters.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "room/LiveRoom.h"
#include "utils/OptionItem.h"
#include "utils/StreamEnumerationNames.h"
#include "utils/StreamSettingsOptions.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/DeckLinkManager.h>
#include <Corvanta/DeckLinkSettingsEntity.h>
#include <Corvanta/DeckLinkStreamSettings.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <utility>

// The cards are reported on the core's thread; the list and what follows from it change on ours.
DeckLinkSettingsController::DeckLinkSettingsController(QQuickItem *parent)
    : StreamSettingsController(parent, ColorStore::InPreview, nullptr),
      deviceList(this, Corvanta::DeckLinkDeviceMode::Input, [this] {
          emit DeviceListChanged();
          // Saved settings must not be overwritten by what the card reports. On a first report,
          // the signal above selects a card, DevicesReady lets the dialog load its settings, and a
          // successful load has already set settingsLoaded when this test runs.
          if (!settingsLoaded)
              UpdateDeviceOptions();
      })
{
    pixelFormatList = StreamSettingsOptions::GetPixelFormatOptions(false);
    audioChannelLayoutList = MakeAudioChannelLayoutList();
}

DeckLinkSettingsController::~DeckLinkSettingsController()
{
    // Reports stop before the rest is torn down. The list's own destructor then finds no
    // subscription left.
    deviceList.Unsubscribe();
    // The guarded pointer is null if the preview is already gone, and deleting null does nothing.
    delete integrationPreview;
    disconnect(this, nullptr, this, nullptr);
}

void DeckLinkSettingsController::SetStreamRoom(std::weak_ptr<LiveRoom> value)
{
    room = std::move(value);
}

void DeckLinkSettingsController::SetSourcePreview(SourcePreview *preview)
{
    SetColorPreview(preview);
}

// To be called once per controller: a second call would add every connection again, and each slot
// would then run twice per signal.
void DeckLinkSettingsController::ApplySettings()
{
    // Qt runs slots in the order they were connected, so the card is re-read before the labels are
    // announced for the new selection.
    connect(this, &DeckLinkSettingsController::DeviceIDSelectedChanged, this,
            &DeckLinkSettingsController::UpdateDeviceOptions);
    connect(this, &DeckLinkSettingsController::DeviceIDSelectedChanged, this,
            &DeckLinkSettingsController::SettingLabelsChanged);
    connect(this, &DeckLinkSettingsController::DisplayModeSelectedChanged, this,
            &DeckLinkSettingsController::SettingLabelsChanged);
    connect(this, &StreamSettingsController::ColorCharacteristicsSelectedChanged, this,
            &DeckLinkSettingsController::SettingLabelsChanged);
    connect(this, &StreamSettingsController::PixelFormatChanged, this,
            &DeckLinkSettingsController::SettingLabelsChanged);
    // A refilled list also announces the selection again, though its value may be unchanged, so
    // that bound views look it up among the new entries. During UpdateDeviceOptions this also
    // reaches the dialog, which marks a pending change rather than restarting its preview.
    connect(this, &DeckLinkSettingsController::ConnectionTypeListChanged, this,
            &DeckLinkSettingsController::ConnectionTypeSelectedChanged);
    connect(this, &DeckLinkSettingsController::DisplayModeListChanged, this,
            &DeckLinkSettingsController::DisplayModeSelectedChanged);
    connect(this, &DeckLinkSettingsController::DeviceListChanged, this,
            &DeckLinkSettingsController::SelectFirstAvailableDevice);
    predefinedColorCodePointsList.clear();
    predefinedColorCodePointsList = StreamSettingsOptions::GetPredefinedColorCodePointsOptions();
    emit PredefinedColorCodePointsListChanged();

    // Subscribing follows the connections, so that the first report already finds
    // SelectFirstAvailableDevice attached.
    deviceList.Subscribe();

    AnnounceSharedChoices();
}

void DeckLinkSettingsController::SelectFirstAvailableDevice()
{
    // A card that was chosen before stays chosen, whatever the new list holds. With card 3 in use
    // and card 5 free, an empty selection becomes 5; with no free card it stays -1 and
    // SetDeviceIDSelected announces nothing.
    if (deviceIDSelected == -1)
        SetDeviceIDSelected(deviceList.FirstEnabledId());
    // Emitted even if the selection did not change, so the dialog reacts to each report.
    emit DevicesReady();
}

// The card's own configuration.

void DeckLinkSettingsController::ReadInputConfiguration(Corvanta::DeckLinkConnectionType &connection,
                                                        Corvanta::DeckLinkDisplayMode &mode, int &pixelFormat,
                                                        Corvanta::VideoColorCharacteristics &colour) const
{
    std::optional<Corvanta::DeckLinkConnectionType> reportedConnection;
    std::optional<Corvanta::DeckLinkSDILinkConfig> reportedLink;
    std::optional<Corvanta::DeckLinkDisplayMode> reportedMode;
    std::optional<Corvanta::StreamPixelFormat> reportedFormat;
    std::optional<Corvanta::VideoColorCharacteristics> reportedColour;
    // The parameters are both input and output: what the card leaves unreported keeps the caller's
    // value, so callers must fill in their fallbacks first.
    Corvanta::DeckLinkManager::Instance()->GetInputDeviceConfiguration(
        deviceIDSelected, reportedConnection, reportedLink, reportedMode, reportedFormat, reportedColour);
    if (reportedConnection)
        connection = *reportedConnection;
    if (reportedMode)
        mode = *reportedMode;
    if (reportedFormat)
        pixelFormat = static_cast<int>(*reportedFormat);
    if (reportedColour) {
        using namespace Corvanta;
        // The colour is merged field by field. A report with known primaries but an Unspecified
        // range changes the primaries and keeps the caller's range.
        if (reportedColour->primaries != ColorSpacePrimaries::Unspecified)
            colour.primaries = reportedColour->primaries;
        if (reportedColour->transfer != TransferCharacteristic::Unspecified)
            colour.transfer = reportedColour->transfer;
        if (reportedColour->matrix != LumaChromaMatrix::Unspecified)
            colour.matrix = reportedColour->matrix;
        if (reportedColour->range != VideoRange::Unspecified)
            colour.range = reportedColour->range;
    }
}

void DeckLinkSettingsController::ApplyConfiguration(Corvanta::DeckLinkConnectionType connection,
                                                    Corvanta::DeckLinkDisplayMode mode, int pixelFormat,
                                                    const Corvanta::VideoColorCharacteristics &colour)
{
    // The stores are used rather than the public setters, so no range check applies here. Storing
    // a different display mode also applies the default bit rate.
    StoreConnectionType(connection);
    StoreDisplayMode(mode);
    StorePixelFormat(pixelFormat);
    SetColorNamedByPreset(colour);
}

void DeckLinkSettingsController::UpdateDeviceOptions()
{
    if (deviceIDSelected == -1)
        return;
    // Set before the first signal below. The list signals lead to selection signals, and without
    // the flag the dialog would restart its preview for each of them.
    isUpdating = true;
    const auto manager = Corvanta::DeckLinkManager::Instance();

    std::vector<Corvanta::DeckLinkConnectionType> connections;
    manager->GetDeviceSupportedConnectionTypes(deviceIDSelected, Corvanta::DeckLinkDeviceMode::Input, connections);
    connectionTypeList.clear();
    for (const auto type : connections)
        connectionTypeList.append(
            new OptionItem(QString::fromStdString(DeckLinkConnectionTypeToString(type)), static_cast<int>(type), true));
    emit ConnectionTypeListChanged();

    std::vector<Corvanta::DeckLinkDisplayMode> modes;
    manager->GetDeviceSupportedDisplayModes(deviceIDSelected, Corvanta::DeckLinkDeviceMode::Input, modes);
    displayModeList.clear();
    for (const auto mode : modes)
        displayModeList.append(
            new OptionItem(QString::fromStdString(DeckLinkDisplayModeToString(mode)), static_cast<int>(mode), true));
    emit DisplayModeListChanged();

    // The current choices are the starting point, so a card that reports nothing leaves them as
    // they are, apart from the fallbacks below.
    auto connection = connectionTypeSelected;
    auto mode = displayModeSelected;
    int format = GetPixelFormatSelected();
    auto colour = GetColorCharacteristics();
    ReadInputConfiguration(connection, mode, format, colour);
    // A connection that is still Unspecified takes the first one the card supports; with an empty
    // list it stays Unspecified.
    if (connection == Corvanta::DeckLinkConnectionType::Unspecified && !connections.empty())
        connection = connections.front();
    if (mode == Corvanta::DeckLinkDisplayMode::Unknown && !modes.empty())
        mode = Corvanta::DeckLinkDisplayMode::HD1080p2398;
    ApplyConfiguration(connection, mode, format, colour);
    // The card's report includes no audio layout, so a re-read sets this fixed one in place of an
    // earlier choice.
    StoreAudioChannelLayout(2);

    // Cleared before SettingsChanged goes out, so that changes made by its listeners take effect
    // directly instead of being marked for an end that has passed.
    isUpdating = false;
    if (settingsChangedPending) {
        // The mark is dropped before the signal, so one set by a listener is not lost.
        settingsChangedPending = false;
        emit SettingsChanged();
    }
}

void DeckLinkSettingsController::ResetSettings()
{
    // From here on, card reports may re-read the card again, as they did before any settings were
    // loaded.
    settingsLoaded = false;
    // Unlike UpdateDeviceOptions, a reset starts from fixed values, not from the current ones.
    // What the card reports still wins: a card that reports only its mode gets that mode together
    // with HDMI and BT.709.
    auto connection = Corvanta::DeckLinkConnectionType::HDMI;
    auto mode = Corvanta::DeckLinkDisplayMode::HD1080p2398;
    int format = 1;
    auto colour = Corvanta::VideoColorCharacteristics::BT709();
    if (deviceIDSelected != -1)
        ReadInputConfiguration(connection, mode, format, colour);
    ApplyConfiguration(connection, mode, format, colour);
    SetAllowApproximateGamma(true);
    SetEnableThreadloomScaling(true);
    StoreAudioChannelLayout(2);
}

// Saved settings.

void DeckLinkSettingsController::SaveSettings(const std::string &path) const
{
    if (deviceIDSelected == -1)
        return;
    Corvanta::Configuration::DeckLinkSettingsEntity entity;
    entity.deviceId = deviceIDSelected;
    entity.connectionType = static_cast<int>(connectionTypeSelected);
    entity.displayMode = static_cast<int>(displayModeSelected);
    entity.pixelFormat = GetPixelFormatSelected();
    entity.audioChannelLayout = GetAudioChannelLayoutSelected();
    WriteColorInto(entity);
    entity.bitRate = GetBitRate();
    Corvanta::Configuration::WriteToDisk(entity, path);
}

bool DeckLinkSettingsController::LoadSettings(const std::string &path)
{
    if (deviceIDSelected == -1)
        return false;
    const auto entity = Corvanta::Configuration::ReadDeckLinkSettingsFromDisk(path);
    if (!entity || entity->deviceId == -1)
        return false;
    // Set only once a usable entity was read, so a failed load leaves both the flag and the
    // current choices untouched.
    settingsLoaded = true;
    // The settings go onto the card that is selected, whichever card they were saved for.
    StoreConnectionType(static_cast<Corvanta::DeckLinkConnectionType>(entity->connectionType));
    StoreDisplayMode(static_cast<Corvanta::DeckLinkDisplayMode>(entity->displayMode));
    StorePixelFormat(entity->pixelFormat);
    auto colour = GetColorCharacteristics();
    colour.primaries = static_cast<Corvanta::ColorSpacePrimaries>(entity->colorSpacePrimaries);
    colour.transfer = static_cast<Corvanta::TransferCharacteristic>(entity->transferCharacteristic);
    colour.matrix = static_cast<Corvanta::LumaChromaMatrix>(entity->lumaChromaMatrix);
    colour.range = static_cast<Corvanta::VideoRange>(entity->videoRange);
    SetColorNamedByPreset(colour);
    SetAllowApproximateGamma(entity->allowApproximateGamma);
    SetEnableThreadloomScaling(entity->threadloomScaling);
    StoreAudioChannelLayout(entity->audioChannelLayout);
    // The bit rate goes last, because storing a different display mode applies the default rate. A
    // saved 8000 set earlier would be replaced by that default.
    ApplyBitRate(entity->bitRate);
    return true;
}

QString DeckLinkSettingsController::SettingsFileFilter() const
{
    return tr("*.cvc-decklink");
}

// Setters: the QML-facing ones accept only values of their set; the stores only announce changes.

void DeckLinkSettingsController::SetDeviceIDSelected(int id)
{
    // Selecting the same card again is ignored, which spares a full re-read of its options.
    if (id == deviceIDSelected)
        return;
    deviceIDSelected = id;
    emit DeviceIDSelectedChanged();
}

void DeckLinkSettingsController::SetConnectionTypeSelected(int type)
{
    // Values 0 to 6 are accepted. A -1 or a 7 is dropped without a signal, and the old connection
    // stays.
    if (type < 0 || type > 6)
        return;
    StoreConnectionType(static_cast<Corvanta::DeckLinkConnectionType>(type));
}

void DeckLinkSettingsController::StoreConnectionType(Corvanta::DeckLinkConnectionType type)
{
    if (type == connectionTypeSelected)
        return;
    connectionTypeSelected = type;
    emit ConnectionTypeSelectedChanged();
}

void DeckLinkSettingsController::SetDisplayModeSelected(int mode)
{
    // The lower bound is -1 here, one below that of the connection type, and Last itself is still
    // accepted.
    if (mode < -1 || mode > static_cast<int>(Corvanta::DeckLinkDisplayMode::Last))
        return;
    StoreDisplayMode(static_cast<Corvanta::DeckLinkDisplayMode>(mode));
}

void DeckLinkSettingsController::StoreDisplayMode(Corvanta::DeckLinkDisplayMode mode)
{
    if (mode == displayModeSelected)
        return;
    displayModeSelected = mode;
    emit DisplayModeSelectedChanged();
    // DefaultBitRate looks up the size of displayModeSelected, so the new mode has to be stored
    // before this call.
    ApplyDefaultBitRate();
}

std::optional<std::pair<int, int>> DeckLinkSettingsController::DisplayModeSize() const
{
    int width = 0, height = 0;
    // Without a card the manager is not asked at all, and the size is given back only if the query
    // succeeds.
    if (deviceIDSelected < 0 ||
        !Corvanta::DeckLinkManager::Instance()->GetDisplayModeResolution(
            deviceIDSelected, Corvanta::DeckLinkDeviceMode::Input, displayModeSelected, width, height))
        return std::nullopt;
    return std::pair{width, height};
}

std::optional<int> DeckLinkSettingsController::DefaultBitRate() const
{
    const auto size = DisplayModeSize();
    if (!size)
        return std::nullopt;
    // Only the height and the pixel format decide the rate: for a 1920 × 1080 mode, 1080 is passed
    // on.
    return Corvanta::StreamUtils::GetDefaultBitRateForFormat(
        static_cast<Corvanta::StreamPixelFormat>(GetPixelFormatSelected()), size->second);
}

// Labels.

QString DeckLinkSettingsController::GetDeviceLabel() const
{
    for (const OptionItem *item : deviceList.Options())
        if (item->GetValue() == deviceIDSelected)
            return item->GetName();
    // Reached when no card is selected or the selected one has left the list.
    return {};
}

QString DeckLinkSettingsController::GetDisplayModeLabel() const
{
    return QString::fromStdString(DeckLinkDisplayModeToString(displayModeSelected));
}

QString DeckLinkSettingsController::GetLumaChromaMatrixLabel() const
{
    return QString::fromStdString(LumaChromaMatrixToString(GetColorCharacteristics().matrix));
}

QString DeckLinkSettingsController::GetResolutionLabel() const
{
    const auto size = DisplayModeSize();
    // A successful query can still give a zero side, which is shown as "--" like an unknown size.
    if (size && size->first != 0 && size->second != 0)
        return QStringLiteral("%1 × %2").arg(size->first).arg(size->second);
    return QStringLiteral("--");
}

QString DeckLinkSettingsController::GetFrameRateLabel() const
{
    double rate = 30;
    if (deviceIDSelected >= 0) {
        // Zeroed before the query, so a call that leaves the rate alone shows "--" instead of the
        // 30 meant for the case without a card. A rate of 23.976 is shown as "23.98 fps".
        rate = 0;
        Corvanta::DeckLinkManager::Instance()->GetDisplayModeFrameRate(
            deviceIDSelected, Corvanta::DeckLinkDeviceMode::Input, displayModeSelected, rate);
        if (rate == 0)
            return QStringLiteral("--");
    }
    return QString::number(rate, 'f', 2) + QStringLiteral(" fps");
}

QString DeckLinkSettingsController::GetPixelFormatLabel() const
{
    return QString::fromStdString(
        ::StreamPixelFormatToString(static_cast<Corvanta::StreamPixelFormat>(GetPixelFormatSelected())));
}

QString DeckLinkSettingsController::GetMakerSiteLink() const
{
    return QStringLiteral("https://www.blackmagicdesign.com");
}

// The app integrations' preview.

void DeckLinkSettingsController::StartIntegrationVideoView(
    const std::shared_ptr<Corvanta::OutgoingStreamManager> &streams)
{
    const auto liveRoom = room.lock();
    // Checked before the running view is stopped, so a call that cannot start a new view leaves
    // the old one running.
    if (deviceIDSelected < 0 || !liveRoom || !streams)
        return;
    // A view that runs already ends first, its capture with it.
    StopIntegrationVideoView();
    // The room keeps only a guarded pointer: the preview lives until the view stops.
    delete integrationPreview;
    // Created without a parent, so this controller has to delete it.
    auto *preview = new SourcePreview();
    integrationPreview = preview;
    const int handle = integrationPreviewRegistration.Register(liveRoom, preview);
    // With a negative handle nothing is captured, and the preview object waits for the next start
    // or the destructor to delete it.
    if (handle >= 0) {
        const auto captureId = Corvanta::StreamUtils::GetStreamIDForVideoView(handle, Corvanta::StreamType::DeckLink);
        preview->SetCaptureId(captureId);
        const auto parameters = MakeDeckLinkStreamParameters(*this, GetBitRate() * 1000, GetBitRate() * 1000);
        // Kept so that StopIntegrationVideoView can end the capture on the streams that run it.
        integrationStreams = streams;
        streams->StartCapture(captureId, Corvanta::DeckLinkStreamSettings(parameters), false);
        emit SettingLabelsChanged();
        emit IntegrationVideoViewStarted();
    }
}

void DeckLinkSettingsController::StopIntegrationVideoView()
{
    const auto liveRoom = room.lock();
    const int handle = integrationPreviewRegistration.GetHandle();
    if (handle < 0 || !liveRoom)
        return;
    // The capture id is rebuilt from the handle just as at the start, so it need not be stored.
    // Taking the streams out of the field also releases the controller's share in them.
    if (const auto streams = std::exchange(integrationStreams, nullptr))
        streams->EndCapture(Corvanta::StreamUtils::GetStreamIDForVideoView(handle, Corvanta::StreamType::DeckLink), true);
    // The registration is dropped while the preview it was made for still exists; the preview is
    // deleted after that.
    integrationPreviewRegistration.Unregister();
    delete integrationPreview;
}
