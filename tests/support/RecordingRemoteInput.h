#pragma once

#include <Corvanta/CaptureSurface.h>
#include <Corvanta/RemoteInputHandler.h>

#include <cstdint>
#include <string>
#include <vector>

// Where remote input would have landed: the window of each event's shared picture.
class RecordingInjector : public Corvanta::RemoteInputInjector {
public:
    void Inject(const Corvanta::RemoteInputEvent &, const Corvanta::CaptureArea &area) override { windows.push_back(area.window); }
    void ReleaseHeld() override {}
    std::vector<uint32_t> windows;
};

// Whom the user was asked to let control this computer, as "application|member".
class RecordingInputDelegate : public Corvanta::RemoteInputDelegate {
public:
    void RequestControlPermission(const std::string &remoteAppId, const std::string &userId) override
    {
        asked.push_back(remoteAppId + "|" + userId);
    }
    std::vector<std::string> asked;
};
