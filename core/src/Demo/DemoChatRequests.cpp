// The demo service's answers to the chat and alert requests.
#include "Demo/DemoBackend.h"
#include "Demo/DemoChatBackend.h"

#include "Corvanta/Exceptions.h"
#include "Demo/DemoChat.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"

#include <algorithm>

namespace Corvanta::Demo {
namespace {

// How many permissions of the service's numbering stand for clearing a room's chat.
constexpr int ClearChatPermission = 3;

// Turns a missing account into a 401 for the requests that need a user. The reference points into
// the caller's optional, so it must not be kept longer than that.
const Backend::AccountInfoEntity &SignedIn(const Backend::ServiceBackend::OptionalAccount &account)
{
    if (!account)
        throw Backend::Exception("Not signed in", "40100", 401);
    return *account;
}

// Throws for an unknown room, but gives an empty object for a known one without a "live" section.
nlohmann::json LiveSection(const std::string &roomId)
{
    const auto room = FindRoomBy(DemoService::Instance().Section("rooms"), "id", roomId);
    return room.value("live", nlohmann::json::object());
}

// Swallows the exception for an unknown room, so that GetChatChanges still returns the stored
// messages of a room that the demo data lacks. PlayScript then gets an empty script and posts
// nothing.
nlohmann::json ChatSection(const std::string &roomId)
{
    try {
        return LiveSection(roomId).value("chat", nlohmann::json::object());
    } catch (const Backend::Exception &) {
        return nlohmann::json::object();
    }
}

} // namespace

DemoChatBackend &DemoChatBackend::Instance()
{
    // Never destroyed: the core's threads may still ask it while the program exits.
    static auto *backend = new DemoChatBackend;
    return *backend;
}

Backend::ChatPageRecord DemoChatBackend::GetChatPage(const std::string &roomId, const Backend::ChatMessageEntity &before,
                                                 int limit)
{
    DemoService::Instance().Answer("ChatService.RequestNextPage");
    return Chat::Store().Page(roomId, before, limit);
}

// This request is what drives the script, as PlayScript acts only when called. It goes before the
// read, so that the call that posts a line can already return it. There is no Answer step here,
// unlike in the page request.
Backend::ChatChangesRecord DemoChatBackend::GetChatChanges(const std::string &roomId, int64_t sinceRevision)
{
    Chat::PlayScript(roomId, ChatSection(roomId));
    return Chat::Store().Changes(roomId, sinceRevision);
}

// Only the text and the id are taken from the draft. The author comes from the account, so a user
// named in the draft has no effect.
Backend::ChatMessageEntity DemoChatBackend::PostChatMessage(const OptionalAccount &account, const std::string &roomId,
                                                            const Backend::ChatMessageEntity &draft)
{
    DemoService::Instance().Answer("ChatService.NewMessage");
    const auto &user = SignedIn(account);
    // The service stamps a message with the time it reached it.
    return Chat::Store().Post(roomId, {user.userId, user.displayName}, draft.content, draft.id);
}

Backend::ChatMessageEntity DemoChatBackend::EditChatMessage(const OptionalAccount &account, const std::string &roomId,
                                                        const std::string &messageId, const std::string &content)
{
    DemoService::Instance().Answer("ChatService.UpdateMessage");
    return Chat::Store().Edit(roomId, SignedIn(account).userId, messageId, content);
}

void DemoChatBackend::DeleteChatMessage(const OptionalAccount &account, const std::string &roomId,
                                    const std::string &messageId)
{
    DemoService::Instance().Answer("ChatService.DeleteMessage");
    Chat::Store().Delete(roomId, SignedIn(account).userId, messageId);
}

// The order matters: a missing account gives 401, a missing right 403, and the store is touched
// only when both checks have passed.
void DemoChatBackend::ClearChat(const OptionalAccount &account, const std::string &roomId)
{
    DemoService::Instance().Answer("ChatService.ClearChat");
    if (!MayClearChat(roomId, SignedIn(account).userId))
        throw Backend::Exception("Only a room administrator may delete all chats", "40300", 403);
    Chat::Store().Clear(roomId);
}

std::vector<Backend::ChatMessageEntity> DemoChatBackend::GetChatMessagesBetween(const std::string &roomId,
                                                                            const QDateTime &from, const QDateTime &to)
{
    DemoService::Instance().Answer("ChatService.DownloadChats");
    return Chat::Store().Between(roomId, from, to);
}

// With {"recordings": {"s1": {"agentJoinTimeMs": 5000}}} the answer is 5000 for s1 and 0 for
// another id. A recording without the time gives 0 as well, so 0 has to be read as unknown.
int64_t DemoChatBackend::GetRecordingAgentJoinTime(const std::string &roomId, const std::string &recordingSessionId)
{
    const auto recordings = ChatSection(roomId).value("recordings", nlohmann::json::object());
    const auto recording = recordings.find(recordingSessionId);
    return recording == recordings.end() ? 0 : recording->value("agentJoinTimeMs", int64_t(0));
}

bool DemoChatBackend::MayClearChat(const std::string &roomId, const std::string &userId)
{
    // The account made here carries nothing but the user id. An unknown room or a user without an
    // access entry gives false, so clearing is refused unless the data grants it.
    try {
        Backend::AccountInfoEntity account;
        account.userId = userId;
        const auto access = AccessFor(FindRoomBy(DemoService::Instance().Section("rooms"), "id", roomId), account);
        // The constant is looked up as a member of the permissions, not compared with their
        // number: 1 and 3 grant the right, while 1, 2 and 4 do not.
        return access.userAccess && access.userAccess->permissions.count(ClearChatPermission) > 0;
    } catch (const Backend::Exception &) {
        return false;
    }
}

// Alerts: the data's "alerts" [{"id", "content"}] go to every account; what each account has read is
// kept in memory, in "alertReads" {"<user id>": [ids]}.
Backend::AlertList DemoBackend::GetAlerts(const OptionalAccount &account)
{
    DemoService::Instance().Answer("AlertsService.GetAlerts");
    // Reads are kept by user id, so without an account there is nothing to look up; the answer is
    // an empty list, not the 401 of MarkAlertRead.
    if (!account)
        return {};
    // Nothing is changed here; the one call lets the alerts and the user's reads come from the
    // same data.
    return DemoService::Instance().Modify([&](nlohmann::json &data) {
        const auto reads = data.value("alertReads", nlohmann::json::object()).value(account->userId, nlohmann::json::array());
        Backend::AlertList alerts;
        for (const auto &alert : data.value("alerts", nlohmann::json::array())) {
            const std::string id = JsonString(alert, "id");
            // Read alerts stay in the list and are only flagged: with reads ["a"], alert a is
            // returned as read and b as unread.
            const bool read = std::find(reads.begin(), reads.end(), id) != reads.end();
            alerts.push_back({Backend::AlertEntity{id, JsonString(alert, "content")}, read});
        }
        return alerts;
    });
}

void DemoBackend::MarkAlertRead(const OptionalAccount &account, const std::string &alertId)
{
    DemoService::Instance().Answer("AlertsService.DismissAlert");
    const std::string userId = SignedIn(account).userId;
    DemoService::Instance().Modify([&](nlohmann::json &data) {
        const auto alerts = data.value("alerts", nlohmann::json::array());
        // Checked before "alertReads" is touched, so an unknown id leaves no entry behind.
        if (std::none_of(alerts.begin(), alerts.end(), [&](const auto &alert) { return JsonString(alert, "id") == alertId; }))
            throw Backend::Exception("Alert not found", "40404", 404);
        // The first use creates the missing entries: the user's begins as null, in which the
        // search finds nothing, and push_back turns it into an array. Marking a twice leaves
        // ["a"].
        auto &reads = data["alertReads"][userId];
        if (std::find(reads.begin(), reads.end(), alertId) == reads.end())
            reads.push_back(alertId);
    });
}

} // namespace Corvanta::Demo
