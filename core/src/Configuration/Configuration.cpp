/*
 * Keeps the client's settings in memory as groups of JSON values and saves them as one JSON file.
 * The public functions reach the single Store through Locked, which holds its mutex; the first
 * access to a setting loads the file. A setter changes the memory and, while writing is switched
 * on, schedules a delayed write of the whole store; WriteToDisk writes at once, whatever that
 * switch says. Getters fall back to the caller's default, or an empty result, when a value is
 * missing or of another type.
 */
#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"

#include "Configuration/BackendDefaults.h"
#include "Configuration/WriteCoalescer.h"
#include "Files/AppFolders.h"
#include "Corvanta/Logger.h"
#include "Corvanta/SavedFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace Corvanta::Configuration {
namespace {

constexpr auto ConfigurationCategory = "Configuration";
constexpr auto FileName = "configuration.json";
constexpr int FormatVersion = 1;
// A burst of changes (the client's start sets a score of keys) is written once, soon after it ends.
constexpr std::chrono::milliseconds WriteDelay{300};
constexpr std::chrono::milliseconds MaxWriteDelay{2000};

// Where an unreadable file goes: its name with the time it was found, never a name already taken.
QString KeptAsideName(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = path + QStringLiteral(".corrupt-") + stamp;
    // A link whose target is gone does not count as existing, hence the second test. If the plain
    // stamped name is taken, the next tries end in -2, -3 and so on.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = path + QStringLiteral(".corrupt-%1-%2").arg(stamp).arg(n);
    return candidate;
}

class Store {
public:
    Store() : writer([this] { WritePending(); }, WriteDelay, MaxWriteDelay)
    {
        // Changes still waiting when the program ends are written on its way out.
        std::atexit([] { TheStoreWriter().Stop(); });
    }

    // Lets the exit handler reach the writer: std::atexit takes a plain function, so its lambda
    // cannot capture the store.
    static WriteCoalescer &TheStoreWriter();

    // Recursive because public functions call one another under it: AddStringToArrayProperty, for
    // one, calls SetPropertyStringArray from inside Locked.
    std::recursive_mutex mutex;

    // Creates the group when it is missing. The reference is good only under the lock and until
    // the hash changes again.
    QJsonObject &Group(const std::string &group)
    {
        EnsureLoaded();
        return groups[QString::fromStdString(group)];
    }

    // Unlike Group, adds nothing: a missing group or key gives Undefined, which differs from a
    // stored JSON null.
    const QJsonValue Find(const std::string &key, const std::string &group)
    {
        EnsureLoaded();
        const auto groupIt = groups.constFind(QString::fromStdString(group));
        if (groupIt == groups.cend())
            return QJsonValue(QJsonValue::Undefined);
        return groupIt->value(QString::fromStdString(key));
    }

    // True means that the change holds in memory; it says nothing of the disk, where the write
    // comes later or, with writing off, not at all.
    bool Changed()
    {
        if (shouldWrite)
            writer.Schedule();
        return true;
    }

    void WritePending()
    {
        // Takes the lock itself because the writer calls it from outside Locked. The switch is
        // checked again, as it may have been turned off since the write was scheduled.
        std::lock_guard lock(mutex);
        if (shouldWrite)
            Write();
    }

    // Needs the lock and loaded groups, as it replaces the whole file with what is in memory.
    // After a failure the memory is unchanged, so the next write carries the same changes.
    bool Write()
    {
        QJsonObject groupsObject;
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            groupsObject.insert(it.key(), it.value());
        const QJsonObject root{{"version", FormatVersion}, {"groups", groupsObject}};

        const QString path = QString::fromStdString(GetConfigFilePath());
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        if (!SavedFiles::WriteWhole(path, QJsonDocument(root).toJson(QJsonDocument::Indented), &error)) {
            SavedFiles::ReportFailure(ConfigurationCategory, "The settings", path, error);
            return false;
        }
        LOG(Logger::Debug, ConfigurationCategory, "Configuration written to %s", qPrintable(path));
        return true;
    }

    // An unreadable file is moved out of the way under a name of its own, so that neither the next
    // write nor a later unreadable file replaces it; the user is told where it went.
    void KeepAside(const QString &path, const QString &why)
    {
        const QString aside = KeptAsideName(path);
        if (!QFile::rename(path, aside)) {
            LOG(Logger::Error, ConfigurationCategory, "Configuration %s cannot be read (%s) nor kept aside as %s",
                qPrintable(path), qPrintable(why), qPrintable(aside));
            return;
        }
        // Set only when the rename worked, so TakeKeptAsideFile never names a file that was not
        // moved.
        keptAside = aside.toStdString();
        LOG(Logger::Error, ConfigurationCategory, "Configuration %s cannot be read (%s); kept as %s, starting empty",
            qPrintable(path), qPrintable(why), qPrintable(aside));
    }

    bool Read()
    {
        // Clearing first makes a read replace the settings instead of merging them, and leaves the
        // store empty after a failure.
        groups.clear();
        // Set before anything can fail; otherwise each access after a failed read would try the
        // file again.
        loaded = true;
        const QString path = QString::fromStdString(GetConfigFilePath());
        QFile file(path);
        // No file at all is a normal first start and counts as success. A link whose target is
        // gone goes on to be kept aside as "not a file".
        if (!file.exists() && !QFileInfo(path).isSymLink())
            return true;
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            KeepAside(path, QFileInfo(path).isFile() ? file.errorString() : QStringLiteral("not a file"));
            return false;
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        // Closed before KeepAside may rename it, since Windows refuses to rename a file that is
        // open this way.
        file.close();
        const QJsonObject root = document.object();
        if (error.error != QJsonParseError::NoError || !document.isObject()
            || !root.value("groups").isObject()) {
            KeepAside(path, error.error != QJsonParseError::NoError ? error.errorString()
                                                                     : QStringLiteral("not a configuration document"));
            return false;
        }
        const QJsonObject groupsObject = root.value("groups").toObject();
        // A group whose value is not an object becomes an empty group; the others are still read.
        for (auto it = groupsObject.begin(); it != groupsObject.end(); ++it)
            groups.insert(it.key(), it.value().toObject());
        return true;
    }

    void EnsureLoaded()
    {
        if (!loaded)
            Read();
    }

    QHash<QString, QJsonObject> groups;
    bool loaded = false;
    bool shouldWrite = false;
    std::string keptAside;
    // Declared last, so the members its callback uses are built before it.
    WriteCoalescer writer;
};

Store &TheStore()
{
    // Never destroyed: the write at exit and static objects that read settings on their way out need it.
    static auto *store = new Store;
    return *store;
}

WriteCoalescer &Store::TheStoreWriter()
{
    return TheStore().writer;
}

// Runs `fn` under the store's lock. The plain `auto` return hands back a copy, so no reference
// into the store outlives the lock.
template<typename Fn>
auto Locked(Fn &&fn)
{
    auto &store = TheStore();
    std::lock_guard lock(store.mutex);
    return fn(store);
}

bool Set(const std::string &key, const QJsonValue &value, const std::string &group)
{
    return Locked([&](Store &store) {
        store.Group(group).insert(QString::fromStdString(key), value);
        return store.Changed();
    });
}

// Skips items that are not strings: ["a", 3, "b"] gives a and b. A value that is no array gives an
// empty list.
std::vector<std::string> ToStrings(const QJsonValue &value)
{
    std::vector<std::string> result;
    for (const auto &item : value.toArray())
        if (item.isString())
            result.push_back(item.toString().toStdString());
    return result;
}

} // namespace

bool GetPropertyBool(const std::string &key, bool defaultValue, const std::string &group)
{
    return Locked([&](Store &store) {
        const QJsonValue value = store.Find(key, group);
        return value.isBool() ? value.toBool() : defaultValue;
    });
}

// Takes its conversions from GetPropertyMaybeInt, so a stored true reads as 1 and not as the
// default.
int GetPropertyInt(const std::string &key, int defaultValue, const std::string &group)
{
    return GetPropertyMaybeInt(key, group).value_or(defaultValue);
}

double GetPropertyDouble(const std::string &key, double defaultValue, const std::string &group)
{
    return Locked([&](Store &store) {
        const QJsonValue value = store.Find(key, group);
        return value.isDouble() ? value.toDouble() : defaultValue;
    });
}

std::uint32_t GetPropertyUint32(const std::string &key, std::uint32_t defaultValue, const std::string &group)
{
    return Locked([&](Store &store) {
        const QJsonValue value = store.Find(key, group);
        // Whole numbers from 0 to 4294967295 pass; -1, 2.5 and 4294967296 give the default.
        const double number = value.toDouble(-1);
        // JSON keeps numbers as doubles, which hold every 32-bit value exactly.
        if (!value.isDouble() || number < 0 || number > 4294967295.0 || number != std::floor(number))
            return defaultValue;
        return static_cast<std::uint32_t>(number);
    });
}

std::string GetPropertyString(const std::string &key, const std::string &defaultValue, const std::string &group)
{
    return Locked([&](Store &store) {
        const QJsonValue value = store.Find(key, group);
        return value.isString() ? value.toString().toStdString() : defaultValue;
    });
}

std::vector<std::string> GetPropertyStringArray(const std::string &key, const std::string &group)
{
    return Locked([&](Store &store) { return ToStrings(store.Find(key, group)); });
}

std::optional<int> GetPropertyMaybeInt(const std::string &key, const std::string &group)
{
    return Locked([&](Store &store) -> std::optional<int> {
        const QJsonValue value = store.Find(key, group);
        if (value.isDouble())
            return value.toInt();
        if (value.isBool())
            return value.toBool() ? 1 : 0;
        return std::nullopt;
    });
}

bool HasProperty(const std::string &key, const std::string &group)
{
    // A stored null, or a value of an unexpected type, still counts as present; only a missing key
    // does not.
    return Locked([&](Store &store) { return !store.Find(key, group).isUndefined(); });
}

bool SetPropertyBool(const std::string &key, bool value, const std::string &group)
{
    return Set(key, value, group);
}

bool SetPropertyInt(const std::string &key, int value, const std::string &group)
{
    return Set(key, value, group);
}

bool SetPropertyDouble(const std::string &key, double value, const std::string &group)
{
    return Set(key, value, group);
}

bool SetPropertyUint32(const std::string &key, std::uint32_t value, const std::string &group)
{
    // QJsonValue has no constructor for unsigned integers, so the cast settles which one is meant;
    // a double holds the value exactly.
    return Set(key, static_cast<double>(value), group);
}

bool SetPropertyString(const std::string &key, const std::string &value, const std::string &group)
{
    return Set(key, QString::fromStdString(value), group);
}

bool SetPropertyStringArray(const std::string &key, const std::vector<std::string> &value, const std::string &group)
{
    QJsonArray array;
    for (const auto &item : value)
        array.append(QString::fromStdString(item));
    return Set(key, array, group);
}

bool RemoveProperty(const std::string &key, const std::string &group)
{
    return Locked([&](Store &store) {
        // take() returns Undefined for a missing key; then nothing has changed and no write is
        // scheduled.
        if (store.Group(group).take(QString::fromStdString(key)).isUndefined())
            return false;
        return store.Changed();
    });
}

bool FindStringInArrayProperty(const std::string &key, const std::string &value)
{
    const auto values = GetPropertyStringArray(key);
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Reading, checking and storing share one lock, so two threads adding at once cannot lose each
// other's string. A value already listed gives true without a write; a property that exists but is
// no array is left alone and gives false.
bool AddStringToArrayProperty(const std::string &key, const std::string &value)
{
    return Locked([&](Store &store) {
        const QJsonValue current = store.Find(key, {});
        if (!current.isUndefined() && !current.isArray())
            return false;
        auto values = ToStrings(current);
        if (std::find(values.begin(), values.end(), value) != values.end())
            return true;
        values.push_back(value);
        return SetPropertyStringArray(key, values);
    });
}

bool RemoveStringFromArrayProperty(const std::string &key, const std::string &value)
{
    return Locked([&](Store &store) {
        auto values = ToStrings(store.Find(key, {}));
        // Drops every equal entry: removing "a" from ["a", "b", "a"] leaves ["b"]. False when
        // there was none, and then nothing is stored.
        const auto end = std::remove(values.begin(), values.end(), value);
        if (end == values.end())
            return false;
        values.erase(end, values.end());
        return SetPropertyStringArray(key, values);
    });
}

// Turning this on schedules nothing by itself; changes made while it was off go out with the next
// write, which covers the whole store.
void SetShouldWriteToDisk(bool shouldWrite)
{
    Locked([&](Store &store) {
        store.shouldWrite = shouldWrite;
        return 0;
    });
}

bool ShouldWriteToDisk()
{
    return Locked([](Store &store) { return store.shouldWrite; });
}

bool ReadFromDisk()
{
    return Locked([](Store &store) {
        // The waiting write is called off because the file's contents now replace the changes it
        // was to save.
        store.writer.Cancel();
        return store.Read();
    });
}

bool WriteToDisk()
{
    return Locked([](Store &store) {
        store.writer.Cancel();
        // Without this, a write before the first access would replace the file with an empty
        // store.
        store.EnsureLoaded();
        return store.Write();
    });
}

std::string TakeKeptAsideFile()
{
    return Locked([](Store &store) {
        // Loading first lets a caller who asks before touching any setting still learn of an
        // unreadable file; the exchange then reports each one once.
        store.EnsureLoaded();
        return std::exchange(store.keptAside, std::string());
    });
}

std::string GetConfigFilePath()
{
    return (AppFolder(QStandardPaths::GenericConfigLocation) + '/' + FileName).toStdString();
}

std::string GetFileLocation()
{
    return AppFolder(QStandardPaths::GenericDataLocation).toStdString();
}

std::string GetChatSupportURL()
{
    // Unset, the chat is the back end's own page; a setting written empty turns the chat off.
    if (!HasProperty(Settings::ChatSupportURL, {}))
        return BackendSupportChatURL();
    return GetPropertyString(Settings::ChatSupportURL, {});
}

void ResetForTesting()
{
    Locked([](Store &store) {
        // Comes before the lines below, because WritePending needs both the groups and the switch
        // as they were.
        store.writer.Flush();
        store.keptAside.clear();
        store.groups.clear();
        store.loaded = false;
        store.shouldWrite = false;
        return 0;
    });
}

} // namespace Corvanta::Configuration
