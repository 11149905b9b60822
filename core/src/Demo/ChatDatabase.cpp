#include "Demo/ChatDatabase.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Corvanta/PrivateFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>

#include <atomic>
#include <mutex>

#include <sys/stat.h>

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

// SQLite's codes for a file that is damaged (11) or is no database at all (26).
constexpr auto CorruptCode = "11";
constexpr auto NotADatabaseCode = "26";

std::mutex healthMutex;
QSet<QString> checkedFiles;
// The history files that were started anew in this process.
QSet<QString> restartedFiles;

// Why the file cannot serve as the chat history; empty when it can. Every page is read once, so that
// a file cut short shows here and not in the middle of a later request.
QString Unreadable(const QString &path)
{
    const QString probe = QStringLiteral("corvanta-chat-check");
    QString why;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), probe);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (database.open()) {
            QSqlQuery query(database);
            if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
                const QString code = query.lastError().nativeErrorCode();
                if (code == QLatin1String(CorruptCode) || code == QLatin1String(NotADatabaseCode))
                    why = query.lastError().text();
            } else if (query.next() && query.value(0).toString() != QLatin1String("ok")) {
                why = query.value(0).toString();
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(probe);
    return why;
}

// A file put in place of another under the same name is checked anew.
QString Identity(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return path;
    return path + QStringLiteral("|%1:%2").arg(status.st_dev).arg(status.st_ino);
}

void CreatePrivately(const QString &path)
{
    if (QFileInfo::exists(path)) {
        PrivateFiles::NarrowFile(path);
        return;
    }
    // SQLite gives its journal and write-ahead files the database file's own mode.
    QFile file(path);
    PrivateFiles::Open(file, QIODevice::WriteOnly);
}

} // namespace

bool ChatDatabase::HistoryWasUnreadable()
{
    const QString path = Path();
    std::lock_guard lock(healthMutex);
    return restartedFiles.contains(path);
}

void ChatDatabase::KeepAsideIfUnreadable(const QString &path)
{
    std::lock_guard lock(healthMutex);
    if (checkedFiles.contains(Identity(path)))
        return;
    PrivateFiles::EnsureDataFolder(QFileInfo(path).absolutePath());
    const QFileInfo file(path);
    QString why;
    if (file.exists() && !file.isFile())
        why = QStringLiteral("not a file");
    else if (file.exists())
        why = Unreadable(path);
    if (why.isEmpty()) {
        CreatePrivately(path);
        checkedFiles.insert(Identity(path));
        return;
    }
    const QString aside =
        path + QStringLiteral(".unreadable-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = aside;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = aside + QStringLiteral("-%1").arg(n);
    if (!QFile::rename(path, target)) {
        LOG(Logger::Error, ChatDatabaseCategory, "The chat history %s cannot be read (%s) nor kept aside",
            qPrintable(path), qPrintable(why));
        checkedFiles.insert(Identity(path));
        return;
    }
    // What SQLite kept beside the damaged file belongs to it, not to the new history.
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::rename(path + QLatin1String(suffix), target + QLatin1String(suffix));
    restartedFiles.insert(path);
    LOG(Logger::Error, ChatDatabaseCategory, "The chat history %s cannot be read (%s); kept as %s, starting a new one",
        qPrintable(path), qPrintable(why), qPrintable(target));
    CreatePrivately(path);
    checkedFiles.insert(Identity(path));
}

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
    KeepAsideIfUnreadable(path);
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
