#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>

namespace Corvanta::Backend {

// One connection to a chat history's SQLite file, for the calling thread and the length of one request.
// Several processes may share the file: writers wait for each other, up to BusyTimeoutMs. Every
// statement binds its values; failures throw Backend::Exception with a text for the user.
class ChatDatabase {
public:
    // How long a statement waits for another connection's (or program's) lock on the file.
    static constexpr int BusyTimeoutMs = 5000;

    // The "Chat.DatabaseFile" setting, or chat.sqlite in the data folder.
    static QString DefaultPath();
    // Whether the history file could not be read when this process first opened it: it was kept aside
    // as "<file>.unreadable-<yyyyMMdd-HHmmss>" and a new, empty history started in its place.
    static bool HistoryWasUnreadable(const QString &path);

    enum class Access {
        Write,
        // Only reads: on a disk without room for SQLite's files beside the history, the history is
        // read as the file stands.
        Read,
    };

    explicit ChatDatabase(const QString &path, Access access = Access::Write);
    ~ChatDatabase();
    ChatDatabase(const ChatDatabase &) = delete;
    ChatDatabase &operator=(const ChatDatabase &) = delete;

    // Runs a statement with its values bound in order; the query is positioned before its first row.
    QSqlQuery Run(const QString &statement, std::initializer_list<QVariant> values = {});
    // A write transaction that holds the file's write lock from its start, so that a revision read
    // inside it is still the newest when it commits.
    void BeginWrite();
    // A read transaction: what it reads is one state of the file.
    void BeginRead();
    void Commit();
    void Rollback();

private:
    // `asItStands`: read only, without locks or the write-ahead log.
    void Open(bool asItStands);
    void Close();
    void SwitchToWriteAheadLog();

    QString path;
    QString connectionName;
    bool inTransaction = false;
};

} // namespace Corvanta::Backend
