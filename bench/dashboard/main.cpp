// The dashboard with many rooms against one with few, on the client's own main window: how long the
// dashboard takes from loading to a frame that shows the whole grid, and the frame times and CPU
// time per frame while the grid scrolls down and up at a steady pace. A third size has rooms enough
// to fill the window, as the many rooms do, so that the many rooms are also set against a grid that
// draws as many cards. Each size runs in a child process of its own, so none starts with another's
// warm caches.

#include "CorvantaApp.h"
#include "components/DashboardView/DashboardViewController.h"
#include "services/DashboardState.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/DashboardEntities.h>
#include <Corvanta/Render/VulkanContext.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string Email = "editor@corvanta.example";

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Pages the process has touched for the first time so far: memory freed and taken anew (a texture made
// again, say) is faulted in and zeroed by the kernel on whichever thread first writes it.
long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Which graphics drivers the process has loaded: a profile that shows Mesa's software rasteriser cannot
// tell lavapipe (built on the same rasteriser) from its OpenGL driver by symbol names. What each scene
// draws with, QSG_INFO=1 shows ("Created OpenGL context" against "Using existing native Vulkan
// physical device").
void PrintGraphics()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QStringList loaded;
    if (maps.open(QIODevice::ReadOnly))
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const QString path = QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
            const QString name = path.section(u'/', -1);
            if ((name.contains(QStringLiteral("_dri")) || name.startsWith(QStringLiteral("libGL"))
                 || name.startsWith(QStringLiteral("libEGL")) || name.startsWith(QStringLiteral("libvulkan_")))
                && !loaded.contains(name))
                loaded << name;
        }
    std::fprintf(stderr, "graphics: drivers loaded: %s\n", qPrintable(loaded.join(QStringLiteral(", "))));
}

// CPU seconds one thread of the process has spent so far.
double TaskCpuSeconds(const QString &task)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(task));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the parenthesised name: utime and stime are the 12th and 13th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK)) : 0;
}

// CPU seconds of the process's threads so far, summed by thread name without its digits (the
// software rasteriser's threads are numbered).
std::map<QString, double> CpuByThreadName()
{
    std::map<QString, double> seconds;
    for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        QString name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        name.remove(QRegularExpression(QStringLiteral("[0-9]+")));
        seconds[name] += TaskCpuSeconds(task);
    }
    return seconds;
}

// CPU seconds of the software rasteriser's threads in a reading of CpuByThreadName.
double RasteriserSeconds(const std::map<QString, double> &byName)
{
    double seconds = 0;
    for (const auto &[name, spent] : byName)
        seconds += name.startsWith(QStringLiteral("llvmpipe")) ? spent : 0;
    return seconds;
}

// CPU seconds of the GUI thread, the one that builds and records the scene's frames.
double GuiThreadSeconds()
{
    return TaskCpuSeconds(QString::number(getpid()));
}

void PrintThreadCpu(const std::map<QString, double> &before, const std::map<QString, double> &after, double wall)
{
    std::vector<std::pair<double, QString>> spent;
    for (const auto &[name, seconds] : after) {
        const auto found = before.find(name);
        spent.emplace_back(seconds - (found == before.end() ? 0 : found->second), name);
    }
    std::sort(spent.rbegin(), spent.rend());
    QStringList shown;
    for (size_t i = 0; i < spent.size() && i < 6; ++i)
        shown << QStringLiteral("%1 %2 %").arg(spent[i].second).arg(spent[i].first / wall * 100, 0, 'f', 0);
    std::fprintf(stderr, "graphics: CPU while scrolling by thread (share of one core): %s\n",
                 qPrintable(shown.join(QStringLiteral(", "))));
}

// The room cards the grid holds: the cards of its rows, those on screen, those near it and those kept for
// reuse.
QList<QQuickItem *> Cards(QQuickItem *grid)
{
    QList<QQuickItem *> cards;
    for (QQuickItem *row : grid->property("contentItem").value<QQuickItem *>()->childItems())
        for (QQuickItem *card : row->childItems())
            if (card->property("holdsRoom").isValid())
                cards << card;
    return cards;
}

struct Result {
    int rooms = 0;
    double loadMs = 0;
    double fps = 0;
    double meanFrameMs = 0;
    double p95FrameMs = 0;
    double cpuPerFrameMs = 0;
    double rasteriserCpuPerFrameMs = 0;
    double guiCpuPerFrameMs = 0;
    double pageFaultsPerFrame = 0;
    // Cards the grid shows at least in part, on the mean over the warm-up's frames (not the measured
    // ones, which count nothing).
    double cardsShown = 0;
    // Cards the grid built a second over the warm-up: scrolled in, not reused.
    double cardsMadePerSecond = 0;
};

// Each size must scroll at this share of the few rooms' frame rate and show its grid within this time.
constexpr double FpsRatioTarget = 0.9;
constexpr double LoadTargetMs = 1000;

bool WaitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

// The demo editor's dashboard filled up to `rooms` rooms.
bool PrepareAccount(int rooms)
{
    if (!Corvanta::Testing::LoadDemoData(CORVANTA_SOURCE_DIR "/core/demo/demo.json"))
        return false;
    Corvanta::Testing::SetLatencyMs(0);
    auto accounts = Corvanta::Backend::AccountService::Instance();
    accounts->StartPasswordless(Email).waitForFinished();
    accounts->LogInPasswordless(Email, Corvanta::Testing::LastMailedCode(Email)).waitForFinished();
    const int existing = int(Corvanta::Backend::BackendAPIService::Instance()->GetDashboardRooms().result().size());
    for (int i = existing; i < rooms; ++i) {
        const std::string id = "bench-room-" + std::to_string(i);
        Corvanta::Testing::AddDashboardRoom(Email, R"({"id": ")" + id + R"(", "hash": ")" + id + R"(-hash", "name": "Bench room )"
                                                       + std::to_string(i) + R"(", "owner": "Ada Lovelace"})");
        if (i % 3 == 0)
            Corvanta::Testing::SetRoomParticipantCount(id, i % 7);
    }
    return true;
}

// Saves the window as `path`.png with the grid scrolled to a fixed place between rows and the pointer
// beside the grid, then as `path`-hover.png with the pointer over a card once its glow has grown, so that
// two builds' cards can be compared pixel by pixel, and as `path`-top-hover.png with the grid at its top
// and a card of the first row hovered. Nothing is measured.
int GrabCards(MainWindow &window, QQuickItem *grid, const std::vector<qint64> &frameTimes, const QString &path)
{
    // The animations end and at least one frame is drawn.
    const auto settle = [&](double seconds) {
        QElapsedTimer timer;
        timer.start();
        const size_t before = frameTimes.size();
        while (timer.elapsed() < seconds * 1000 || (frameTimes.size() == before && timer.elapsed() < 10000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    const QPointF besideGrid = grid->mapToGlobal(QPointF(grid->property("leftMargin").toDouble() / 2, grid->height() / 2));
    QCursor::setPos(besideGrid.toPoint());
    grid->setProperty("contentY", grid->property("originY").toDouble() - grid->property("topMargin").toDouble() + 437);
    settle(1);
    const auto save = [&](const QString &file) {
        const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
        if (!shot.save(file)) {
            std::fprintf(stderr, "Could not save %s\n", qPrintable(file));
            return false;
        }
        return true;
    };
    if (!save(path + QStringLiteral(".png")))
        return 1;
    // The second card of the first row that shows whole.
    QQuickItem *card = nullptr;
    const auto place = [grid](QQuickItem *tile) { return tile->mapToItem(grid, QPointF(0, 0)); };
    const auto before = [&](QQuickItem *a, QQuickItem *b) {
        return std::pair(place(a).y(), place(a).x()) < std::pair(place(b).y(), place(b).x());
    };
    for (QQuickItem *tile : Cards(grid))
        if (tile->isVisible() && tile->property("roomInfo").isValid() && place(tile).y() >= 0
            && place(tile).x() > tile->width() && (!card || before(tile, card)))
            card = tile;
    if (!card) {
        std::fprintf(stderr, "No card shows whole\n");
        return 1;
    }
    QCursor::setPos(card->mapToGlobal(QPointF(card->width() / 2, card->height() / 2)).toPoint());
    settle(1);
    if (!save(path + QStringLiteral("-hover.png")))
        return 1;
    // The grid at its top with the second card of the first row hovered, whose glow reaches above the row.
    QCursor::setPos(besideGrid.toPoint());
    grid->setProperty("contentY", grid->property("originY").toDouble() - grid->property("topMargin").toDouble());
    settle(1);
    card = nullptr;
    for (QQuickItem *tile : Cards(grid))
        if (tile->isVisible() && tile->property("roomInfo").isValid() && place(tile).x() > tile->width()
            && (!card || before(tile, card)))
            card = tile;
    if (!card)
        return 1;
    QCursor::setPos(card->mapToGlobal(QPointF(card->width() / 2, card->height() / 2)).toPoint());
    settle(1);
    return save(path + QStringLiteral("-top-hover.png")) ? 0 : 1;
}

// With `frames` above 0 the scroll runs a fixed number of frames, warm-up included, instead of a time.
int RunSide(int rooms, double seconds, int frames, const QString &grabPath)
{
    if (!PrepareAccount(rooms)) {
        std::fprintf(stderr, "The demo data did not load\n");
        return 1;
    }
    auto window = MainWindow::Create(Corvanta::VideoRoom::Instance());
    window->resize(1920, 1080);
    window->show();
    if (!WaitFor([&] { return window->IsQmlReady(); }, 60000)) {
        std::fprintf(stderr, "The main window's scene did not get ready\n");
        return 1;
    }

    std::vector<qint64> frameTimes;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(window.get(), &VulkanWindow::WillRender, window.get(), [&] { frameTimes.push_back(clock.nsecsElapsed()); });

    // From the request to the first frame after the grid has all its rows and its first tiles.
    const qint64 loadStart = clock.nsecsElapsed();
    window->LoadDashboard();
    DashboardViewController *view = nullptr;
    QQuickItem *grid = nullptr;
    const bool shown = WaitFor(
        [&] {
            view = nullptr;
            if (const auto root = window->GetRootItem().lock())
                for (QQuickItem *child : root->childItems())
                    if (auto *found = qobject_cast<DashboardViewController *>(child))
                        view = found;
            grid = view ? view->findChild<QQuickItem *>(QStringLiteral("dashboardRoomsGrid")) : nullptr;
            return view && grid && view->GetViewState() == DashboardViewController::Dashboard
                   && view->GetDashboardState()->GetDashboardRooms().size() >= rooms
                   && grid->property("count").toInt() * grid->property("columns").toInt() >= rooms
                   && !Cards(grid).isEmpty();
        },
        120000);
    if (!shown) {
        std::fprintf(stderr, "The dashboard did not show %d rooms\n", rooms);
        return 1;
    }
    // Counted frames under callgrind come fifty times slower, the dashboard's poll of the service (every 10 s)
    // does not: it would land in every few frames and be counted as theirs, with a thousand rooms a fetch of
    // about 100 M instructions. A count of frames leaves the poll out.
    if (frames > 0)
        if (auto *poll = view->GetDashboardState()->findChild<QTimer *>(QStringLiteral("refreshTimer")))
            poll->stop();
    const size_t framesBeforeShown = frameTimes.size();
    WaitFor([&] { return frameTimes.size() > framesBeforeShown; }, 10000);
    PrintGraphics();
    Result result;
    result.rooms = int(view->GetDashboardState()->GetDashboardRooms().size());
    result.loadMs = (frameTimes.back() - loadStart) / 1e6;
    if (!grabPath.isEmpty())
        return GrabCards(*window, grid, frameTimes, grabPath);

    // One scroll step per frame, down to the end and back up.
    QQuickItem *flickable = grid;
    double direction = 1;
    const auto step = [&] {
        // The grid's content starts above its origin by its top margin and ends below by its bottom one.
        const auto number = [&](const char *name) { return flickable->property(name).toDouble(); };
        const double minY = number("originY") - number("topMargin");
        // A grid that fits the window moves as far as a row or two past its end, so that both sizes draw
        // a moving grid.
        const double maxY = std::max(
            minY + 400, number("originY") + number("contentHeight") + number("bottomMargin") - flickable->height());
        const double y = number("contentY") + 40 * direction;
        if (y >= maxY || y <= minY)
            direction = -direction;
        flickable->setProperty("contentY", std::clamp(y, minY, maxY));
    };
    QObject::connect(window.get(), &VulkanWindow::WillRender, flickable, step);
    // A still window draws nothing: the first step asks for the first frame, each frame for the next.
    step();
    // Sleeps in the event loop between frames: a loop of processEvents() returns at once when nothing is
    // pending and would spin on the cores the rasteriser draws with.
    const auto settle = [&](double duration) {
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(qint64(duration * 1000)), &loop, &QEventLoop::quit);
        loop.exec();
    };
    // Or for a number of frames.
    const auto draw = [&](size_t count) {
        QEventLoop loop;
        const size_t until = frameTimes.size() + count;
        QObject::connect(window.get(), &VulkanWindow::WillRender, &loop, [&] {
            if (frameTimes.size() >= until)
                loop.quit();
        });
        loop.exec();
    };
    constexpr size_t WarmUpFrames = 60;
    // The sizes draw as many cards as they show: the few rooms leave part of the window empty.
    double cardsCounted = 0;
    int framesCounted = 0;
    // The cards seen so far that still exist, and how many of them came after the first frame counted.
    QObject seenCards;
    std::set<QQuickItem *> seen;
    int cardsMade = 0;
    const auto countCards = QObject::connect(window.get(), &VulkanWindow::WillRender, flickable, [&] {
        const QRectF shown(0, 0, flickable->width(), flickable->height());
        const QList<QQuickItem *> cards = Cards(flickable);
        for (QQuickItem *tile : cards) {
            cardsCounted += tile->isVisible() && tile->property("roomInfo").isValid()
                            && tile->mapRectToItem(flickable, tile->boundingRect()).intersects(shown);
            if (seen.insert(tile).second) {
                cardsMade += framesCounted > 0;
                QObject::connect(tile, &QObject::destroyed, &seenCards, [&seen, tile] { seen.erase(tile); });
            }
        }
        ++framesCounted;
    });
    QElapsedTimer warmUp;
    warmUp.start();
    if (frames > 0)
        draw(WarmUpFrames);
    else
        settle(1);
    QObject::disconnect(countCards);
    result.cardsShown = framesCounted > 0 ? cardsCounted / framesCounted : 0;
    result.cardsMadePerSecond = cardsMade / (warmUp.nsecsElapsed() / 1e9);
    frameTimes.clear();
    const auto threadsBefore = CpuByThreadName();
    const double guiBefore = GuiThreadSeconds();
    const double cpuBefore = CpuSeconds();
    const long faultsBefore = PageFaults();
    QElapsedTimer wall;
    wall.start();
    // Under callgrind the counted frames are a dump of their own: the start-up and the warm-up (shaders
    // compiled on first use among them) are not theirs. A dump taken on a frame's start may hold part of
    // the frame before or leave part of the last one out; the difference of two counts does neither.
    if (frames > 0) {
        CALLGRIND_ZERO_STATS;
        draw(size_t(frames));
        CALLGRIND_DUMP_STATS_AT("counted frames");
    } else {
        settle(seconds);
    }
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double cpu = CpuSeconds() - cpuBefore;
    const long faults = PageFaults() - faultsBefore;
    const double gui = GuiThreadSeconds() - guiBefore;
    const auto threadsAfter = CpuByThreadName();
    const double rasteriser = RasteriserSeconds(threadsAfter) - RasteriserSeconds(threadsBefore);
    PrintThreadCpu(threadsBefore, threadsAfter, elapsed);

    std::vector<double> intervals;
    for (size_t i = 1; i < frameTimes.size(); ++i)
        intervals.push_back((frameTimes[i] - frameTimes[i - 1]) / 1e6);
    if (!intervals.empty()) {
        result.fps = intervals.size() / elapsed;
        result.meanFrameMs = std::accumulate(intervals.begin(), intervals.end(), 0.0) / intervals.size();
        std::sort(intervals.begin(), intervals.end());
        result.p95FrameMs = intervals[std::min(intervals.size() - 1, size_t(intervals.size() * 0.95))];
        result.cpuPerFrameMs = cpu * 1000 / intervals.size();
        result.rasteriserCpuPerFrameMs = rasteriser * 1000 / intervals.size();
        result.guiCpuPerFrameMs = gui * 1000 / intervals.size();
        result.pageFaultsPerFrame = double(faults) / intervals.size();
    }
    std::printf("RESULT %d %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", result.rooms, result.loadMs, result.fps,
                result.meanFrameMs, result.p95FrameMs, result.cpuPerFrameMs, result.rasteriserCpuPerFrameMs,
                result.guiCpuPerFrameMs, result.pageFaultsPerFrame, result.cardsShown, result.cardsMadePerSecond);
    std::fflush(stdout);
    window->close();
    window.reset();
    Corvanta::Render::VulkanContext::DestroyAllContexts();
    return 0;
}

bool ParseResult(const QByteArray &output, Result &result)
{
    for (const QByteArray &line : output.split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 12)
            return false;
        result = {fields[1].toInt(),    fields[2].toDouble(), fields[3].toDouble(), fields[4].toDouble(),
                  fields[5].toDouble(), fields[6].toDouble(), fields[7].toDouble(), fields[8].toDouble(),
                  fields[9].toDouble(), fields[10].toDouble(), fields[11].toDouble()};
        return true;
    }
    return false;
}

// Above a 1920×1080 frame's few MiB and glibc's own ceiling of 32 MiB for its dynamic threshold. The
// software driver allocates and frees frame-sized blocks every frame: under glibc's dynamic thresholds,
// whether they come from fresh, zeroed pages or from memory kept from the last frame depends on the order of
// the first allocations, so one size could cost about once or twice as much a frame from one run to the
// next. Every size runs with the same fixed thresholds, which keep the memory.
constexpr int FixedMallocThreshold = 64 * 1024 * 1024;

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    CorvantaApp::SelectGraphicsApi();
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("The dashboard with many rooms against one with few");
    parser.addHelpOption();
    QCommandLineOption roomsOption("rooms", "Run one dashboard of this many rooms in this process.", "count");
    QCommandLineOption manyOption("many", "Rooms of the large dashboard (default 1000).", "count", "1000");
    QCommandLineOption fewOption("few", "Rooms of the small dashboard (default 10).", "count", "10");
    QCommandLineOption fullOption("full", "Rooms of a dashboard that fills the window as the large one does, so that "
                                          "both draw as many cards (default 40).", "count", "40");
    QCommandLineOption secondsOption("seconds", "Seconds of scrolling measured (default 5).", "seconds", "5");
    QCommandLineOption grabOption("grab", "With --rooms: measure nothing, save the window with the cards as <file>.png and "
                                          "with one card hovered as <file>-hover.png, and at the grid's top with a card of the first row hovered "
                                          "as <file>-top-hover.png.", "file");
    QCommandLineOption framesOption(
        "frames", "With --rooms: scroll this many frames after a warm-up of 60 instead of timing seconds (for "
                  "instruction counts: under callgrind these frames are dumped apart from the rest, and the difference of "
                  "two such dumps is what the extra frames cost).",
        "count", "0");
    QCommandLineOption roundsOption("rounds", "Run the sizes in turn this many times and show each size's run of "
                                              "median frame rate (default 1).", "count", "1");
    parser.addOptions({roomsOption, manyOption, fewOption, fullOption, secondsOption, grabOption, framesOption,
                       roundsOption});
    parser.process(app);
    const double seconds = parser.value(secondsOption).toDouble();
    if (parser.isSet(roomsOption))
        return RunSide(parser.value(roomsOption).toInt(), seconds, parser.value(framesOption).toInt(),
                       parser.value(grabOption));

    // The few rooms leave the window part empty; the full grid draws as many cards as the many rooms do, so
    // what the many rooms cost beyond it is theirs (delegates, bindings, the model), not the cards' pixels.
    const int sizes[] = {parser.value(fewOption).toInt(), parser.value(manyOption).toInt(), parser.value(fullOption).toInt()};
    // The sizes take turns, so that a change in the machine's load falls on all of them; each size's run of
    // median frame rate is the one shown.
    const int rounds = std::max(1, parser.value(roundsOption).toInt());
    std::vector<Result> runs[3];
    for (int round = 0; round < rounds; ++round)
        for (int i = 0; i < 3; ++i) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("MALLOC_MMAP_THRESHOLD_", QString::number(FixedMallocThreshold));
            environment.insert("MALLOC_TRIM_THRESHOLD_", QString::number(4 * FixedMallocThreshold));
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {"--rooms", QString::number(sizes[i]), "--seconds", parser.value(secondsOption)});
            Result result;
            if (!child.waitForFinished(600000) || !ParseResult(child.readAllStandardOutput(), result)) {
                std::fprintf(stderr, "The dashboard of %d rooms did not report\n", sizes[i]);
                return 1;
            }
            runs[i].push_back(result);
        }
    Result results[3];
    for (int i = 0; i < 3; ++i) {
        std::sort(runs[i].begin(), runs[i].end(), [](const Result &a, const Result &b) { return a.fps < b.fps; });
        results[i] = runs[i][runs[i].size() / 2];
    }
    if (rounds > 1) {
        std::printf("frames per second of each round, few / many / full window:");
        for (int i = 0; i < 3; ++i) {
            std::printf(i ? " /" : "");
            for (const Result &run : runs[i])
                std::printf(" %.2f", run.fps);
        }
        std::printf("\n");
    }

    std::printf("%u hardware threads; LP_NUM_THREADS=%s; window 1920x1080; %.0f s of scrolling measured; glibc malloc "
                "thresholds fixed, the same for every size\n\n",
                std::thread::hardware_concurrency(),
                qgetenv("LP_NUM_THREADS").isEmpty() ? "(default)" : qgetenv("LP_NUM_THREADS").constData(), seconds);
    std::printf("%-30s %12s %12s %8s %12s %8s\n", "", "few rooms", "many rooms", "ratio", "full window", "ratio");
    const auto row = [&results](const char *name, double Result::*field) {
        const double few = results[0].*field, many = results[1].*field, full = results[2].*field;
        std::printf("%-30s %12.2f %12.2f %8.2f %12.2f %8.2f\n", name, few, many, few > 0 ? many / few : 0, full,
                    full > 0 ? many / full : 0);
    };
    const auto rooms = [](const Result &result) { return double(result.rooms); };
    std::printf("%-30s %12.0f %12.0f %8.2f %12.0f %8.2f\n", "rooms on the dashboard", rooms(results[0]),
                rooms(results[1]), rooms(results[1]) / std::max(rooms(results[0]), 1.0), rooms(results[2]),
                rooms(results[1]) / std::max(rooms(results[2]), 1.0));
    row("cards shown per frame", &Result::cardsShown);
    row("cards built per second", &Result::cardsMadePerSecond);
    row("load to shown grid ms", &Result::loadMs);
    row("frames per second scrolling", &Result::fps);
    row("frame interval mean ms", &Result::meanFrameMs);
    row("frame interval p95 ms", &Result::p95FrameMs);
    row("CPU per frame ms", &Result::cpuPerFrameMs);
    row("  rasteriser threads ms", &Result::rasteriserCpuPerFrameMs);
    row("  GUI thread ms", &Result::guiCpuPerFrameMs);
    row("pages first touched per frame", &Result::pageFaultsPerFrame);

    const double fpsRatio = results[0].fps > 0 ? results[1].fps / results[0].fps : 0;
    const double fullRatio = results[2].fps > 0 ? results[1].fps / results[2].fps : 0;
    const double slowestLoadMs = std::max({results[0].loadMs, results[1].loadMs, results[2].loadMs});
    std::printf("\nframes per second ratio %.2f, target >= %.1f: %s\n", fpsRatio, FpsRatioTarget,
                fpsRatio >= FpsRatioTarget ? "met" : "MISSED");
    std::printf("frames per second against the full window (as many cards drawn) %.2f, target >= %.1f: %s\n",
                fullRatio, FpsRatioTarget, fullRatio >= FpsRatioTarget ? "met" : "MISSED");
    std::printf("load to shown grid %.0f ms, target <= %.0f ms: %s\n", slowestLoadMs, LoadTargetMs,
                slowestLoadMs <= LoadTargetMs ? "met" : "MISSED");
    if (fpsRatio < FpsRatioTarget && results[1].fps > 0) {
        // The many rooms' frame may take this much longer than the few rooms' one; the rest is over.
        const double overMs = 1000 / results[1].fps - 1000 / (FpsRatioTarget * results[0].fps);
        std::printf("the many rooms' frame is %.2f ms over the target; per frame the rasteriser threads spend %.2f ms "
                    "of CPU more than with few rooms, the GUI thread %.2f ms\n",
                    overMs, results[1].rasteriserCpuPerFrameMs - results[0].rasteriserCpuPerFrameMs,
                    results[1].guiCpuPerFrameMs - results[0].guiCpuPerFrameMs);
        // What the full window's grid already spends more than the few rooms' is the cards' pixels.
        std::printf("of that, the full window's %d rooms already spend %.2f ms (rasteriser) and %.2f ms (GUI thread) "
                    "more than the few rooms: the cards drawn, whatever the number of rooms\n",
                    results[2].rooms, results[2].rasteriserCpuPerFrameMs - results[0].rasteriserCpuPerFrameMs,
                    results[2].guiCpuPerFrameMs - results[0].guiCpuPerFrameMs);
        // Per card drawn beyond the few rooms' ones: what a card costs to draw, as the rasteriser spends it.
        const double moreCards = results[1].cardsShown - results[0].cardsShown;
        if (moreCards > 0.5)
            std::printf("the many rooms show %.1f cards a frame more than the few rooms: %.2f ms of rasteriser CPU "
                        "for each\n",
                        moreCards, (results[1].rasteriserCpuPerFrameMs - results[0].rasteriserCpuPerFrameMs) / moreCards);
    }
    return 0;
}
