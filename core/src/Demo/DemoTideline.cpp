/*
 * Answers the backend's Tideline requests: the ingest server with the caller's stream key, and the
 * making of a new key. Keys belong to users, not rooms, so GetTidelineStreamConfig uses the room
 * id only to check that the room exists. CreateStreamKey writes the key that later configurations
 * return.
 */
#include "Demo/DemoBackend.h"
#include "Demo/DemoService.h"
#include "Corvanta/Exceptions.h"

#include <QRandomGenerator>

namespace Corvanta::Demo {
namespace {

// {"tideline": {"serverName", "userKeys": {"<user id>": "<key>"}}}: the ingest server of every room, and the keys
// the service has issued so far.
constexpr const char *DemoTidelineSection = "tideline";

// Both requests begin with this check; a missing account and an empty user id are refused alike.
std::string DemoTidelineUser(const Backend::ServiceBackend::OptionalAccount &account)
{
    if (!account || account->userId.empty())
        throw Backend::Exception("Not signed in", "unauthorized", 401);
    return account->userId;
}

std::string NewDemoTidelineKey()
{
    // Leaves out l, I, O, 0 and 1, which are easily misread when a key is copied by hand.
    static constexpr char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string key = "tl_";
    for (int i = 0; i < 32; ++i)
        key += alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))];
    return key;
}

} // namespace

Backend::StreamConfigEntity DemoBackend::GetTidelineStreamConfig(const OptionalAccount &account,
                                                                 const std::string &roomId)
{
    DemoService::Instance().Answer("BackendAPIService.GetTidelineStreamConfig");
    const std::string user = DemoTidelineUser(account);
    bool known = false;
    for (const auto &room : DemoService::Instance().Section("rooms"))
        known = known || room.value("id", std::string()) == roomId;
    if (!known)
        throw Backend::Exception("Room not found", "40401", 404);
    const auto section = DemoService::Instance().Section(DemoTidelineSection);
    Backend::StreamConfigEntity config;
    config.serverName = section.is_object() ? section.value("serverName", std::string()) : std::string();
    // A user who has made no key yet gets the configuration with streamKey untouched, not an
    // error.
    if (section.is_object() && section.contains("userKeys") && section["userKeys"].contains(user))
        config.streamKey = section["userKeys"][user].get<std::string>();
    return config;
}

// Replaces the user's earlier key and leaves those of others alone.
std::string DemoBackend::CreateStreamKey(const OptionalAccount &account)
{
    DemoService::Instance().Answer("BackendAPIService.CreateStreamKey");
    const std::string user = DemoTidelineUser(account);
    const std::string key = NewDemoTidelineKey();
    DemoService::Instance().Modify([&](nlohmann::json &data) {
        auto &section = data[DemoTidelineSection];
        if (!section.is_object())
            section = nlohmann::json::object();
        // The [] operator creates "userKeys" and the user's entry when they are missing.
        section["userKeys"][user] = key;
    });
    return key;
}

} // namespace Corvanta::Demo
