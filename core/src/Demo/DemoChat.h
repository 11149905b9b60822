#pragma once

#include "Backend/ChatHistoryStore.h"

#include <nlohmann/json.hpp>

#include <string>

// The demo service's chat: every room's messages in the history file of the "Chat.DatabaseFile" setting,
// which persists between runs and which several clients on one machine share, as a service's would.
namespace Corvanta::Demo::Chat {

const Backend::ChatHistoryStore &Store();

// The room's simulated participants write now and then, as the room's "live"."chat" section scripts
// it: {"everySeconds", "lines": [{"userId", "displayName", "text", "recordingSessionId",
// "recordingSessionTime"}]}. Each period's line has a fixed id, so clients sharing the file write it once.
void PlayScript(const std::string &roomId, const nlohmann::json &script);

} // namespace Corvanta::Demo::Chat
