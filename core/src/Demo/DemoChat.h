#pragma once

#include "Corvanta/Backend/ChatEntities.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The demo service's chat history: every room's messages in one SQLite file that persists between runs
// and that several clients on one machine share. Deleted messages stay as tombstones, so that the
// clients watching a room learn of the deletion by the room's revision.
namespace Corvanta::Demo::Chat {

struct Author {
    std::string userId;
    std::string displayName;
};

Backend::ChatPageRecord Page(const std::string &roomId, const Backend::ChatMessageEntity &before, int limit);
Backend::ChatChangesRecord Changes(const std::string &roomId, int64_t sinceRevision);
// An empty id makes a new one; a message with an id that exists is not written again.
Backend::ChatMessageEntity Post(const std::string &roomId, const Author &author, const std::string &content,
                                const std::string &id = {}, const std::string &recordingSessionId = {},
                                int32_t recordingSessionTime = 0);
// Only the author's own messages; others fail as forbidden, unknown ids as not found.
Backend::ChatMessageEntity Edit(const std::string &roomId, const std::string &userId, const std::string &messageId,
                                const std::string &content);
void Delete(const std::string &roomId, const std::string &userId, const std::string &messageId);
void Clear(const std::string &roomId);
std::vector<Backend::ChatMessageEntity> Between(const std::string &roomId, const QDateTime &from, const QDateTime &to);

// The room's simulated participants write now and then, as the room's "live"."chat" section scripts
// it: {"everySeconds", "lines": [{"userId", "displayName", "text", "recordingSessionId",
// "recordingSessionTime"}]}. Each period's line has a fixed id, so clients sharing the file write it once.
void PlayScript(const std::string &roomId, const nlohmann::json &script);

} // namespace Corvanta::Demo::Chat
