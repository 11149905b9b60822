// A burst of settings changes on a large configuration file, as the client's start makes one: how
// many times the file is written and how long the burst keeps the callers and the disk busy, for the
// store as it is (one write per burst) beside a store that writes on every change.

#include <Corvanta/Configuration.h>
#include <Corvanta/Logger.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <string>

namespace Configuration = Corvanta::Configuration;

namespace {

struct Figures {
    int writes = 0;
    double callerMs = 0; // time spent inside the setters
    double totalMs = 0;  // until the file on disk holds the burst
};

Figures Burst(int changes, bool writeEveryChange)
{
    std::atomic<int> writes{0};
    const int observer = Corvanta::Logger::AddObserver([&](int, const std::string &, const std::string &text) {
        if (text.rfind("Configuration written", 0) == 0)
            ++writes;
    });
    QElapsedTimer timer;
    timer.start();
    double callerMs = 0;
    for (int i = 0; i < changes; ++i) {
        QElapsedTimer call;
        call.start();
        Configuration::SetPropertyInt("StartUp" + std::to_string(i), i);
        if (writeEveryChange)
            Configuration::WriteToDisk();
        callerMs += call.nsecsElapsed() / 1e6;
    }
    // Where the store would write by itself once the burst is over.
    if (!writeEveryChange)
        Configuration::WriteToDisk();
    const double totalMs = timer.nsecsElapsed() / 1e6;
    Corvanta::Logger::RemoveObserver(observer);
    return {writes.load(), callerMs, totalMs};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"megabytes", "Size of the configuration file.", "N", "50"});
    parser.addOption({"changes", "Changes in the burst (the client's start makes 19).", "N", "19"});
    parser.addHelpOption();
    parser.process(app);
    const int megabytes = parser.value("megabytes").toInt();
    const int changes = parser.value("changes").toInt();

    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    Corvanta::Logger::SetConsoleLogLevel(0);
    Corvanta::Logger::SetFileLogLevel(0);
    Configuration::SetShouldWriteToDisk(true);
    // Recent rooms, stream settings and the like grown large: one long list of entries.
    std::vector<std::string> entries(size_t(megabytes) * 1024, std::string(1000, 'r'));
    Configuration::SetPropertyStringArray("Padding", entries);
    Configuration::WriteToDisk();
    std::printf("configuration file: %lld bytes, burst of %d changes\n",
                QFileInfo(QString::fromStdString(Configuration::GetConfigFilePath())).size(), changes);

    const Figures ours = Burst(changes, false);
    const Figures peer = Burst(changes, true);
    std::printf("%-34s %8s %14s %14s\n", "", "writes", "in setters ms", "to disk ms");
    std::printf("%-34s %8d %14.1f %14.1f\n", "coalesced (one write per burst)", ours.writes, ours.callerMs, ours.totalMs);
    std::printf("%-34s %8d %14.1f %14.1f\n", "peer: a write on every change", peer.writes, peer.callerMs, peer.totalMs);
    return 0;
}
