#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>

namespace Corvanta::Demo {

// One connection to the chat history's SQLite file (the "Chat.DatabaseFile" setting), for the calling
// thread and the length of one request. Several processes may share the file: writers wait for each
// other. Every statement binds its values; failures throw the service's Backend::Exception.
class ChatDatabase {
public:
    ChatDatabase();
    ~ChatDatabase();
    ChatDatabase(const ChatDatabase &) = delete;
    ChatDatabase &operator=(const ChatDatabase &) = delete;

    static QString Path();
    // Whether the history file (Path()) could not be read when this process first opened it: it was kept
    // aside as "<file>.unreadable-<yyyyMMdd-HHmmss>" and a new, empty history started in its place.
    static bool HistoryWasUnreadable();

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
    void SwitchToWriteAheadLog();
    // Once per file and process, before the first connection: a file that is not a readable chat
    // history is moved aside, so that the chat goes on with a new one instead of failing for good.
    static void KeepAsideIfUnreadable(const QString &path);

    QString connectionName;
    bool inTransaction = false;
};

} // namespace Corvanta::Demo
