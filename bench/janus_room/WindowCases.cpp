#include "WindowCases.h"

#include "JanusRoomBench.h"
#include "JanusTestServer.h"
#include "PrivateXServer.h"
#include "RoomMember.h"
#include "SoundServer.h"
#include "ThreadGroups.h"

#include "../common/ProcessCpu.h"

#include "modules/Renderer/PicturesShownLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace WindowCases {
namespace {

using JanusRoomBench::NowNs;
using JanusRoomBench::Wait;

// The Janus project's own browser library, as Debian's janus-demos installs it.
constexpr const char *JanusScripts = "/usr/share/janus/demos/javascript";
// How long a receiver may take to show every feed before it is measured as it is.
constexpr double StartTimeoutSeconds = 40;
constexpr double SettleSeconds = 2;
// Record mode's view in stand-by fades in after the room is entered.
constexpr double StandBySettleSeconds = 4;
// Pictures each feed must have shown before the measurement starts.
constexpr int64_t ShownBeforeMeasuring = 30;
// How often and how long a member's window is given to answer a press of a button.
constexpr int MemberPressAttempts = 8;
constexpr double MemberPressSeconds = 3;

// The receivers' cores and the rest, for the publishers and the server.
struct Cores {
    cpu_set_t receivers;
    cpu_set_t others;
    int receiverCount = 0;
    int otherCount = 0;
    QString receiverList;
    QString otherList;
};

QString ListOf(const std::vector<int> &cores)
{
    QStringList parts;
    for (size_t i = 0; i < cores.size();) {
        size_t j = i;
        while (j + 1 < cores.size() && cores[j + 1] == cores[j] + 1)
            ++j;
        parts << (i == j ? QString::number(cores[i]) : QStringLiteral("%1-%2").arg(cores[i]).arg(cores[j]));
        i = j + 1;
    }
    return parts.join(',');
}

// The last `receiverCores` usable cores for the receivers, the others for the rest; with fewer usable
// cores than that and one more, everything shares them all.
Cores SplitCores(int receiverCores)
{
    cpu_set_t usable;
    CPU_ZERO(&usable);
    sched_getaffinity(0, sizeof usable, &usable);
    std::vector<int> all;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &usable))
            all.push_back(core);
    Cores cores;
    CPU_ZERO(&cores.receivers);
    CPU_ZERO(&cores.others);
    if (int(all.size()) <= receiverCores) {
        cores.receivers = usable;
        cores.others = usable;
        cores.receiverCount = cores.otherCount = int(all.size());
        cores.receiverList = cores.otherList = ListOf(all);
        return cores;
    }
    const std::vector<int> receivers(all.end() - receiverCores, all.end());
    const std::vector<int> others(all.begin(), all.end() - receiverCores);
    for (const int core : receivers)
        CPU_SET(core, &cores.receivers);
    for (const int core : others)
        CPU_SET(core, &cores.others);
    cores.receiverCount = int(receivers.size());
    cores.otherCount = int(others.size());
    cores.receiverList = ListOf(receivers);
    cores.otherList = ListOf(others);
    return cores;
}

double LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

// A receiving process whose standard error carries, line by line, how many pictures each of its
// streams showed so far: each reading is kept with the time it came.
class CountedReceiver {
public:
    struct Reading {
        int64_t shown = 0;
        int64_t decoded = -1;
        int64_t atNs = 0;
        QString size;
    };
    using Readings = std::map<std::string, Reading>;

    virtual ~CountedReceiver()
    {
        // What the process still says as it ends reaches no reader that is going.
        QObject::disconnect(&process, nullptr, nullptr, nullptr);
        Stop();
    }

    // With a `logPath`, everything the receiver says on its standard error goes there too; with an
    // `environment`, the receiver runs in it instead of this process's.
    bool Start(const QString &program, const QStringList &arguments, const cpu_set_t &cores, const QString &logPath,
               const QProcessEnvironment *environment = nullptr)
    {
        if (!logPath.isEmpty()) {
            log.setFileName(logPath);
            if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
                std::printf("         cannot write %s\n", qPrintable(logPath));
        }
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.setStandardOutputFile(QProcess::nullDevice());
        if (environment)
            process.setProcessEnvironment(*environment);
        const cpu_set_t pinned = cores;
        process.setChildProcessModifier([pinned] {
            sched_setaffinity(0, sizeof pinned, &pinned);
            // The receiver goes with the benchmark, even when the benchmark is killed.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        QObject::connect(&process, &QProcess::readyReadStandardError, [this] { ReadLines(); });
        process.start(program, arguments);
        return process.waitForStarted(10000);
    }
    void Stop()
    {
        if (process.state() != QProcess::NotRunning)
            JanusRoomBench::StopProcess(process);
    }
    bool Running() const { return process.state() == QProcess::Running; }
    pid_t Pid() const { return pid_t(process.processId()); }
    const Readings &Latest() const { return latest; }
    int LinesMatching(const QByteArray &text) const { return int(std::count_if(lines.begin(), lines.end(), [&](const QByteArray &line) { return line.contains(text); })); }
    // The texts the receiver printed that the benchmark keeps (its errors, for one).
    const std::vector<QByteArray> &KeptLines() const { return lines; }

    // Waits until `done` holds while the receiver runs, at most `seconds`.
    bool WaitUntil(double seconds, const std::function<bool()> &done)
    {
        const int64_t deadline = NowNs() + int64_t(seconds * 1e9);
        while (NowNs() < deadline && Running() && !done())
            Wait(0.1);
        return done();
    }

    // Waits until a line with `text` was kept, at most `seconds`.
    bool WaitForLine(const QByteArray &text, double seconds)
    {
        return WaitUntil(seconds, [&] { return LinesMatching(text) > 0; });
    }

    // Waits until `streams` streams have shown enough pictures, at most StartTimeoutSeconds.
    bool WaitForStreams(int streams)
    {
        return WaitUntil(StartTimeoutSeconds, [&] {
            return std::count_if(latest.begin(), latest.end(),
                                 [](const auto &stream) { return stream.second.shown >= ShownBeforeMeasuring; })
                >= streams;
        });
    }

protected:
    // The stream's name and its reading from one line, or nothing.
    virtual std::vector<std::pair<std::string, Reading>> Read(const QByteArray &line) = 0;
    // Lines worth keeping besides the readings.
    virtual bool Keep(const QByteArray &line) const = 0;

private:
    void ReadLines()
    {
        pending += process.readAllStandardError();
        qsizetype end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            const int64_t now = NowNs();
            if (log.isOpen())
                log.write(QByteArray::number(double(now) / 1e9, 'f', 3) + ' ' + line + '\n');
            for (auto &[name, reading] : Read(line)) {
                reading.atNs = now;
                latest[name] = reading;
            }
            if (Keep(line) && lines.size() < 10000)
                lines.push_back(line);
        }
    }

    QProcess process;
    QFile log;
    QByteArray pending;
    Readings latest;
    std::vector<QByteArray> lines;
};

// `Corvanta` with --verbose (record mode or a member's window): its video layers say at the debug level
// how many pictures they showed (PicturesShownLog).
class RecordClient : public CountedReceiver {
protected:
    std::vector<std::pair<std::string, Reading>> Read(const QByteArray &line) override
    {
        const auto said = PicturesShownLog::Read(line.toStdString());
        if (!said)
            return {};
        return {{said->layer, {said->shown, -1, 0, QStringLiteral("%1x%2").arg(said->width).arg(said->height)}}};
    }
    bool Keep(const QByteArray &line) const override
    {
        return line.contains("Adding incoming stream") || line.contains(" ERROR ") || line.contains("Failed");
    }
};

// A member's client: also the steps of its way into the room, which the benchmark waits for.
class MemberClient : public RecordClient {
protected:
    bool Keep(const QByteArray &line) const override
    {
        return RecordClient::Keep(line) || line.contains("Web sign-in started") || line.contains("Signed in as user")
            || line.contains("Connecting to room ID");
    }
};

// The object a console line of our page carries after `tag` ("bench-counts {...}", which Chromium
// quotes: "...", source: ...), or an empty one.
nlohmann::json ConsoleCounts(const QByteArray &line, const char *tag)
{
    const qsizetype start = line.indexOf(tag);
    const qsizetype end = line.lastIndexOf("\", source:");
    const qsizetype from = start + qsizetype(std::strlen(tag));
    if (start < 0 || end < from)
        return nlohmann::json::object();
    auto counts = nlohmann::json::parse(line.mid(from, end - from).toStdString(), nullptr, false);
    return counts.is_object() ? counts : nlohmann::json::object();
}

// Chromium on our page (bench/janus-page/room.html): a console line "bench-counts {feed: {shown,
// decoded}}" once a second.
class BrowserMember : public CountedReceiver {
protected:
    std::vector<std::pair<std::string, Reading>> Read(const QByteArray &line) override
    {
        std::vector<std::pair<std::string, Reading>> readings;
        const nlohmann::json counts = ConsoleCounts(line, "bench-counts ");
        for (const auto &[feed, count] : counts.items())
            if (count.is_object())
                readings.push_back({feed, {count.value("shown", int64_t(0)), count.value("decoded", int64_t(0)), 0, {}}});
        return readings;
    }
    bool Keep(const QByteArray &line) const override { return line.contains("bench-page "); }
};

// Chromium on the same page in stand-by (standby=1): no tile, every feed's video held by the server,
// its sound played; a console line "bench-sound {feed: {packets, samples, concealed, videoPackets}}"
// once a second, with counts since the start.
class StandByPage : public CountedReceiver {
public:
    struct Sound {
        int64_t packets = 0;
        int64_t samples = 0;
        int64_t concealed = 0;
        int64_t videoPackets = 0;
        int64_t atNs = 0;
    };
    using Sounds = std::map<std::string, Sound>;
    const Sounds &LatestSound() const { return sound; }

    // Waits until `feeds` feeds' sound is being played out, at most StartTimeoutSeconds.
    bool WaitForSound(int feeds)
    {
        return WaitUntil(StartTimeoutSeconds, [&] {
            return std::count_if(sound.begin(), sound.end(), [](const auto &feed) {
                       return feed.second.samples >= SoundServer::SampleRate;
                   }) >= feeds;
        });
    }

protected:
    std::vector<std::pair<std::string, Reading>> Read(const QByteArray &line) override
    {
        const int64_t now = NowNs();
        const nlohmann::json counts = ConsoleCounts(line, "bench-sound ");
        for (const auto &[feed, count] : counts.items())
            if (count.is_object())
                sound[feed] = {count.value("packets", int64_t(0)), count.value("samples", int64_t(0)),
                               count.value("concealed", int64_t(0)), count.value("videoPackets", int64_t(0)), now};
        return {};
    }
    bool Keep(const QByteArray &line) const override { return line.contains("bench-page "); }

private:
    Sounds sound;
};

// Pictures shown per second of each stream between two sets of readings, by each stream's own times.
// A stream that said nothing in between is silent: stalled, or a tile that went away.
struct Rates {
    int streams = 0;
    int silent = 0;
    double minimum = 0;
    double mean = 0;
    double decodedMean = -1;
    double total = 0;
    QString sizes;
};

Rates RatesBetween(const CountedReceiver::Readings &before, const CountedReceiver::Readings &after)
{
    Rates rates;
    rates.minimum = 1e9;
    double decodedSum = 0;
    int decodedStreams = 0;
    QStringList sizes;
    for (const auto &[name, last] : after) {
        const auto first = before.find(name);
        if (first == before.end())
            continue;
        const double seconds = double(last.atNs - first->second.atNs) / 1e9;
        if (seconds <= 0) {
            ++rates.silent;
            continue;
        }
        const double rate = double(last.shown - first->second.shown) / seconds;
        ++rates.streams;
        rates.minimum = std::min(rates.minimum, rate);
        rates.total += rate;
        if (last.decoded >= 0) {
            decodedSum += double(last.decoded - first->second.decoded) / seconds;
            ++decodedStreams;
        }
        if (!last.size.isEmpty() && !sizes.contains(last.size))
            sizes << last.size;
    }
    if (rates.streams == 0)
        rates.minimum = 0;
    rates.mean = rates.streams ? rates.total / rates.streams : 0;
    if (decodedStreams)
        rates.decodedMean = decodedSum / decodedStreams;
    rates.sizes = sizes.join(',');
    return rates;
}

// Every thread of the process onto those cores (a thread keeps the mask it was started with).
void Pin(pid_t pid, const cpu_set_t &cores)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sched_setaffinity(pid_t(task.toInt()), sizeof cores, &cores);
}

struct Measured {
    Rates rates;
    double cpuSeconds = 0;
    double elapsed = 0;
    double xCpuSeconds = 0;
    // Pictures each feed's publisher sent per second meanwhile (mean over the feeds).
    double sentPerFeed = 0;

    double CpuPercent() const { return elapsed > 0 ? 100 * cpuSeconds / elapsed : 0; }
    double XPercent() const { return elapsed > 0 ? 100 * xCpuSeconds / elapsed : 0; }
    double CpuPerPictureMs() const
    {
        const double pictures = rates.total * elapsed;
        return pictures > 0 ? 1e3 * cpuSeconds / pictures : 0;
    }
};

// The receiver's CPU (its whole process tree) and its streams' pictures over `seconds`.
Measured Measure(const CountedReceiver &receiver, double seconds, pid_t xServer, int feeds,
                 const JanusRoomBench::PushTimes *times)
{
    Measured measured;
    const auto treeBefore = ProcessCpu::Tree(receiver.Pid());
    const double xBefore = xServer ? ProcessCpu::Seconds(xServer) : 0;
    const CountedReceiver::Readings before = receiver.Latest();
    const int64_t start = NowNs();
    Wait(seconds);
    const int64_t end = NowNs();
    const auto treeAfter = ProcessCpu::Tree(receiver.Pid());
    measured.xCpuSeconds = xServer ? ProcessCpu::Seconds(xServer) - xBefore : 0;
    measured.elapsed = double(end - start) / 1e9;
    measured.cpuSeconds = ProcessCpu::TreeSecondsBetween(treeBefore, treeAfter);
    measured.rates = RatesBetween(before, receiver.Latest());
    if (times && feeds > 0) {
        int64_t pushed = 0;
        for (int i = 0; i < feeds; ++i)
            pushed += JanusRoomBench::PushedBetween(*times, i, start, end);
        measured.sentPerFeed = double(pushed) / measured.elapsed / feeds;
    }
    return measured;
}

QString CaseName(int publishers, int height)
{
    return QStringLiteral("%1 × %2p30").arg(publishers).arg(height, 4);
}

void PrintPictures(const char *row, const char *who, int publishers, int height, const Measured &m, bool withX)
{
    std::printf("%-8s %s  %-15s  feeds sent %5.1f/s  shown/s per stream min %5.1f mean %5.1f (%d streams%s%s%s)",
                row, qPrintable(CaseName(publishers, height)), who, m.sentPerFeed, m.rates.minimum, m.rates.mean,
                m.rates.streams, m.rates.silent ? QStringLiteral(", %1 silent").arg(m.rates.silent).toUtf8().constData() : "",
                m.rates.sizes.isEmpty() ? "" : ", pictures ", qPrintable(m.rates.sizes));
    if (m.rates.decodedMean >= 0)
        std::printf("  decoded/s mean %5.1f", m.rates.decodedMean);
    std::printf("  CPU %6.1f %% = %6.2f ms per picture shown", m.CpuPercent(), m.CpuPerPictureMs());
    if (withX)
        std::printf(" (its X server beside it: %.1f %%)", m.XPercent());
    std::printf("\n");
    std::fflush(stdout);
}

void PrintKept(const CountedReceiver &receiver, const char *who)
{
    int shown = 0;
    for (const QByteArray &line : receiver.KeptLines())
        if (!line.contains("Adding incoming stream") && shown++ < 5)
            std::printf("         %s: %s\n", who, line.left(300).constData());
}

// A file of the case in `folder`, or nothing without one.
QString FileIn(const QString &folder, const char *what, int publishers, int height, const char *suffix)
{
    return folder.isEmpty() ? QString()
                            : QDir(folder).filePath(QStringLiteral("%1-%2x%3p.%4").arg(what).arg(publishers).arg(height).arg(suffix));
}

// What the record client's screen shows, for a look at what was measured.
void Screenshot(const QString &folder, const char *what, int publishers, int height)
{
    if (folder.isEmpty())
        return;
    const QString path = FileIn(folder, what, publishers, height, "png");
    if (QProcess::execute("import", {"-window", "root", path}) != 0)
        std::printf("         no screenshot: ImageMagick's import did not write %s\n", qPrintable(path));
}

bool Root()
{
    return geteuid() == 0;
}

QString FindChromium()
{
    for (const char *name : {"chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// Chromium on our page; in stand-by (the page's standby=1) it shows no tile and plays the feeds' sound.
QStringList ChromiumArguments(const QString &userDataDir, bool standBy)
{
    QUrl page = QUrl::fromLocalFile(QStringLiteral(CORVANTA_SOURCE_DIR "/bench/janus-page/room.html"));
    QUrlQuery query;
    query.addQueryItem("server", JanusTest::ServerUrl);
    query.addQueryItem("room", QString::number(JanusRoomBench::Room));
    query.addQueryItem("scripts", QUrl::fromLocalFile(JanusScripts).toString());
    if (standBy)
        query.addQueryItem("standby", "1");
    page.setQuery(query);
    QStringList arguments{"--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                          "--disable-background-networking", "--disable-component-update", "--disable-sync",
                          "--user-data-dir=" + userDataDir,
                          // As large as record mode's screen, so that its tiles are as large as ours.
                          "--window-size=1920,1080",
                          // Its console lines (the page's counts) on standard error.
                          "--enable-logging=stderr", "--v=0",
                          // The room's only address is one of the loopback range (the namespace's), which
                          // the browser leaves out of ICE unless told, and it would offer host names only.
                          "--allow-loopback-in-peer-connection", "--disable-features=WebRtcHideLocalIpsWithMdns",
                          "--autoplay-policy=no-user-gesture-required"};
    if (Root())
        arguments << "--no-sandbox";
    arguments << page.toString(QUrl::FullyEncoded);
    return arguments;
}

// Chromium and the Janus project's janus.js, or a line saying that the row was skipped without them.
bool BrowserInstalled(const char *row, int publishers, int height)
{
    if (!FindChromium().isEmpty() && QFile::exists(QString::fromLatin1(JanusScripts) + "/janus-gateway/janus.js"))
        return true;
    std::printf("%-8s %s  skipped: needs Debian's chromium and janus-demos (apt-get install chromium janus-demos)\n",
                row, qPrintable(CaseName(publishers, height)));
    return false;
}

bool StartReceiver(CountedReceiver &receiver, const QString &program, const QStringList &arguments, const cpu_set_t &cores,
                   const QString &logPath, const QProcessEnvironment *environment = nullptr)
{
    if (receiver.Start(program, arguments, cores, logPath, environment))
        return true;
    std::printf("         could not start %s\n", qPrintable(program));
    return false;
}

} // namespace

void PrintSetUp(const Options &options)
{
    const Cores cores = SplitCores(options.receiverCores);
    const bool split = cores.receiverCount != cores.otherCount || cores.receiverList != cores.otherList;
    std::printf("client window cases: the receiver (Corvanta record or a member's Corvanta, each with its Xvfb, or Chromium) on cores %s (%d)",
                qPrintable(cores.receiverList), cores.receiverCount);
    if (split)
        std::printf(", the publishers and Janus on cores %s (%d)", qPrintable(cores.otherList), cores.otherCount);
    else
        std::printf("; too few cores to keep the publishers apart: everything shares them");
    std::printf("; LP_NUM_THREADS=%s\n", qgetenv("LP_NUM_THREADS").isEmpty() ? "(unset)" : qgetenv("LP_NUM_THREADS").constData());
    std::fflush(stdout);
}

namespace {

// The client's program and a screen of its own (DISPLAY names it while this lives), its X server on
// the receivers' cores.
struct ClientWindow {
    std::unique_ptr<PrivateXServer> screen;
    pid_t xServer = 0;
    QString program;

    static std::optional<ClientWindow> Open(const Cores &cores)
    {
        ClientWindow window;
        window.program = QCoreApplication::applicationDirPath() + "/Corvanta";
        if (!QFile::exists(window.program)) {
            std::printf("         no client at %s: build the Corvanta target\n", qPrintable(window.program));
            return std::nullopt;
        }
        window.screen = std::make_unique<PrivateXServer>(QStringList{}, QStringLiteral("1920x1080x24"));
        if (!window.screen->IsRunning()) {
            std::printf("         no Xvfb: %s\n", window.screen->Error().constData());
            return std::nullopt;
        }
        window.xServer = ProcessCpu::ChildNamed(getpid(), "Xvfb");
        if (window.xServer)
            Pin(window.xServer, cores.receivers);
        return window;
    }
};

// One case's feeds: the publishers' processes, the first of which may come back as its member's camera.
struct Feeds {
    int count = 0;
    int height = 0;
    const Options *options = nullptr;
    const cpu_set_t *cores = nullptr;
    std::vector<std::unique_ptr<QProcess>> processes;
    bool withCamera = false;

    void Start(bool camera)
    {
        withCamera = camera;
        for (int i = 0; i < count; ++i)
            processes.push_back(
                JanusRoomBench::StartPublisher(i, height, options->timesPath, camera && i == 0, cores));
    }
    void BringCamera()
    {
        if (withCamera || processes.empty())
            return;
        withCamera = true;
        JanusRoomBench::StopProcess(*processes[0]);
        processes[0] = JanusRoomBench::StartPublisher(0, height, options->timesPath, true, cores);
    }
    ~Feeds()
    {
        for (auto &process : processes)
            JanusRoomBench::StopProcess(*process);
    }
};

// A window's row: its name (and its screenshot's), the receiver, and how its lines call it.
struct WindowRow {
    const char *row;
    const char *who;
    const char *described;
    const char *quoted;
};

// The grid of every feed in a client's window, measured once it settled, with a screenshot of it; with
// 9 feeds at 720p, its slowest stream goes to `nineAt720` (a feed that no tile showed at no rate at all).
Measured MeasureGrid(const CountedReceiver &client, bool ready, pid_t xServer, const WindowRow &names, const Feeds &feeds,
                     const Options &options, std::optional<double> &nineAt720)
{
    Wait(SettleSeconds);
    const Measured grid = Measure(client, options.seconds, xServer, feeds.count, options.times);
    Screenshot(options.logs, names.row, feeds.count, feeds.height);
    PrintPictures(names.row, names.who, feeds.count, feeds.height, grid, true);
    if (!ready) {
        std::printf("         %s showed %d of %d streams when it was measured\n", names.described,
                    int(client.Latest().size()), feeds.count);
        PrintKept(client, names.quoted);
    }
    if (feeds.count == 9 && feeds.height == 720)
        nineAt720 = grid.rates.streams >= feeds.count ? grid.rates.minimum : 0;
    return grid;
}

// A second of what the receiver's speaker plays: the feeds' tones, or silence where their sound is lost
// on its way.
struct Speaker {
    double seconds = 0;
    double dbfs = -INFINITY;
    double silentPercent = 100;
};

Speaker Hear(SoundServer &sound)
{
    const std::vector<int16_t> played = sound.Record(std::chrono::milliseconds(1000));
    double sum = 0;
    size_t silent = 0;
    for (const int16_t sample : played) {
        sum += double(sample) * sample;
        silent += sample == 0;
    }
    const double rms = played.empty() ? 0 : std::sqrt(sum / double(played.size()));
    Speaker heard;
    heard.seconds = double(played.size()) / (SoundServer::SampleRate * SoundServer::Channels);
    if (rms > 0)
        heard.dbfs = 20 * std::log10(rms / 32768);
    if (!played.empty())
        heard.silentPercent = 100.0 * double(silent) / double(played.size());
    return heard;
}

void PrintSpeaker(const Speaker &heard)
{
    std::printf("         its speaker played %.1f s: %.1f dBFS RMS, %.0f %% of the samples silent\n", heard.seconds,
                heard.dbfs, heard.silentPercent);
}

// Where a stand-by receiver's CPU goes, by its threads' names.
void PrintThreads(pid_t pid, const ThreadGroups::Threads &before, const ThreadGroups::Threads &after, double elapsed)
{
    const std::vector<ThreadGroups::Kind> kinds{
        {"network and decryption (nicesrc*, queue*)", {"nicesrc", "queue"}},
        {"jitter buffers, decoding and meters (rtpjitterbuffer*)", {"rtpjitterbuffer"}},
        // The sound server's client library writes the mix out on a thread of its own.
        {"speaker mix and output (CorvantaAudio*, threaded-ml)", {"CorvantaAudio", "threaded-ml"}}};
    const auto groups = ThreadGroups::Between(pid, before, after, kinds, "GUI thread", "other");
    if (elapsed <= 0 || groups.empty())
        return;
    std::printf("         where its CPU goes, by thread (%% of one core over the same seconds):\n");
    for (const auto &group : groups) {
        std::printf("           %-56s %5.1f %%  %3d thread%s", qPrintable(group.name), 100 * group.seconds / elapsed,
                    group.threads, group.threads == 1 ? "" : "s");
        // Its busiest kinds of thread, where it took in more than one.
        QStringList busiest;
        for (const auto &[kind, spent] : group.members)
            if (busiest.size() < 4 && spent > 0)
                busiest << QStringLiteral("%1 %2 %").arg(kind).arg(100 * spent / elapsed, 0, 'f', 1);
        if (group.members.size() > 1 && !busiest.isEmpty())
            std::printf(": %s", qPrintable(busiest.join(", ")));
        std::printf("\n");
    }
}

// The browser page in stand-by, measured before record mode's, printed under it.
struct BrowserStandBy {
    Measured measured;
    int feedsPlaying = 0;
    // Per feed, mean over the feeds.
    double samplesPerSecond = 0;
    double packetsPerSecond = 0;
    double concealedPercent = 0;
    // Of every feed together.
    double videoPacketsPerSecond = 0;
    std::optional<Speaker> speaker;
};

// The browser page in stand-by on the same feeds: its CPU (all of Chromium's processes) and what its
// sound and video brought meanwhile.
std::optional<BrowserStandBy> RunBrowserStandBy(const Feeds &feeds, const Cores &cores, const Options &options)
{
    if (!BrowserInstalled("stand-by", feeds.count, feeds.height))
        return std::nullopt;
    QTemporaryDir profile;
    StandByPage page;
    if (!StartReceiver(page, FindChromium(), ChromiumArguments(profile.path(), true), cores.receivers,
                       FileIn(options.logs, "browser-standby", feeds.count, feeds.height, "log")))
        return std::nullopt;
    const bool ready = page.WaitForSound(feeds.count);
    Wait(StandBySettleSeconds);
    const StandByPage::Sounds before = page.LatestSound();
    BrowserStandBy result;
    result.measured = Measure(page, options.seconds, 0, feeds.count, options.times);
    if (options.sound)
        result.speaker = Hear(*options.sound);
    int64_t samples = 0, concealed = 0;
    for (const auto &[feed, last] : page.LatestSound()) {
        const auto first = before.find(feed);
        const double seconds = first == before.end() ? 0 : double(last.atNs - first->second.atNs) / 1e9;
        if (seconds <= 0)
            continue;
        const double feedSamples = double(last.samples - first->second.samples) / seconds;
        result.feedsPlaying += feedSamples > 0;
        result.samplesPerSecond += feedSamples;
        result.packetsPerSecond += double(last.packets - first->second.packets) / seconds;
        result.videoPacketsPerSecond += double(last.videoPackets - first->second.videoPackets) / seconds;
        samples += last.samples - first->second.samples;
        concealed += last.concealed - first->second.concealed;
    }
    if (result.feedsPlaying) {
        result.samplesPerSecond /= result.feedsPlaying;
        result.packetsPerSecond /= result.feedsPlaying;
    }
    result.concealedPercent = samples > 0 ? 100.0 * double(concealed) / double(samples) : 0;
    if (!ready) {
        std::printf("stand-by %s  the page played the sound of %d of %d feeds when it was measured\n",
                    qPrintable(CaseName(feeds.count, feeds.height)), int(page.LatestSound().size()), feeds.count);
        PrintKept(page, "page");
    }
    return result;
}

void PrintBrowserStandBy(const BrowserStandBy &browser, int publishers, int height, const Measured &ours)
{
    std::printf("stand-by %s  %-15s  plays the sound of %d of %d feeds (per feed %.0f samples/s from %.1f packets/s, "
                "%.1f %% concealed), %.1f video packets/s came in all  CPU %6.1f %% of one core (all its processes)\n",
                qPrintable(CaseName(publishers, height)), "Chromium", browser.feedsPlaying, publishers,
                browser.samplesPerSecond, browser.packetsPerSecond, browser.concealedPercent,
                browser.videoPacketsPerSecond, browser.measured.CpuPercent());
    if (browser.speaker)
        PrintSpeaker(*browser.speaker);
    if (browser.measured.CpuPercent() > 0)
        std::printf("         stand-by: ours / browser CPU %.2f\n", ours.CpuPercent() / browser.measured.CpuPercent());
}

// Record mode in stand-by (before the camera comes) and with the grid of every feed; what the grid
// measured.
std::optional<Measured> RunRecordMode(Feeds &feeds, const Cores &cores, const Options &options,
                                      const std::optional<BrowserStandBy> &browser, Summary &summary)
{
    const int publishers = feeds.count;
    const int height = feeds.height;
    const auto window = ClientWindow::Open(cores);
    if (!window)
        return std::nullopt;
    const pid_t xServer = window->xServer;
    const QString &program = window->program;
    RecordClient record;
    const QStringList arguments{"record", "--hostname", "app.corvanta.example", "--signaling-url",
                                JanusTest::ServerUrl, "--stream-key", "sk-studio-recorder", "--room-id",
                                "room-studio", "--layout", "grid", "--no-store-config", "--verbose"};
    if (!StartReceiver(record, program, arguments, cores.receivers, FileIn(options.logs, "record", publishers, height, "log")))
        return std::nullopt;
    if (options.standBy) {
        // In the room once it holds every feed; it shows none of them.
        const int64_t deadline = NowNs() + int64_t(StartTimeoutSeconds * 1e9);
        while (NowNs() < deadline && record.Running() && record.LinesMatching("Adding incoming stream") < publishers)
            Wait(0.25);
        const int held = record.LinesMatching("Adding incoming stream");
        Wait(StandBySettleSeconds);
        const auto threadsBefore = ThreadGroups::Look(record.Pid());
        const Measured standBy = Measure(record, options.seconds, xServer, publishers, options.times);
        const auto threadsAfter = ThreadGroups::Look(record.Pid());
        Screenshot(options.logs, "standby", publishers, height);
        std::printf("stand-by %s  %-15s  holds %d of %d feeds, %d tiles  CPU %6.1f %% of one core (its X "
                    "server beside it: %.1f %%); target <= 10 %%: %s\n",
                    qPrintable(CaseName(publishers, height)), "Corvanta record", held, publishers,
                    standBy.rates.streams, standBy.CpuPercent(), standBy.XPercent(),
                    held < publishers ? "not measured (it did not receive every feed)"
                    : standBy.CpuPercent() <= 10 ? "met" : "not met");
        if (options.sound)
            PrintSpeaker(Hear(*options.sound));
        PrintThreads(record.Pid(), threadsBefore, threadsAfter, standBy.elapsed);
        if (browser)
            PrintBrowserStandBy(*browser, publishers, height, standBy);
        std::fflush(stdout);
        if (held >= publishers && standBy.CpuPercent() >= summary.worstStandByPercent.value_or(0)) {
            summary.worstStandByPercent = standBy.CpuPercent();
            summary.worstStandByBrowserPercent.reset();
            if (browser)
                summary.worstStandByBrowserPercent = browser->measured.CpuPercent();
        } else if (held < publishers)
            PrintKept(record, "record");
    }
    if (!options.grid)
        return std::nullopt;
    // The first feed comes back as its member's camera: the grid appears.
    feeds.BringCamera();
    const bool ready = record.WaitForStreams(publishers);
    return MeasureGrid(record, ready, xServer, {"grid", "Corvanta record", "record mode", "record"}, feeds, options,
                       summary.nineAt720MinimumFps);
}

// Presses a button of the member's window until the client says the line that the press leads to;
// a view that is not there yet takes the press as it comes.
bool PressUntil(const MemberClient &member, int x, int y, const QByteArray &line)
{
    for (int attempt = 0; attempt < MemberPressAttempts && member.Running(); ++attempt) {
        RoomMember::Click(x, y);
        const int64_t deadline = NowNs() + int64_t(MemberPressSeconds * 1e9);
        while (NowNs() < deadline && member.Running() && member.LinesMatching(line) == 0)
            Wait(0.1);
        if (member.LinesMatching(line) > 0)
            return true;
    }
    return false;
}

// A member's Grid Room: the client as a user starts it, signed in through its browser, in the room
// with the grid of every feed and its own tile (camera and microphone off).
std::optional<Measured> RunRoomMember(Feeds &feeds, const Cores &cores, const Options &options, Summary &summary)
{
    const int publishers = feeds.count;
    const int height = feeds.height;
    if (QStandardPaths::findExecutable("xdotool").isEmpty() || QStandardPaths::findExecutable("curl").isEmpty()) {
        std::printf("room     %s  skipped: the member's presses and its browser need xdotool and curl (apt-get "
                    "install xdotool curl)\n",
                    qPrintable(CaseName(publishers, height)));
        return std::nullopt;
    }
    // The same feeds as the other windows': one of them a participant's camera.
    feeds.BringCamera();
    const auto window = ClientWindow::Open(cores);
    if (!window)
        return std::nullopt;
    QTemporaryDir folder;
    const auto home = RoomMember::Prepare(folder.path(), window->program, JanusTest::ServerUrl);
    if (!home)
        return std::nullopt;
    const char *who = "Corvanta member";
    const auto giveUp = [&](const MemberClient &member, const char *step) {
        std::printf("room     %s  %-15s  %s\n", qPrintable(CaseName(publishers, height)), who, step);
        QFile log(home->browserLog);
        if (log.open(QIODevice::ReadOnly))
            for (const QByteArray &line : log.readAll().split('\n'))
                if (!line.isEmpty())
                    std::printf("         browser: %s\n", line.left(300).constData());
        PrintKept(member, "member");
        Screenshot(options.logs, "room", publishers, height);
        std::fflush(stdout);
        return std::nullopt;
    };
    MemberClient member;
    if (!StartReceiver(member, window->program,
                       {"--verbose", "--width", QString::number(RoomMember::Width), "--height", QString::number(RoomMember::Height)},
                       cores.receivers, FileIn(options.logs, "room", publishers, height, "log"), &home->environment))
        return std::nullopt;
    if (!PressUntil(member, RoomMember::ContinueX, RoomMember::ContinueY, "Web sign-in started"))
        return giveUp(member, "not measured: the sign-in view took no press of \"Continue\"");
    if (!member.WaitForLine("Signed in as user", StartTimeoutSeconds))
        return giveUp(member, "not measured: the browser's sign-in did not reach the client");
    // The room's link, as the desktop hands it over: a second start gives it to the running client.
    QProcess link;
    link.setProcessEnvironment(home->environment);
    link.setStandardOutputFile(QProcess::nullDevice());
    link.setStandardErrorFile(QProcess::nullDevice());
    link.start(window->program, {RoomMember::RoomLink()});
    if (!link.waitForFinished(30000) || link.exitCode() != 0)
        return giveUp(member, "not measured: the room's link did not reach the client");
    if (!PressUntil(member, RoomMember::EnterRoomX, RoomMember::EnterRoomY, "Connecting to room ID"))
        return giveUp(member, "not measured: the lobby took no press of \"Enter room\"");
    const bool ready = member.WaitForStreams(publishers);
    return MeasureGrid(member, ready, window->xServer, {"room", who, "the member", "member"}, feeds, options,
                       summary.memberNineAt720MinimumFps);
}

// Our CPU per picture shown against the browser's.
std::optional<double> RatioTo(const Measured &theirs, const std::optional<Measured> &ours, const char *whose,
                              int publishers, int height)
{
    if (!ours || ours->CpuPerPictureMs() <= 0 || theirs.CpuPerPictureMs() <= 0)
        return std::nullopt;
    const double ratio = ours->CpuPerPictureMs() / theirs.CpuPerPictureMs();
    std::printf("         %s: %s / browser CPU per picture shown %.2f (target <= 0.8: %s); pictures shown per "
                "second per stream %s %.1f, browser %.1f\n",
                qPrintable(CaseName(publishers, height)), whose, ratio, ratio <= 0.8 ? "met" : "not met", whose,
                ours->rates.mean, theirs.rates.mean);
    return ratio;
}

void KeepWorst(std::optional<double> &worst, const std::optional<double> &ratio)
{
    if (ratio)
        worst = std::max(worst.value_or(0), *ratio);
}

// The browser page receiving the same feeds, beside what record mode and the member measured.
void RunBrowser(Feeds &feeds, const Cores &cores, const Options &options, const std::optional<Measured> &ours,
                const std::optional<Measured> &member, Summary &summary)
{
    const int publishers = feeds.count;
    const int height = feeds.height;
    if (!BrowserInstalled("browser", publishers, height))
        return;
    // The same feeds as the grid's: one of them a participant's camera.
    feeds.BringCamera();
    QTemporaryDir profile;
    BrowserMember browser;
    if (!StartReceiver(browser, FindChromium(), ChromiumArguments(profile.path(), false), cores.receivers,
                       FileIn(options.logs, "browser", publishers, height, "log")))
        return;
    const bool ready = browser.WaitForStreams(publishers);
    Wait(SettleSeconds);
    const Measured theirs = Measure(browser, options.seconds, 0, publishers, options.times);
    PrintPictures("browser", "Chromium", publishers, height, theirs, false);
    if (!ready) {
        std::printf("         the page showed %d of %d streams when it was measured\n", int(browser.Latest().size()),
                    publishers);
        PrintKept(browser, "page");
    }
    KeepWorst(summary.worstRatio, RatioTo(theirs, ours, "ours", publishers, height));
    KeepWorst(summary.worstMemberRatio, RatioTo(theirs, member, "member", publishers, height));
    std::fflush(stdout);
}

} // namespace

void RunCase(int publishers, int height, const Options &options, Summary &summary)
{
    const Cores cores = SplitCores(options.receiverCores);
    if (cores.otherCount < publishers + 1 && cores.receiverList != cores.otherList)
        std::printf("%s: %d publishers and Janus share %d cores (fewer than one core each)\n",
                    qPrintable(CaseName(publishers, height)), publishers, cores.otherCount);
    std::printf("%s: load average %.1f at the start\n", qPrintable(CaseName(publishers, height)), LoadAverage());
    std::fflush(stdout);
    // The server runs on the publishers' cores.
    if (const pid_t janus = ProcessCpu::ChildNamed(getpid(), "janus"))
        Pin(janus, cores.others);
    if (options.times)
        std::memset(static_cast<void *>(options.times), 0, sizeof(JanusRoomBench::PushTimes));
    Feeds feeds{publishers, height, &options, &cores.others};
    // Before any participant's camera, the feeds are capture cards' only: record mode stands by.
    feeds.Start(!options.standBy);
    Wait(3 + publishers / 3.0);
    // The browser's stand-by on the same feeds first, alone on the receivers' cores; printed under ours.
    std::optional<BrowserStandBy> browserStandBy;
    if (options.standBy)
        browserStandBy = RunBrowserStandBy(feeds, cores, options);
    std::optional<Measured> ours;
    if (options.standBy || options.grid)
        ours = RunRecordMode(feeds, cores, options, browserStandBy, summary);
    std::optional<Measured> member;
    if (options.member)
        member = RunRoomMember(feeds, cores, options, summary);
    if (options.browser)
        RunBrowser(feeds, cores, options, ours, member, summary);
}

void PrintTargets(const Summary &summary, const Options &options)
{
    std::printf("\ntargets (the receiver on %d cores; load average %.1f now on %d cores online):\n",
                options.receiverCores, LoadAverage(), int(sysconf(_SC_NPROCESSORS_ONLN)));
    if (summary.nineAt720MinimumFps)
        std::printf("  >= 28 pictures shown per second per 720p stream with 9 streams: %.1f at the slowest stream, %s\n",
                    *summary.nineAt720MinimumFps, *summary.nineAt720MinimumFps >= 28 ? "met" : "not met");
    else
        std::printf("  >= 28 pictures shown per second per 720p stream with 9 streams: not run\n");
    if (summary.worstRatio)
        std::printf("  CPU per picture shown <= 0.8 of the browser's: %.2f in the worst case, %s\n", *summary.worstRatio,
                    *summary.worstRatio <= 0.8 ? "met" : "not met");
    else
        std::printf("  CPU per picture shown <= 0.8 of the browser's: not run\n");
    if (summary.memberNineAt720MinimumFps)
        std::printf("  a member's Grid Room, >= 28 pictures shown per second per 720p stream with 9 streams: %.1f at the "
                    "slowest stream, %s\n",
                    *summary.memberNineAt720MinimumFps, *summary.memberNineAt720MinimumFps >= 28 ? "met" : "not met");
    if (summary.worstMemberRatio)
        std::printf("  a member's Grid Room, CPU per picture shown <= 0.8 of the browser's: %.2f in the worst case, %s\n",
                    *summary.worstMemberRatio, *summary.worstMemberRatio <= 0.8 ? "met" : "not met");
    if (summary.worstStandByPercent)
        std::printf("  stand-by <= 10 %% of one core: %.1f %% in the worst case, %s%s\n", *summary.worstStandByPercent,
                    *summary.worstStandByPercent <= 10 ? "met" : "not met",
                    summary.worstStandByBrowserPercent
                        ? qPrintable(QStringLiteral(" (the browser page's stand-by in that case: %1 %)")
                                         .arg(*summary.worstStandByBrowserPercent, 0, 'f', 1))
                        : "");
    else
        std::printf("  stand-by <= 10 %% of one core: not run\n");
    std::fflush(stdout);
}

} // namespace WindowCases
