#pragma once

#include "JanusRoomMember.h"
#include "ManualEngineTimers.h"

#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Backend/ServiceBackend.h"
#include "Janus/JanusRoomBackend.h"

#include <memory>
#include <string>

// One member of a room as a test plays it: an engine of its own, whose timers run only when the test
// runs them out, its delegate, and what its client keeps of the room's shared applications and of the
// control of its computer.
struct EngineMember {
    explicit EngineMember(const std::string &user)
        : delegate(std::make_shared<RoomMember>(user, "Member " + user)), engine(apps, input, timers,
                 [](const std::string &roomId) {
                     return Corvanta::Backend::GetServiceBackend().GetVideoRoomServerRoom(roomId);
                 })
    {
        engine.SetRoomDelegate(delegate);
    }
    std::string Camera() const { return RoomMember::CameraOf(delegate->userId); }

    std::shared_ptr<RoomMember> delegate;
    const std::shared_ptr<ManualEngineTimers> timers = std::make_shared<ManualEngineTimers>();
    const std::shared_ptr<Corvanta::Backend::RemoteAppService> apps =
        std::make_shared<Corvanta::Backend::RemoteAppService>();
    const std::shared_ptr<Corvanta::RemoteInputHandler> input = std::make_shared<Corvanta::RemoteInputHandler>();
    Corvanta::Janus::JanusRoomBackend engine;
};
