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

    QString connectionName;
    bool inTransaction = false;
};

} // namespace Corvanta::Demo
