#pragma once

#include <atomic>
#include <string>

namespace Corvanta::Backend {

// A remote application that a participant shares into the room and that the local user may control.
class RemoteApp {
public:
    explicit RemoteApp(std::string id) : id(std::move(id)) {}

    const std::string &GetId() const { return id; }
    bool HasControl() const { return control; }
    void TakeControl() { control = true; }
    void RelinquishControl() { control = false; }

private:
    std::string id;
    std::atomic<bool> control = false;
};

} // namespace Corvanta::Backend
