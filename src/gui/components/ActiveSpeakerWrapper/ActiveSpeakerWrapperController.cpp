#include "ActiveSpeakerWrapperController.h"

#include "components/Stream/StreamController.h"
#include "room/LiveRoom.h"

ActiveSpeakerWrapperController::ActiveSpeakerWrapperController(QQuickItem *parent) : QQuickItem(parent) {}

ActiveSpeakerWrapperController::~ActiveSpeakerWrapperController() = default;

void ActiveSpeakerWrapperController::SetMainDeviceStateController(std::weak_ptr<LiveRoom> value)
{
    room = std::move(value);
    emit MainDeviceStateControllerChanged();
}

StreamController *ActiveSpeakerWrapperController::GetStreamController() const
{
    return streamController;
}

void ActiveSpeakerWrapperController::SetStreamController(StreamController *controller)
{
    if (controller == streamController)
        return;
    if (streamController)
        disconnect(streamController, nullptr, this, nullptr);
    streamController = controller;
    // A tile that goes away takes the shown stream with it.
    if (controller)
        connect(controller, &QObject::destroyed, this, &ActiveSpeakerWrapperController::StreamControllerChanged);
    emit StreamControllerChanged();
}

void ActiveSpeakerWrapperController::ResetIfShowingStream(const std::string &id)
{
    if (streamController && streamController->GetStreamId() == id)
        SetStreamController(nullptr);
}
