#include "Demo/DemoChat.h"

#include "Corvanta/Exceptions.h"
#include "Demo/ChatDatabase.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

namespace Corvanta::Demo::Chat {
namespace {

const QString Columns = QStringLiteral(
    "id, user_id, display_name, recording_session_id, recording_session_time, content, created_at, updated_at, "
    "deleted_at");

QString Text(const std::string &value)
{
    return QString::fromStdString(value);
}

QDateTime TimeOf(const QVariant &milliseconds)
{
    return milliseconds.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(milliseconds.toLongLong());
}

Backend::ChatMessageEntity Read(const QSqlQuery &query)
{
    Backend::ChatMessageEntity message;
    message.id = query.value(0).toString().toStdString();
    message.userId = query.value(1).toString().toStdString();
    message.displayName = query.value(2).toString().toStdString();
    message.recordingSessionId = query.value(3).toString().toStdString();
    message.recordingSessionTime = query.value(4).toInt();
    message.content = query.value(5).toString().toStdString();
    message.createdAt = TimeOf(query.value(6));
    message.updatedAt = TimeOf(query.value(7));
    message.deletedAt = TimeOf(query.value(8));
    return message;
}

std::vector<Backend::ChatMessageEntity> ReadAll(QSqlQuery query)
{
    std::vector<Backend::ChatMessageEntity> messages;
    while (query.next())
        messages.push_back(Read(query));
    return messages;
}

int32_t CountOf(ChatDatabase &database, const std::string &roomId)
{
    auto query = database.Run(
        QStringLiteral("SELECT COUNT(*) FROM chat_messages WHERE room_id = ? AND deleted_at IS NULL"), {Text(roomId)});
    return query.next() ? query.value(0).toInt() : 0;
}

int64_t RevisionOf(ChatDatabase &database, const std::string &roomId)
{
    auto query = database.Run(QStringLiteral("SELECT COALESCE(MAX(revision), 0) FROM chat_messages WHERE room_id = ?"),
                              {Text(roomId)});
    return query.next() ? query.value(0).toLongLong() : 0;
}

std::optional<Backend::ChatMessageEntity> Find(ChatDatabase &database, const std::string &roomId,
                                               const std::string &messageId)
{
    auto query = database.Run(QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND id = ?").arg(Columns),
                              {Text(roomId), Text(messageId)});
    if (!query.next())
        return std::nullopt;
    return Read(query);
}

// The author's own message, still in the chat, inside a write transaction.
Backend::ChatMessageEntity OwnMessage(ChatDatabase &database, const std::string &roomId, const std::string &userId,
                                      const std::string &messageId)
{
    const auto message = Find(database, roomId, messageId);
    if (!message || message->deletedAt.isValid())
        throw Backend::Exception("Message not found", "40404", 404);
    if (message->userId != userId)
        throw Backend::Exception("Only the author may change this message", "40300", 403);
    return *message;
}

qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

Backend::ChatPageRecord Page(const std::string &roomId, const Backend::ChatMessageEntity &before, int limit)
{
    ChatDatabase database;
    Backend::ChatPageRecord page;
    database.BeginRead();
    const qint64 time = before.createdAt.toMSecsSinceEpoch();
    QSqlQuery query = before.id.empty()
        ? database.Run(QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND deleted_at IS NULL "
                                      "ORDER BY created_at DESC, id DESC LIMIT ?")
                           .arg(Columns),
                       {Text(roomId), limit + 1})
        : database.Run(QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND deleted_at IS NULL "
                                      "AND (created_at < ? OR (created_at = ? AND id < ?)) "
                                      "ORDER BY created_at DESC, id DESC LIMIT ?")
                           .arg(Columns),
                       {Text(roomId), time, time, Text(before.id), limit + 1});
    page.messages = ReadAll(std::move(query));
    page.olderAvailable = static_cast<int>(page.messages.size()) > limit;
    if (page.olderAvailable)
        page.messages.pop_back();
    std::reverse(page.messages.begin(), page.messages.end());
    page.totalMessages = CountOf(database, roomId);
    page.revision = RevisionOf(database, roomId);
    database.Commit();
    page.historyUnreadable = ChatDatabase::HistoryWasUnreadable();
    return page;
}

Backend::ChatChangesRecord Changes(const std::string &roomId, int64_t sinceRevision)
{
    ChatDatabase database;
    Backend::ChatChangesRecord changes;
    database.BeginRead();
    changes.changed = ReadAll(database.Run(
        QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND revision > ? ORDER BY revision, created_at, id")
            .arg(Columns),
        {Text(roomId), qint64(sinceRevision)}));
    changes.totalMessages = CountOf(database, roomId);
    changes.revision = RevisionOf(database, roomId);
    database.Commit();
    return changes;
}

Backend::ChatMessageEntity Post(const std::string &roomId, const Author &author, const std::string &content,
                                const std::string &id, const std::string &recordingSessionId,
                                int32_t recordingSessionTime)
{
    const QString messageId = id.empty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : Text(id);
    ChatDatabase database;
    database.BeginWrite();
    if (const auto existing = Find(database, roomId, messageId.toStdString())) {
        database.Commit();
        return *existing;
    }
    database.Run(QStringLiteral("INSERT INTO chat_messages (id, room_id, user_id, display_name, content, "
                                "recording_session_id, recording_session_time, created_at, revision) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {messageId, Text(roomId), Text(author.userId), Text(author.displayName), Text(content),
                  Text(recordingSessionId), recordingSessionTime, Now(), qint64(RevisionOf(database, roomId) + 1)});
    const auto written = Find(database, roomId, messageId.toStdString());
    database.Commit();
    return *written;
}

Backend::ChatMessageEntity Edit(const std::string &roomId, const std::string &userId, const std::string &messageId,
                                const std::string &content)
{
    ChatDatabase database;
    database.BeginWrite();
    OwnMessage(database, roomId, userId, messageId);
    database.Run(QStringLiteral("UPDATE chat_messages SET content = ?, updated_at = ?, revision = ? "
                                "WHERE room_id = ? AND id = ?"),
                 {Text(content), Now(), qint64(RevisionOf(database, roomId) + 1), Text(roomId), Text(messageId)});
    const auto edited = Find(database, roomId, messageId);
    database.Commit();
    return *edited;
}

void Delete(const std::string &roomId, const std::string &userId, const std::string &messageId)
{
    ChatDatabase database;
    database.BeginWrite();
    OwnMessage(database, roomId, userId, messageId);
    database.Run(QStringLiteral("UPDATE chat_messages SET deleted_at = ?, revision = ? WHERE room_id = ? AND id = ?"),
                 {Now(), qint64(RevisionOf(database, roomId) + 1), Text(roomId), Text(messageId)});
    database.Commit();
}

void Clear(const std::string &roomId)
{
    ChatDatabase database;
    database.BeginWrite();
    database.Run(QStringLiteral("UPDATE chat_messages SET deleted_at = ?, revision = ? "
                                "WHERE room_id = ? AND deleted_at IS NULL"),
                 {Now(), qint64(RevisionOf(database, roomId) + 1), Text(roomId)});
    database.Commit();
}

std::vector<Backend::ChatMessageEntity> Between(const std::string &roomId, const QDateTime &from, const QDateTime &to)
{
    ChatDatabase database;
    return ReadAll(database.Run(QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND deleted_at IS NULL "
                                               "AND created_at BETWEEN ? AND ? ORDER BY created_at, id")
                                    .arg(Columns),
                                {Text(roomId), from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch()}));
}

void PlayScript(const std::string &roomId, const nlohmann::json &script)
{
    const auto lines = script.value("lines", nlohmann::json::array());
    const int every = script.value("everySeconds", 0);
    if (!lines.is_array() || lines.empty() || every <= 0)
        return;
    const qint64 period = Now() / 1000 / every;
    {
        // Each period is written once per process; the fixed id keeps other processes from writing it again.
        static std::mutex mutex;
        static std::map<std::string, qint64> played;
        std::lock_guard lock(mutex);
        if (played[roomId] == period)
            return;
        played[roomId] = period;
    }
    const auto &line = lines[static_cast<size_t>(period % static_cast<qint64>(lines.size()))];
    if (!line.is_object())
        return;
    Post(roomId, {line.value("userId", std::string()), line.value("displayName", std::string())},
         line.value("text", std::string()), roomId + ":script:" + std::to_string(period),
         line.value("recordingSessionId", std::string()), line.value("recordingSessionTime", 0));
}

} // namespace Corvanta::Demo::Chat
