/*
 * Owns the process's one chat history store and, when PlayScript is called, posts the line that a
 * room's script has for the current period.
 */
#include "Demo/DemoChat.h"

#include <QDateTime>

#include <map>
#include <mutex>

namespace Corvanta::Demo::Chat {

const Backend::ChatHistoryStore &Store()
{
    static const Backend::ChatHistoryStore store;
    return store;
}

void PlayScript(const std::string &roomId, const nlohmann::json &script)
{
    const auto lines = script.value("lines", nlohmann::json::array());
    const int every = script.value("everySeconds", 0);
    if (!lines.is_array() || lines.empty() || every <= 0)
        return;
    // The clock alone picks the line: with "everySeconds" 30, second 95 lies in period 3, and with
    // two lines period 3 posts the one at index 1. Periods in which nobody calls are skipped, not
    // made up for.
    const qint64 period = QDateTime::currentMSecsSinceEpoch() / 1000 / every;
    {
        // Each period is written once per process; the fixed id keeps other processes from writing it again.
        static std::mutex mutex;
        static std::map<std::string, qint64> played;
        std::lock_guard lock(mutex);
        if (played[roomId] == period)
            return;
        // Marked before the line is checked, so a malformed line is not tried again in the same
        // period.
        played[roomId] = period;
    }
    const auto &line = lines[static_cast<size_t>(period % static_cast<qint64>(lines.size()))];
    if (!line.is_object())
        return;
    Store().Post(roomId, {line.value("userId", std::string()), line.value("displayName", std::string())},
                 line.value("text", std::string()), roomId + ":script:" + std::to_string(period), {},
                 line.value("recordingSessionId", std::string()), line.value("recordingSessionTime", 0));
}

} // namespace Corvanta::Demo::Chat
