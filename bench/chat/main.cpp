// The chat panel with many messages against one with few: how long the chat service's list takes to
// become the model's rows and a laid-out message column, the GUI thread's time for each new message
// until it is on screen, and the frame times and CPU time per frame while the message list scrolls
// down and up at a steady pace. Each size runs in a child process.

#include "CorvantaApp.h"
#include "components/Chat/ChatListModel.h"
#include "components/Chat/ChatSidePanelController.h"
#include "room/RoomAccess.h"
#include "room/StreamRoom.h"

#include <Corvanta/VideoRoom.h>
#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/ChatService.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/ConfigurationKeys.h>
#include <Corvanta/Testing.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <thread>
#include <vector>

namespace {

// CPU time of the calling thread alone, so it gives the GUI thread's figure only when called from
// that thread. Waiting and other threads' work are left out: 2 s and 500,000,000 ns read as 2500
// ms.
double GuiThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// User and system time of all the process's threads together, so a difference of two readings can
// exceed the wall time between them.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The condition is tested before any event is handled and once more after the loop, so it must
// bear repeated calls. At the timeout it returns the condition's last value rather than failing.
bool WaitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

void Settle(double seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The order of the fields matters: ParseResult fills them by position.
struct Result {
    // Rows counted right after the first list is announced, before the 20 extra messages.
    int messages = 0;
    double modelMs = 0;
    // Runs from the same start as modelMs, so it includes it.
    double shownMs = 0;
    // CPU time of the GUI thread, a mean over the new messages; modelMs and shownMs are elapsed
    // time.
    double newMessageMs = 0;
    double fps = 0;
    double meanFrameMs = 0;
    double p95FrameMs = 0;
    double cpuPerFrameMs = 0;
};

// Messages of a few authors over several days, some with links, line breaks and recordings.
std::vector<Corvanta::Backend::ChatMessageEntity> MakeMessages(int count)
{
    std::vector<Corvanta::Backend::ChatMessageEntity> messages;
    // One day back per 500 messages and one more. At 120 s apart, 500 messages span under 17
    // hours, so the times stay in the past: 10000 messages start 21 days ago and span about 14.
    const QDateTime start = QDateTime::currentDateTime().addDays(-count / 500 - 1);
    const char *authors[] = {"user-editor", "u-ada", "u-grace", "u-alan"};
    for (int i = 0; i < count; ++i) {
        Corvanta::Backend::ChatMessageEntity message;
        message.id = "m" + std::to_string(i);
        // The first author has the id of the account RunSide sets, so every fourth message is the
        // viewer's own.
        message.userId = authors[i % 4];
        message.displayName = std::string("Author ") + authors[i % 4];
        // The link is tested first: message 35, divisible by both 5 and 7, gets the link and not
        // the two lines.
        message.content = i % 5 == 0 ? "See https://review.corvanta.example/reel/" + std::to_string(i) + " and the notes"
                        : i % 7 == 0 ? "Two lines\nof text <with> markup & more"
                                     : "Message number " + std::to_string(i) + " about the cut";
        message.createdAt = start.addSecs(i * 120);
        if (i % 11 == 0) {
            message.recordingSessionId = "rec-1";
            message.recordingSessionTime = i;
        }
        messages.push_back(std::move(message));
    }
    return messages;
}

const QByteArray Host = R"(
import QtQuick
import gui
Item {
    width: 420
    height: 1000
    ChatSidePanel {
        objectName: "panel"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.rightMargin: 15
        visible: opened
    }
}
)";

int RunSide(int count, double seconds)
{
    // Declared first and so destroyed last: the folder with the chat database is removed only
    // after the room, the engine and the window are gone.
    QTemporaryDir folder;
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile,
                                               folder.filePath("chat.sqlite").toStdString());
    Corvanta::Testing::LoadDemoDataJson(R"({"latencyMs": 0, "rooms": [{"id": "room-bench", "hash": "bench", "public": true}]})");
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"user-editor", "editor@corvanta.example", "Demo Editor"});
    auto room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    Corvanta::Backend::RoomEntity record;
    record.id = "room-bench";
    record.features = {8, 27};
    Corvanta::Backend::UserAccessEntity user;
    user.permissions = {3, 4, 9};
    room->GetDetails().SetRoomInformation("room-bench", "bench");
    room->GetDetails().SetUserId("user-editor");
    room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(record, user));
    room->CompleteInit();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/corvanta"));
    QQmlComponent component(&engine);
    component.setData(Host, QUrl(QStringLiteral("file:///bench/Host.qml")));
    auto *root = qobject_cast<QQuickItem *>(component.create());
    // The reason goes to stderr, which the parent process forwards. With no RESULT line on stdout,
    // the parent counts the run as failed.
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.resize(420, 1000);
    // This places the item in the window's scene but gives it no QObject owner, hence the delete
    // at the end.
    root->setParentItem(window.contentItem());
    window.show();
    auto *panel = root->findChild<ChatSidePanelController *>(QStringLiteral("panel"));
    panel->SetStreamRoom(room);
    panel->SetOpened(true);
    // The panel's own first load has to end before the measured list is announced, or the two
    // would mix in the figures. After 10 s the run goes on regardless.
    WaitFor([&] { return !panel->GetItemsListModel()->GetChatState()->IsLoading(); }, 10000);
    Settle(1);

    std::vector<qint64> frameTimes;
    QElapsedTimer clock;
    clock.start();
    // With the window as context, the handler runs on the GUI thread even if the signal comes from
    // a render thread, so frameTimes needs no lock.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { frameTimes.push_back(clock.nsecsElapsed()); });

    auto *area = root->findChild<QQuickItem *>(QStringLiteral("messageArea"));
    const auto messages = MakeMessages(count);
    const qint64 loadStart = clock.nsecsElapsed();
    emit room->GetServices().GetChatService()->ChatsUpdated(messages, false, {count}, false);
    Result result;
    // Read as soon as the emit returns: the time covers what the connected handlers do within the
    // call, not work they leave to the event loop.
    result.messages = panel->GetItemsListModel()->rowCount();
    result.modelMs = (clock.nsecsElapsed() - loadStart) / 1e6;
    const size_t framesBefore = frameTimes.size();
    // A frame alone is not enough: the list must also have laid out some height. At least one
    // frame time exists once this holds, which the next line needs.
    WaitFor([&] { return frameTimes.size() > framesBefore && area->property("contentHeight").toDouble() > 0; }, 600000);
    result.shownMs = (frameTimes.back() - loadStart) / 1e6;

    // New messages one at a time, each announced as the service does, with the whole list: the GUI
    // thread's time from the announcement to the frame that shows the message.
    constexpr int newMessages = 20;
    auto grown = messages;
    const auto extra = MakeMessages(count + newMessages);
    double newMessageMs = 0;
    for (int i = 0; i < newMessages; ++i) {
        // Continues the numbering: with 100 messages the first new one is m100, and the announced
        // count becomes 101.
        grown.push_back(extra[size_t(count + i)]);
        const size_t framesSeen = frameTimes.size();
        const double before = GuiThreadCpuMs();
        emit room->GetServices().GetChatService()->ChatsUpdated(grown, false, {count + i + 1}, true);
        // Asks for a frame even if the new message changes nothing in view; otherwise the wait
        // below could run to its full minute.
        window.update();
        WaitFor([&] { return frameTimes.size() > framesSeen; }, 60000);
        newMessageMs += GuiThreadCpuMs() - before;
        // Follow-up work gets 50 ms outside the reading, so that less of it is charged to the next
        // message.
        Settle(0.05);
    }
    result.newMessageMs = newMessageMs / newMessages;

    double direction = 1;
    // On the GUI thread before each frame's sync: the list makes and drops message views as it moves.
    QObject::connect(&window, &QQuickWindow::afterAnimating, area, [&] {
        // A list view's content starts at its origin, which moves as it learns the heights of its rows.
        const double minY = area->property("originY").toDouble();
        // A list shorter than its view gets maxY equal to minY and stays put.
        const double maxY = minY + std::max(0.0, area->property("contentHeight").toDouble() - area->height());
        // The step is 40 pixels a frame, not per second. With a range of 0 to 4000, 3980 gives
        // 4020: the direction turns, the position is clamped to 4000, and the next frame goes to
        // 3960.
        const double y = area->property("contentY").toDouble() + 40 * direction;
        if (y >= maxY || y <= minY)
            direction = -direction;
        area->setProperty("contentY", std::clamp(y, minY, maxY));
        // Each frame requests the next, so frames keep coming even where the position did not
        // change.
        window.update();
    });
    area->setProperty("contentY", area->property("originY"));
    window.update();
    Settle(1);
    // Drops the frames of the one-second warm-up, so the intervals belong to the same span as the
    // CPU and wall readings.
    frameTimes.clear();
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    Settle(seconds);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double cpu = CpuSeconds() - cpuBefore;
    std::vector<double> intervals;
    for (size_t i = 1; i < frameTimes.size(); ++i)
        intervals.push_back((frameTimes[i] - frameTimes[i - 1]) / 1e6);
    // With fewer than two frames the figures stay 0, which avoids dividing by zero and an index of
    // size minus one wrapping round.
    if (!intervals.empty()) {
        result.fps = intervals.size() / elapsed;
        result.meanFrameMs = std::accumulate(intervals.begin(), intervals.end(), 0.0) / intervals.size();
        std::sort(intervals.begin(), intervals.end());
        // Needs the sorted order. Ten intervals give index 9, the longest; a single one gives
        // index 0.
        result.p95FrameMs = intervals[std::min(intervals.size() - 1, size_t(intervals.size() * 0.95))];
        // Sums all threads: 6 s of CPU over 300 intervals is 20 ms a frame, whatever the frame
        // interval.
        result.cpuPerFrameMs = cpu * 1000 / intervals.size();
    }
    // ParseResult reads these by position; the time per new message comes last here, though it is
    // fourth in Result.
    std::printf("RESULT %d %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", result.messages, result.modelMs, result.shownMs,
                result.fps, result.meanFrameMs, result.p95FrameMs, result.cpuPerFrameMs, result.newMessageMs);
    std::fflush(stdout);
    delete root;
    return 0;
}

bool ParseResult(const QByteArray &output, Result &result)
{
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The tag and eight figures make nine fields; other lines on stdout are passed over.
        if (fields.size() < 9 || fields[0] != "RESULT")
            continue;
        // Field 8 moves up to fourth place to match the order of Result.
        result = {fields[1].toInt(),    fields[2].toDouble(), fields[3].toDouble(), fields[8].toDouble(),
                  fields[4].toDouble(), fields[5].toDouble(), fields[6].toDouble(), fields[7].toDouble()};
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt otherwise holds back update requests for a few milliseconds, which would count in the
    // frame times. It is set before any window can read it.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    CorvantaApp::SelectGraphicsApi();
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("The chat panel with many messages against one with few");
    parser.addHelpOption();
    QCommandLineOption messagesOption("messages", "Run one chat of this many messages in this process.", "count");
    QCommandLineOption manyOption("many", "Messages of the long chat (default 10000).", "count", "10000");
    QCommandLineOption fewOption("few", "Messages of the short chat (default 100).", "count", "100");
    QCommandLineOption secondsOption("seconds", "Seconds of scrolling measured (default 5).", "seconds", "5");
    parser.addOptions({messagesOption, manyOption, fewOption, secondsOption});
    parser.process(app);
    const double seconds = parser.value(secondsOption).toDouble();
    // The parent starts this same program with --messages, so a child measures one size and never
    // reaches the loop below.
    if (parser.isSet(messagesOption))
        return RunSide(parser.value(messagesOption).toInt(), seconds);

    const int sizes[] = {parser.value(fewOption).toInt(), parser.value(manyOption).toInt()};
    Result results[2];
    for (int i = 0; i < 2; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--messages", QString::number(sizes[i]), "--seconds", parser.value(secondsOption)});
        // The RESULT line decides, not the exit code. A child that fails to start or takes over 30
        // minutes also ends the comparison.
        if (!child.waitForFinished(1800000) || !ParseResult(child.readAllStandardOutput(), results[i])) {
            std::fprintf(stderr, "The chat of %d messages did not report\n", sizes[i]);
            return 1;
        }
    }

    std::printf("%u hardware threads; LP_NUM_THREADS=%s; panel 365x1000; %.0f s of scrolling measured\n\n",
                std::thread::hardware_concurrency(),
                qgetenv("LP_NUM_THREADS").isEmpty() ? "(default)" : qgetenv("LP_NUM_THREADS").constData(), seconds);
    std::printf("%-30s %12s %12s %8s\n", "", "few", "many", "ratio");
    // The ratio is many over few: above 1 is slower for times, but below 1 is slower for frames
    // per second. A zero for few prints 0.
    const auto row = [](const char *name, double few, double many) {
        std::printf("%-30s %12.2f %12.2f %8.2f\n", name, few, many, few > 0 ? many / few : 0);
    };
    row("messages in the model", results[0].messages, results[1].messages);
    row("list into the model ms", results[0].modelMs, results[1].modelMs);
    row("list to shown frame ms", results[0].shownMs, results[1].shownMs);
    row("GUI ms per new message", results[0].newMessageMs, results[1].newMessageMs);
    row("frames per second scrolling", results[0].fps, results[1].fps);
    row("frame interval mean ms", results[0].meanFrameMs, results[1].meanFrameMs);
    row("frame interval p95 ms", results[0].p95FrameMs, results[1].p95FrameMs);
    row("CPU per frame ms", results[0].cpuPerFrameMs, results[1].cpuPerFrameMs);
    return 0;
}
