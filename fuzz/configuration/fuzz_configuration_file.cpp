// Feeds an arbitrary configuration file to the store, as a damaged disk or a hand edit would leave
// it: reading it must not crash, and whatever the store accepted must come back unchanged after it
// wrote the file and read it again.
#include "Corvanta/Configuration.h"
#include "Corvanta/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace Configuration = Corvanta::Configuration;

namespace {

// Keys and groups the seeds use, so that the fuzzer finds values of every type under them.
const std::vector<std::pair<std::string, std::string>> Keys{
    {"AppIsRunning", ""}, {"WebDomain", ""}, {"a", ""}, {"b", "g"}, {"", ""}, {"list", ""}, {"n", "Demo"}};

auto Snapshot()
{
    std::vector<std::tuple<bool, bool, int, double, std::uint32_t, std::string, std::vector<std::string>, bool>> values;
    for (const auto &[key, group] : Keys)
        values.emplace_back(Configuration::GetPropertyBool(key, false, group),
                            Configuration::GetPropertyBool(key, true, group), Configuration::GetPropertyInt(key, -7, group),
                            Configuration::GetPropertyDouble(key, -0.5, group),
                            Configuration::GetPropertyUint32(key, 7, group),
                            Configuration::GetPropertyString(key, "default", group),
                            Configuration::GetPropertyStringArray(key, group), Configuration::HasProperty(key, group));
    return values;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // Each fuzzing process keeps its own file, so that parallel runs never share one.
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    Corvanta::Logger::SetConsoleLogLevel(0);
    Corvanta::Logger::SetFileLogLevel(0);
    QDir().mkpath(QFileInfo(QString::fromStdString(Configuration::GetConfigFilePath())).absolutePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = QString::fromStdString(Configuration::GetConfigFilePath());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    Configuration::ResetForTesting();
    if (!Configuration::ReadFromDisk()) {
        // An unreadable file is kept aside under a name of its own, never replaced: one per input here.
        const std::string aside = Configuration::TakeKeptAsideFile();
        if (aside.empty() || !QFile::remove(QString::fromStdString(aside)))
            std::abort();
        return 0;
    }
    const auto read = Snapshot();
    if (!Configuration::WriteToDisk() || !Configuration::ReadFromDisk() || Snapshot() != read)
        std::abort();
    return 0;
}
