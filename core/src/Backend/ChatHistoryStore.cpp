/*
 * Stores, changes and reads the chat messages of rooms in one SQLite table, opening a ChatDatabase
 * connection of its own for each request. Every change gives the rows it touches a revision one
 * above the room's highest, which lets Changes report what happened since a revision the caller
 * knows. Deleting only sets deleted_at, so the row stays and the deletion itself can be reported
 * and merged. Methods that write take the write lock before they look at anything, and an
 * exception on the way leaves the rollback to the connection's destructor.
 */
#include "Backend/ChatHistoryStore.h"

#include "Backend/ChatDatabase.h"
#include "Corvanta/Exceptions.h"

#include <QUuid>

#include <algorithm>

namespace Corvanta::Backend {
namespace {

// Read takes the values by position, so the order here and the indexes there must change together.
const QString SelectedColumns = QStringLiteral(
    "id, user_id, display_name, recording_session_id, recording_session_time, content, created_at, updated_at, "
    "deleted_at");

QString Text(const std::string &value)
{
    return QString::fromStdString(value);
}

// NULL becomes an invalid QDateTime, so isValid() on updatedAt or deletedAt tells whether the
// message was edited or deleted. Other values become local time.
QDateTime TimeOf(const QVariant &milliseconds)
{
    return milliseconds.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(milliseconds.toLongLong());
}

// The reverse of TimeOf: an invalid time is bound as a null of integer type and stored as NULL,
// not as 0, which would read back as a date in 1970.
QVariant MillisecondsOf(const QDateTime &time)
{
    return time.isValid() ? QVariant(time.toMSecsSinceEpoch()) : QVariant(QMetaType::fromType<qint64>());
}

// The query must stand on a row and must have selected SelectedColumns.
ChatMessageEntity Read(const QSqlQuery &query)
{
    ChatMessageEntity message;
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

// Reads from before the first row to the end, so the query must not have been advanced yet.
std::vector<ChatMessageEntity> ReadAll(QSqlQuery query)
{
    std::vector<ChatMessageEntity> messages;
    while (query.next())
        messages.push_back(Read(query));
    return messages;
}

int32_t CountOf(ChatDatabase &database, const std::string &roomKey)
{
    auto query = database.Run(
        QStringLiteral("SELECT COUNT(*) FROM chat_messages WHERE room_id = ? AND deleted_at IS NULL"), {Text(roomKey)});
    return query.next() ? query.value(0).toInt() : 0;
}

// Deleted rows count too, or a deletion that took the highest revision would go unseen. A room
// without rows gives 0, so its first message gets revision 1. A caller that stores the result plus
// one must hold the write lock, or two writers could take the same number.
int64_t RevisionOf(ChatDatabase &database, const std::string &roomKey)
{
    auto query = database.Run(QStringLiteral("SELECT COALESCE(MAX(revision), 0) FROM chat_messages WHERE room_id = ?"),
                              {Text(roomKey)});
    return query.next() ? query.value(0).toLongLong() : 0;
}

// Finds deleted messages as well; callers that want only live ones check deletedAt themselves.
std::optional<ChatMessageEntity> FindIn(ChatDatabase &database, const std::string &roomKey,
                                        const std::string &messageId)
{
    auto query = database.Run(QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND id = ?").arg(SelectedColumns),
                              {Text(roomKey), Text(messageId)});
    if (!query.next())
        return std::nullopt;
    return Read(query);
}

// The author's own message, still in the chat, inside a write transaction.
ChatMessageEntity OwnMessage(ChatDatabase &database, const std::string &roomKey, const std::string &userId,
                             const std::string &messageId)
{
    const auto message = FindIn(database, roomKey, messageId);
    // A deleted message is reported like one that never existed, and before the author is
    // compared.
    if (!message || message->deletedAt.isValid())
        throw Exception("Message not found", "40404", 404);
    if (message->userId != userId)
        throw Exception("Only the author may change this message", "40300", 403);
    return *message;
}

qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Writes the edit and deletion times as they come, so a merged message can arrive already edited
// or deleted. The new revision is read while the values are gathered, before the row exists.
void Insert(ChatDatabase &database, const std::string &roomKey, const ChatMessageEntity &message)
{
    database.Run(QStringLiteral("INSERT INTO chat_messages (id, room_id, user_id, display_name, content, "
                                "recording_session_id, recording_session_time, created_at, updated_at, deleted_at, "
                                "revision) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {Text(message.id), Text(roomKey), Text(message.userId), Text(message.displayName),
                  Text(message.content), Text(message.recordingSessionId), message.recordingSessionTime,
                  message.createdAt.toMSecsSinceEpoch(), MillisecondsOf(message.updatedAt),
                  MillisecondsOf(message.deletedAt), qint64(RevisionOf(database, roomKey) + 1)});
}

// Brings one message from another copy of the history into this one and returns whether a row
// changed. Needs the caller's write transaction, since it decides on what it has just read.
bool MergeIn(ChatDatabase &database, const std::string &roomKey, const ChatMessageEntity &message, bool deletesAnyone)
{
    const auto held = FindIn(database, roomKey, message.id);
    // An unknown message goes in whole, even when it is already deleted: the row then keeps a live
    // copy merged later from bringing the message back.
    if (!held) {
        Insert(database, roomKey, message);
        return true;
    }
    // Of two deletions the earlier one stands. With 500 held, an incoming 700 changes nothing,
    // while 300 replaces it and counts as a change. Another user's id is accepted only with
    // deletesAnyone.
    if (message.deletedAt.isValid()) {
        if ((held->userId != message.userId && !deletesAnyone) ||
            (held->deletedAt.isValid() && message.deletedAt >= held->deletedAt))
            return false;
        database.Run(QStringLiteral("UPDATE chat_messages SET deleted_at = ?, revision = ? WHERE room_id = ? AND id = ?"),
                     {message.deletedAt.toMSecsSinceEpoch(), qint64(RevisionOf(database, roomKey) + 1), Text(roomKey),
                      Text(message.id)});
        return true;
    }
    // A deletion outweighs any edit, however late the edit was made. A copy without an edit time
    // has nothing to add to a message already held.
    if (held->deletedAt.isValid() || held->userId != message.userId || !message.updatedAt.isValid())
        return false;
    // Of two edits made at the same moment, every history keeps the same one.
    const bool newer = !held->updatedAt.isValid() || message.updatedAt > held->updatedAt ||
                       (message.updatedAt == held->updatedAt && message.content > held->content);
    if (!newer)
        return false;
    // Keeps the edit time that came with the message, not the time of the merge, so that later
    // comparisons still rest on when the edit was made.
    database.Run(QStringLiteral("UPDATE chat_messages SET content = ?, updated_at = ?, revision = ? "
                                "WHERE room_id = ? AND id = ?"),
                 {Text(message.content), message.updatedAt.toMSecsSinceEpoch(), qint64(RevisionOf(database, roomKey) + 1),
                  Text(roomKey), Text(message.id)});
    return true;
}

} // namespace

ChatHistoryStore::ChatHistoryStore(QString path) : path(std::move(path)) {}

// An empty path means the default one, which is asked for again on each call.
QString ChatHistoryStore::Path() const
{
    return path.isEmpty() ? ChatDatabase::DefaultPath() : path;
}

ChatPageRecord ChatHistoryStore::Page(const std::string &roomKey, const ChatMessageEntity &before, int limit) const
{
    // Resolved once, so that the unreadable flag below is asked for the same file that was opened.
    const QString file = Path();
    ChatDatabase database(file, ChatDatabase::Access::Read);
    ChatPageRecord page;
    // One read transaction around the three queries: the total and the revision belong to the same
    // state as the messages, even if another process writes in between.
    database.BeginRead();
    const qint64 time = before.createdAt.toMSecsSinceEpoch();
    // Without an id in before, the page holds the newest messages; otherwise those just older than
    // it. The id settles the order among messages of the same millisecond, so none is skipped or
    // repeated at a page's edge. One row more than the limit is asked for, to learn whether older
    // ones exist.
    QSqlQuery query = before.id.empty()
        ? database.Run(QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND deleted_at IS NULL "
                                      "ORDER BY created_at DESC, id DESC LIMIT ?")
                           .arg(SelectedColumns),
                       {Text(roomKey), limit + 1})
        : database.Run(QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND deleted_at IS NULL "
                                      "AND (created_at < ? OR (created_at = ? AND id < ?)) "
                                      "ORDER BY created_at DESC, id DESC LIMIT ?")
                           .arg(SelectedColumns),
                       {Text(roomKey), time, time, Text(before.id), limit + 1});
    page.messages = ReadAll(std::move(query));
    // With a limit of 50, a 51st row proves that there is more. It is the oldest, as the rows come
    // newest first, so it is dropped from the end before the page is turned to oldest first.
    page.olderAvailable = static_cast<int>(page.messages.size()) > limit;
    if (page.olderAvailable)
        page.messages.pop_back();
    std::reverse(page.messages.begin(), page.messages.end());
    page.totalMessages = CountOf(database, roomKey);
    page.revision = RevisionOf(database, roomKey);
    database.Commit();
    page.historyUnreadable = ChatDatabase::HistoryWasUnreadable(file);
    return page;
}

ChatChangesRecord ChatHistoryStore::Changes(const std::string &roomKey, int64_t sinceRevision) const
{
    ChatDatabase database(Path(), ChatDatabase::Access::Read);
    ChatChangesRecord changes;
    database.BeginRead();
    // Deleted messages are included, so that the caller can remove them. A message changed several
    // times appears once, in its latest state. Asking again with the returned revision yields just
    // what came later.
    changes.changed = ReadAll(database.Run(
        QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND revision > ? ORDER BY revision, created_at, id")
            .arg(SelectedColumns),
        {Text(roomKey), qint64(sinceRevision)}));
    changes.totalMessages = CountOf(database, roomKey);
    changes.revision = RevisionOf(database, roomKey);
    database.Commit();
    return changes;
}

// Needs no transaction: a single statement already sees one state of the file. A deleted message
// is returned too, with deletedAt set.
std::optional<ChatMessageEntity> ChatHistoryStore::Find(const std::string &roomKey, const std::string &messageId) const
{
    ChatDatabase database(Path(), ChatDatabase::Access::Read);
    return FindIn(database, roomKey, messageId);
}

ChatMessageEntity ChatHistoryStore::Post(const std::string &roomKey, const ChatAuthor &author,
                                         const std::string &content, const std::string &id,
                                         const QDateTime &createdAt, const std::string &recordingSessionId,
                                         int32_t recordingSessionTime) const
{
    ChatMessageEntity message;
    // A caller that gives its own id can repeat the same post without creating a second message.
    message.id = id.empty() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() : id;
    message.userId = author.userId;
    message.displayName = author.displayName;
    message.recordingSessionId = recordingSessionId;
    message.recordingSessionTime = recordingSessionTime;
    message.content = content;
    message.createdAt = createdAt.isValid() ? createdAt : QDateTime::fromMSecsSinceEpoch(Now());
    ChatDatabase database(Path());
    database.BeginWrite();
    // The stored message wins: it is returned unchanged, even if the new content differs or it has
    // been deleted since.
    if (const auto existing = FindIn(database, roomKey, message.id)) {
        database.Commit();
        return *existing;
    }
    Insert(database, roomKey, message);
    // Read back so that the caller gets what the table holds. The row was inserted in this same
    // transaction, so it is there to dereference.
    const auto written = FindIn(database, roomKey, message.id);
    database.Commit();
    return *written;
}

ChatMessageEntity ChatHistoryStore::Edit(const std::string &roomKey, const std::string &userId,
                                         const std::string &messageId, const std::string &content) const
{
    ChatDatabase database(Path());
    database.BeginWrite();
    // Called for its exceptions alone; the check and the update share the write lock, so the
    // message cannot be deleted between them.
    OwnMessage(database, roomKey, userId, messageId);
    database.Run(QStringLiteral("UPDATE chat_messages SET content = ?, updated_at = ?, revision = ? "
                                "WHERE room_id = ? AND id = ?"),
                 {Text(content), Now(), qint64(RevisionOf(database, roomKey) + 1), Text(roomKey), Text(messageId)});
    const auto edited = FindIn(database, roomKey, messageId);
    database.Commit();
    return *edited;
}

ChatMessageEntity ChatHistoryStore::Delete(const std::string &roomKey, const std::string &userId,
                                           const std::string &messageId) const
{
    ChatDatabase database(Path());
    database.BeginWrite();
    OwnMessage(database, roomKey, userId, messageId);
    // The content stays in the row; only the deletion time and the revision change.
    database.Run(QStringLiteral("UPDATE chat_messages SET deleted_at = ?, revision = ? WHERE room_id = ? AND id = ?"),
                 {Now(), qint64(RevisionOf(database, roomKey) + 1), Text(roomKey), Text(messageId)});
    const auto deleted = FindIn(database, roomKey, messageId);
    database.Commit();
    return *deleted;
}

std::vector<ChatMessageEntity> ChatHistoryStore::Clear(const std::string &roomKey) const
{
    ChatDatabase database(Path());
    database.BeginWrite();
    // One revision for the whole clearing: a room at 7 has all its cleared messages at 8. No
    // earlier row can carry that number, so the query below finds exactly these. In a room with
    // nothing to clear it finds none, and the room stays at 7.
    const qint64 revision = RevisionOf(database, roomKey) + 1;
    database.Run(QStringLiteral("UPDATE chat_messages SET deleted_at = ?, revision = ? "
                                "WHERE room_id = ? AND deleted_at IS NULL"),
                 {Now(), revision, Text(roomKey)});
    auto cleared = ReadAll(database.Run(
        QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND revision = ? ORDER BY created_at, id")
            .arg(SelectedColumns),
        {Text(roomKey), revision}));
    database.Commit();
    return cleared;
}

// Both ends belong to the range: from 1000 to 2000 includes messages created at exactly 1000 and
// 2000 milliseconds.
std::vector<ChatMessageEntity> ChatHistoryStore::Between(const std::string &roomKey, const QDateTime &from,
                                                         const QDateTime &to) const
{
    ChatDatabase database(Path(), ChatDatabase::Access::Read);
    return ReadAll(database.Run(QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND deleted_at IS NULL "
                                               "AND created_at BETWEEN ? AND ? ORDER BY created_at, id")
                                    .arg(SelectedColumns),
                                {Text(roomKey), from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch()}));
}

// All merges share one transaction, so a failure undoes the whole list. They apply in order, each
// seeing those before it, and each that changes something takes its own revision: from 7, three
// merges of which one changes nothing end at 9 and return 2.
int ChatHistoryStore::Merge(const std::string &roomKey, const std::vector<ChatMerge> &merges) const
{
    ChatDatabase database(Path());
    database.BeginWrite();
    int changed = 0;
    for (const auto &[message, deletesAnyone] : merges)
        changed += MergeIn(database, roomKey, message, deletesAnyone) ? 1 : 0;
    database.Commit();
    return changed;
}

// Includes the user's deleted messages, the same rows that DigestOf sums up.
std::vector<ChatMessageEntity> ChatHistoryStore::WrittenBy(const std::string &roomKey, const std::string &userId) const
{
    ChatDatabase database(Path(), ChatDatabase::Access::Read);
    return ReadAll(database.Run(
        QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND user_id = ? ORDER BY created_at, id")
            .arg(SelectedColumns),
        {Text(roomKey), Text(userId)}));
}

std::vector<ChatMessageEntity> ChatHistoryStore::Deleted(const std::string &roomKey) const
{
    ChatDatabase database(Path(), ChatDatabase::Access::Read);
    return ReadAll(database.Run(
        QStringLiteral("SELECT %1 FROM chat_messages WHERE room_id = ? AND deleted_at IS NOT NULL ORDER BY created_at, id")
            .arg(SelectedColumns),
        {Text(roomKey)}));
}

// The number of the user's messages and the latest moment at which one was created, edited or
// deleted, for comparing histories without reading every message.
ChatDigest ChatHistoryStore::DigestOf(const std::string &roomKey, const std::string &userId) const
{
    ChatDatabase database(Path(), ChatDatabase::Access::Read);
    // The inner MAX compares the three times of one row and would be NULL if one of them were,
    // hence the zeros: created at 100, edited at 250 and not deleted gives 250. The outer MAX runs
    // over the rows, and its COALESCE gives 0 for a user without messages.
    auto query = database.Run(
        QStringLiteral("SELECT COUNT(*), COALESCE(MAX(MAX(created_at, COALESCE(updated_at, 0), COALESCE(deleted_at, 0))), 0) "
                       "FROM chat_messages WHERE room_id = ? AND user_id = ?"),
        {Text(roomKey), Text(userId)});
    if (!query.next())
        return {};
    return {query.value(0).toLongLong(), query.value(1).toLongLong()};
}

} // namespace Corvanta::Backend
