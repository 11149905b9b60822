/*
 * Posts a message to the demo chat store under the given user and returns the new message's id.
 */
#include "Corvanta/Testing.h"

#include "Demo/DemoChat.h"

namespace Corvanta::Testing {

std::string PostChatMessage(const std::string &roomId, const std::string &userId, const std::string &displayName,
                            const std::string &text)
{
    return Demo::Chat::Store().Post(roomId, {userId, displayName}, text).id;
}

} // namespace Corvanta::Testing
