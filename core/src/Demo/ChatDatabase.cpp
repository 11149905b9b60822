#include "Demo/ChatDatabase.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include <atomic>

namespace Corvanta::Demo {
namespace {

constexpr const char *ChatDatabaseCategory = "DemoChat";
// How long a statement waits for another connection's lock on the file.
constexpr int BusyTimeoutMs = 5000;

[[noreturn]] void Fail(const QString &what, const QSqlError &error)
{
    LOG(Logger::Error, ChatDatabaseCategory, "%s: %s", qPrintable(what), qPrintable(error.text()));
    throw Backend::Exception("The chat is not available right now", "50300", 503);
}

const char *const Schema[] = {
    "CREATE TABLE IF NOT EXISTS chat_messages ("
    " id TEXT PRIMARY KEY,"
    " room_id TEXT NOT NULL,"
    " user_id TEXT NOT NULL,"
    " display_name TEXT NOT NULL,"
    " content TEXT NOT NULL,"
    " recording_session_id TEXT NOT NULL DEFAULT '',"
    " recording_session_time INTEGER NOT NULL DEFAULT 0,"
    " created_at INTEGER NOT NULL,"
    " updated_at INTEGER,"
    " deleted_at INTEGER,"
    " revision INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS chat_by_time ON chat_messages (room_id, created_at, id)",
    "CREATE INDEX IF NOT EXISTS chat_by_revision ON chat_messages (room_id, revision)",
};

} // namespace

QString ChatDatabase::Path()
{
    const std::string fallback = Configuration::GetFileLocation() + "/chat.sqlite";
    return QString::fromStdString(Configuration::GetPropertyString(Settings::ChatDatabaseFile, fallback));
}

ChatDatabase::ChatDatabase()
{
    static std::atomic<quint64> serial{0};
    connectionName = QStringLiteral("corvanta-chat-%1").arg(++serial);
    const QString path = Path();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    database.setDatabaseName(path);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!database.open())
        Fail(QStringLiteral("Cannot open the chat database %1").arg(path), database.lastError());
    SwitchToWriteAheadLog();
    for (const char *statement : Schema)
        Run(QString::fromLatin1(statement));
}

ChatDatabase::~ChatDatabase()
{
    if (inTransaction)
        Rollback();
    {
        QSqlDatabase database = QSqlDatabase::database(connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QSqlQuery ChatDatabase::Run(const QString &statement, std::initializer_list<QVariant> values)
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    if (!query.prepare(statement))
        Fail(QStringLiteral("Cannot prepare %1").arg(statement), query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        Fail(QStringLiteral("Cannot run %1").arg(statement), query.lastError());
    return query;
}

// Readers and one writer at a time, across processes, without readers waiting for the writer. The switch
// needs the file to itself, and two new connections that wait for each other to let go of a new file only
// time out, so it is tried once without waiting: a file that another connection holds is switched by that
// one or already was, and this connection follows the mode that the file records.
void ChatDatabase::SwitchToWriteAheadLog()
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    query.exec(QStringLiteral("PRAGMA busy_timeout=0"));
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        LOG(Logger::Debug, ChatDatabaseCategory, "The chat database keeps its journal for now: %s",
            qPrintable(query.lastError().text()));
    query.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(BusyTimeoutMs));
}

void ChatDatabase::BeginWrite()
{
    Run(QStringLiteral("BEGIN IMMEDIATE"));
    inTransaction = true;
}

void ChatDatabase::BeginRead()
{
    Run(QStringLiteral("BEGIN"));
    inTransaction = true;
}

void ChatDatabase::Commit()
{
    Run(QStringLiteral("COMMIT"));
    inTransaction = false;
}

void ChatDatabase::Rollback()
{
    inTransaction = false;
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    query.exec(QStringLiteral("ROLLBACK"));
}

} // namespace Corvanta::Demo
