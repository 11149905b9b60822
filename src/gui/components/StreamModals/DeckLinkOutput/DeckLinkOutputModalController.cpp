#include "DeckLinkOutputModalController.h"
#include "components/StreamModals/DialogItemOpener.h"

#include "AuxStreamOutputStartEvent.h"
#include "DeckLinkOutputSettingsController.h"
#include "utils/StreamEnumerationNames.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "room/ViewContext.h"

#include <Corvanta/DeckLinkManager.h>
#include <Corvanta/TelemetryService.h>

namespace {

const QString DeckLinkOutputModalControllerDocument =
    QStringLiteral("qrc:/corvanta/gui/components/StreamModals/DeckLinkOutput/DeckLinkOutputModal.qml");

// The card-side format the output plays a stream of that pixel format in; for the start event only.
std::string DeckLinkOutputModalControllerCardFormat(int pixelFormat)
{
    switch (pixelFormat) {
    case 1:
    case 2:
        return "UYVY";
    case 3:
        return "BGRA";
    case 4:
    case 5:
        return "V210";
    case 6:
        return "X2RGB10BE";
    default:
        return "Unknown";
    }
}

} // namespace

DeckLinkOutputModalController::DeckLinkOutputModalController(QQuickItem *parent) : QQuickItem(parent) {}

DeckLinkOutputModalController *DeckLinkOutputModalController::Open(std::shared_ptr<ViewContext> window,
                                                                   QQuickItem *parent, const std::string &streamId)
{
    std::shared_ptr<LiveRoom> liveRoom;
    auto *dialog = OpenRoomDialog<DeckLinkOutputModalController>(
        window, parent, DeckLinkOutputModalControllerDocument,
        [&liveRoom](DeckLinkOutputModalController &controller, const std::shared_ptr<LiveRoom> &room) {
            liveRoom = room;
            controller.room = room;
        });
    if (!dialog)
        return nullptr;
    dialog->settings = dialog->findChild<DeckLinkOutputSettingsController *>(
        QStringLiteral("deckLinkOutputSettingsController"), Qt::FindChildrenRecursively);
    if (dialog->settings) {
        dialog->settings->SetStreamRoom(liveRoom);
        dialog->settings->SetStreamID(streamId);
        connect(dialog->settings, &DeckLinkOutputSettingsController::DeviceIDSelectedChanged, dialog,
                &DeckLinkOutputModalController::StartStreamEnabledChanged);
        dialog->settings->Initialize();
    }
    return dialog;
}

bool DeckLinkOutputModalController::IsStartStreamEnabled() const
{
    return settings && settings->GetDeviceIDSelected() != -1;
}

void DeckLinkOutputModalController::execute()
{
    const auto streamRoom = room.lock();
    if (!streamRoom || !settings)
        return;
    const std::string streamId = settings->GetStreamID();
    const auto stream = streamRoom->GetStream(streamId);
    if (!stream)
        return;
    const bool threadloom = settings->GetEnableThreadloomScaling();
    const bool approximateGamma = settings->GetAllowApproximateGamma();
    const auto colour = settings->GetColorCharacteristics();
    const auto displayMode = static_cast<Corvanta::DeckLinkDisplayMode>(settings->GetDisplayModeSelected());
    const int linkConfig = settings->GetSDILinkConfigSelected();
    const int connection = settings->GetConnectionTypeSelected();
    const int64_t deviceId = settings->GetDeviceIDSelected();
    stream->GetDeckLinkOutput().Start(static_cast<uint64_t>(deviceId),
                                      static_cast<Corvanta::DeckLinkConnectionType>(connection),
                                      static_cast<Corvanta::DeckLinkSDILinkConfig>(linkConfig), displayMode, colour,
                                      approximateGamma, threadloom);

    const auto manager = Corvanta::DeckLinkManager::Instance();
    int outputWidth = 0, outputHeight = 0;
    double outputFrameRate = 0.0;
    manager->GetDisplayModeResolution(deviceId, Corvanta::DeckLinkDeviceMode::Output, displayMode, outputWidth,
                                      outputHeight);
    manager->GetDisplayModeFrameRate(deviceId, Corvanta::DeckLinkDeviceMode::Output, displayMode, outputFrameRate);

    Corvanta::Mixpanel::AuxStreamOutputStartInfo info;
    info.roomId = streamRoom->GetRoomId();
    info.streamId = streamId;
    info.destinationType = "DeckLink";
    info.destinationName = settings->GetDeviceNameSelected();
    info.includesVideo = true;
    info.includesAudio = true;
    info.sourceWidth = stream->GetSourceWidth();
    info.sourceHeight = stream->GetSourceHeight();
    info.outputWidth = outputWidth;
    info.outputHeight = outputHeight;
    info.sourceFrameRate = static_cast<double>(stream->GetSourceFrameRate());
    info.outputFrameRate = outputFrameRate;
    info.sourcePixelFormat = stream->GetSourcePixelFormat();
    info.outputPixelFormat = DeckLinkOutputModalControllerCardFormat(stream->GetSourcePixelFormat());
    info.sourceColor = stream->GetSourceColorCharacteristics();
    info.outputColor = colour;
    info.sourceAudioChannelLayout = stream->GetSourceSoundFormat().GetChannelLayout();
    info.outputAudioChannelLayout = AudioChannelLayoutToString(
        static_cast<Corvanta::StreamAudioChannelLayout>(stream->GetSourceSoundFormat().GetChannelLayout()));
    info.sourceAudioSampleFormat = stream->GetSourceSoundFormat().GetSampleFormat();
    info.outputAudioSampleFormat = stream->GetSourceSoundFormat().GetSampleFormat() == 1 ? "16-bit signed" : "Unknown";
    info.sourceAudioSampleRate = stream->GetSourceSoundFormat().GetSampleRate();
    info.outputAudioSampleRate = stream->GetSourceSoundFormat().GetSampleRate();
    info.approximateGamma = approximateGamma;
    info.threadloomScaling = threadloom;
    info.connectionType = connection;
    info.sdiLinkConfig = linkConfig;
    info.displayMode = static_cast<int>(displayMode);
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::AuxStreamOutputStartEvent(info));
}

void DeckLinkOutputModalController::closeModal()
{
    const auto streamRoom = room.lock();
    if (const auto liveRoom = std::dynamic_pointer_cast<LiveRoom>(streamRoom))
        liveRoom->GetDialogs().CloseDeckLinkOutputModal();
}
