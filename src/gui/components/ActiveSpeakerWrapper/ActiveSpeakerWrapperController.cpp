/*
 * Keeps the shown tile, the content flag and the aspect ratio in step with one StreamController.
 * SetStreamController is the way in: it stores the tile, reads its stream and subscribes to the
 * size signals, which lead through UpdateAspectRatio to the setters that notify QML. The tile sits
 * in a QPointer and the room in a weak pointer, so neither is kept alive from here and both
 * getters give null once their object is gone.
 */
#include "ActiveSpeakerWrapperController.h"

#include "components/Stream/StreamController.h"
#include "room/LiveRoom.h"
#include "room/MainDeviceStateController.h"
#include "room/StreamItem.h"

namespace {

constexpr float DefaultAspectRatio = 16.0f / 9.0f;

} // namespace

ActiveSpeakerWrapperController::ActiveSpeakerWrapperController(QQuickItem *parent) : QQuickItem(parent) {}

ActiveSpeakerWrapperController::~ActiveSpeakerWrapperController() = default;

void ActiveSpeakerWrapperController::SetMainDeviceStateController(std::weak_ptr<LiveRoom> value)
{
    room = std::move(value);
    emit MainDeviceStateControllerChanged();
}

MainDeviceStateController *ActiveSpeakerWrapperController::GetMainDeviceStateController() const
{
    const auto locked = room.lock();
    return locked ? locked->GetMainDeviceStateController().get() : nullptr;
}

StreamController *ActiveSpeakerWrapperController::GetStreamController() const
{
    return streamController;
}

void ActiveSpeakerWrapperController::SetStreamController(StreamController *controller)
{
    if (controller == streamController)
        return;
    streamController = controller;
    // Sent before the flag and the ratio are refreshed, so a handler still reads the previous
    // stream's values here; their own signals follow if they differ. Clearing the tile leaves both
    // values as they were.
    emit StreamControllerChanged();
    if (!controller)
        return;
    const auto stream = controller->GetStream();
    if (!stream)
        return;
    SetIsContentStream(stream->IsContentStream());
    // Connected once per item however often it is shown.
    for (const auto signal : {&StreamItem::SourceHeightChanged, &StreamItem::SourceWidthChanged}) {
        disconnect(stream.get(), signal, this, &ActiveSpeakerWrapperController::UpdateAspectRatio);
        connect(stream.get(), signal, this, &ActiveSpeakerWrapperController::UpdateAspectRatio);
    }
    UpdateAspectRatio();
    // A tile that goes away takes the shown stream with it.
    connect(controller, &QObject::destroyed, this, &ActiveSpeakerWrapperController::StreamControllerChanged,
            Qt::UniqueConnection);
}

void ActiveSpeakerWrapperController::ResetIfShowingStream(const std::string &id)
{
    if (!streamController)
        return;
    const auto identifier = streamController->GetStreamIdentifier();
    // The id must be in the form that ToString(true) gives, or the tile stays.
    if (identifier && identifier->ToString(true) == id)
        SetStreamController(nullptr);
}

// A source whose size is not known yet is taken as 16:9.
void ActiveSpeakerWrapperController::UpdateAspectRatio()
{
    const auto stream = streamController ? streamController->GetStream() : nullptr;
    if (!stream)
        return;
    const QSize source = stream->GetSourceSize();
    const int width = source.width();
    const int height = source.height();
    // Both sides must be positive, which also rules out a division by zero: 1080x1920 gives
    // 0.5625, while 1920x0 falls back to the default of about 1.78.
    SetAspectRatio(width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height)
                                           : DefaultAspectRatio);
}

void ActiveSpeakerWrapperController::SetIsContentStream(bool value)
{
    if (value == contentStream)
        return;
    contentStream = value;
    emit IsContentStreamChanged();
}

void ActiveSpeakerWrapperController::SetAspectRatio(float value)
{
    if (value == aspectRatio)
        return;
    aspectRatio = value;
    emit AspectRatioChanged();
}
