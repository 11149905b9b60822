#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvanta::Backend {
class WaitingParticipantItem;
}

namespace Corvanta::Demo {

// The service's waiting room of the locked room the client is in: people knock (on the room's
// schedule in the demo data, {"live": {"waiting": [{"id", "name", "email", "authenticationMethod",
// "afterMs"}]}}, or when a test says so), and a moderator lets them in or turns them away. Every change
// is announced to the room's moderation services. Whoever is let in joins the room as a viewer.
class DemoWaitingRoom {
public:
    static DemoWaitingRoom &Instance();

    // Empty for a caller who may not moderate the room: the list names people and their e-mails.
    std::vector<std::shared_ptr<Backend::WaitingParticipantItem>> List(const std::string &roomId,
                                                                        const std::string &callerId) const;
    // A person from the demo data's form above starts waiting; nobody waits twice under one id.
    void Knock(const nlohmann::json &person);
    void Replace(const std::vector<nlohmann::json> &people);
    void Clear();
    // 0 when done, -1 when nobody waits under that id, -2 when the caller may not moderate the room.
    int32_t Decide(const std::string &roomId, const std::string &callerId, const std::string &participantId,
                   bool admit);

private:
    DemoWaitingRoom() = default;
    static void Announce();

    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Backend::WaitingParticipantItem>> waiting;
};

} // namespace Corvanta::Demo
