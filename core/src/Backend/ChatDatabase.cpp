#include "Backend/ChatDatabase.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Corvanta/PrivateFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStorageInfo>
#include <QUrl>

#include <atomic>
#include <mutex>

#include <sys/stat.h>

namespace Corvanta::Backend {
namespace {

constexpr const char *ChatDatabaseCategory = "Chat";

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

const QStringList Columns = {"id",         "room_id",    "user_id",    "display_name", "content", "recording_session_id",
                             "recording_session_time", "created_at", "updated_at", "deleted_at",   "revision"};

// SQLite's primary result codes that say something to the user.
constexpr int BusyCode = 5;
constexpr int LockedCode = 6;
constexpr int ReadOnlyCode = 8;
constexpr int IoErrorCode = 10;
constexpr int CorruptCode = 11;
constexpr int FullCode = 13;
constexpr int CannotOpenCode = 14;
constexpr int NotADatabaseCode = 26;

// SQLite's result code without its extension (Qt asks for the extended codes).
int PrimaryCode(const QSqlError &error)
{
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number);
    return number ? code & 0xff : -1;
}

// What the user reads of a failed statement; the log has SQLite's own words.
std::string UserText(int code)
{
    switch (code) {
    case FullCode:
        return "The chat history cannot be written: the disk is full";
    case BusyCode:
    case LockedCode:
        return "The chat history is in use by another program";
    case ReadOnlyCode:
    case IoErrorCode:
    case CannotOpenCode:
        return "The chat history cannot be written";
    default:
        return "The chat is not available right now";
    }
}

// The code says whether a connection that only reads may look at the file as it stands instead.
constexpr auto UnwritableCode = "chat_unwritable";

// Below this SQLite cannot make the files it keeps beside a history: the disk counts as full.
constexpr qint64 FullDiskBytes = 256 * 1024;

[[noreturn]] void Fail(const QString &path, const QString &what, const QSqlError &error)
{
    LOG(Logger::Error, ChatDatabaseCategory, "%s: %s", qPrintable(what), qPrintable(error.text()));
    int code = PrimaryCode(error);
    const bool unwritable = code == FullCode || code == IoErrorCode || code == CannotOpenCode || code == ReadOnlyCode;
    // SQLite tells a disk without room for its shared-memory file as an input/output error.
    if ((code == IoErrorCode || code == CannotOpenCode) &&
        QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable() < FullDiskBytes)
        code = FullCode;
    throw Exception(UserText(code), unwritable ? UnwritableCode : "50300", 503);
}

std::mutex healthMutex;
// Per file (by identity): empty when it serves as a chat history, else why it cannot.
QHash<QString, QString> checkedFiles;
// The history files that were started anew in this process.
QSet<QString> restartedFiles;

struct Probe {
    QString keepAside; // damaged: the file goes aside and a new history starts
    QString refuse;    // not ours to touch: the chat keeps nothing in it
    bool conclusive = true;
};

// Whether the file can serve as the chat history. Every page is read once, so that a file cut short
// shows here and not in the middle of a later request.
Probe Examine(const QString &path)
{
    const QString name = QStringLiteral("corvanta-chat-check");
    Probe probe;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(ChatDatabase::BusyTimeoutMs));
        if (!database.open()) {
            probe.conclusive = false;
        } else {
            QSqlQuery query(database);
            if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
                const int code = PrimaryCode(query.lastError());
                if (code == NotADatabaseCode)
                    probe.refuse = QStringLiteral("it is not a chat history");
                else if (code == CorruptCode)
                    probe.keepAside = query.lastError().text();
                else
                    probe.conclusive = false;
            } else if (query.next() && query.value(0).toString() != QLatin1String("ok")) {
                probe.keepAside = query.value(0).toString();
            } else {
                // Another program's database, or a table of ours in another layout, is left as it is.
                QSet<QString> tables;
                QSqlQuery list(database);
                if (list.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                             "AND name NOT LIKE 'sqlite_%'")))
                    while (list.next())
                        tables.insert(list.value(0).toString());
                if (!tables.isEmpty() && !tables.contains(QStringLiteral("chat_messages"))) {
                    probe.refuse = QStringLiteral("it is another program's database");
                } else if (tables.contains(QStringLiteral("chat_messages"))) {
                    QSet<QString> present;
                    QSqlQuery columns(database);
                    if (columns.exec(QStringLiteral("PRAGMA table_info(chat_messages)")))
                        while (columns.next())
                            present.insert(columns.value(1).toString());
                    for (const QString &column : Columns)
                        if (!present.contains(column))
                            probe.refuse = QStringLiteral("its chat_messages table has other columns");
                }
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return probe;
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

void KeepAside(const QString &path, const QString &why)
{
    const QString aside =
        path + QStringLiteral(".unreadable-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = aside;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = aside + QStringLiteral("-%1").arg(n);
    if (!QFile::rename(path, target)) {
        LOG(Logger::Error, ChatDatabaseCategory, "The chat history %s cannot be read (%s) nor kept aside",
            qPrintable(path), qPrintable(why));
        return;
    }
    // What SQLite kept beside the damaged file belongs to it, not to the new history.
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::rename(path + QLatin1String(suffix), target + QLatin1String(suffix));
    restartedFiles.insert(path);
    LOG(Logger::Error, ChatDatabaseCategory, "The chat history %s cannot be read (%s); kept as %s, starting a new one",
        qPrintable(path), qPrintable(why), qPrintable(target));
    CreatePrivately(path);
}

// Once per file and process, before the first connection: a damaged history is moved aside, so that the
// chat goes on with a new one instead of failing for good. What is no history of ours (a text, a folder,
// another program's database) stays untouched, and every request says why it cannot be used.
void CheckHealth(const QString &path)
{
    std::lock_guard lock(healthMutex);
    const QString identity = Identity(path);
    if (const auto known = checkedFiles.constFind(identity); known != checkedFiles.constEnd()) {
        if (known->isEmpty())
            return;
        throw Exception(QStringLiteral("The chat cannot use %1: %2").arg(path, *known).toStdString(), "50300", 503);
    }
    if (!PrivateFiles::EnsureDataFolder(QFileInfo(path).absolutePath()))
        LOG(Logger::Warning, ChatDatabaseCategory, "The chat history's folder %s is not the user's own",
            qPrintable(QFileInfo(path).absolutePath()));
    const QFileInfo file(path);
    Probe probe;
    if (file.exists() && !file.isFile())
        probe.refuse = QStringLiteral("it is not a file");
    else if (file.exists())
        probe = Examine(path);
    if (!probe.refuse.isEmpty()) {
        LOG(Logger::Error, ChatDatabaseCategory, "The chat history %s is left as it is: %s", qPrintable(path),
            qPrintable(probe.refuse));
        checkedFiles.insert(identity, probe.refuse);
        throw Exception(QStringLiteral("The chat cannot use %1: %2").arg(path, probe.refuse).toStdString(), "50300",
                        503);
    }
    if (!probe.keepAside.isEmpty())
        KeepAside(path, probe.keepAside);
    else
        CreatePrivately(path);
    // A probe that could not open the file (a full disk, a lock) decides nothing: the next request looks again.
    if (probe.conclusive)
        checkedFiles.insert(Identity(path), QString());
}

} // namespace

bool ChatDatabase::HistoryWasUnreadable(const QString &path)
{
    std::lock_guard lock(healthMutex);
    return restartedFiles.contains(path);
}

QString ChatDatabase::DefaultPath()
{
    const std::string fallback = Configuration::GetFileLocation() + "/chat.sqlite";
    return QString::fromStdString(Configuration::GetPropertyString(Settings::ChatDatabaseFile, fallback));
}

ChatDatabase::ChatDatabase(const QString &path, Access access) : path(path)
{
    CheckHealth(path);
    try {
        Open(false);
    } catch (const Exception &failure) {
        // A full disk leaves no room for the files beside a history that SQLite reads through; the file
        // itself is still whole, and a reader looks at it as it stands.
        if (access != Access::Read || failure.GetCode() != UnwritableCode || !QFileInfo(path).isFile())
            throw;
        Close();
        LOG(Logger::Warning, ChatDatabaseCategory, "Reading the chat history %s as it stands: %s", qPrintable(path),
            failure.GetDescription().c_str());
        Open(true);
    }
}

void ChatDatabase::Open(bool asItStands)
{
    static std::atomic<quint64> serial{0};
    connectionName = QStringLiteral("corvanta-chat-%1").arg(++serial);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    if (asItStands) {
        QUrl file = QUrl::fromLocalFile(path);
        file.setQuery(QStringLiteral("immutable=1"));
        database.setDatabaseName(file.toString(QUrl::FullyEncoded));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    } else {
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    }
    if (!database.open())
        Fail(path, QStringLiteral("Cannot open the chat database %1").arg(path), database.lastError());
    if (asItStands)
        return;
    SwitchToWriteAheadLog();
    for (const char *statement : Schema)
        Run(QString::fromLatin1(statement));
}

void ChatDatabase::Close()
{
    if (inTransaction)
        Rollback();
    {
        QSqlDatabase database = QSqlDatabase::database(connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

ChatDatabase::~ChatDatabase()
{
    Close();
}

QSqlQuery ChatDatabase::Run(const QString &statement, std::initializer_list<QVariant> values)
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    if (!query.prepare(statement))
        Fail(path, QStringLiteral("Cannot prepare %1").arg(statement), query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        Fail(path, QStringLiteral("Cannot run %1").arg(statement), query.lastError());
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

} // namespace Corvanta::Backend
