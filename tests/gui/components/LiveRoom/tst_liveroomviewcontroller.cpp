/*
 * Enters rooms of different modes in one shared main window and checks what the live room's view
 * does with streams, panels, bars and notices. A test makes a LiveRoomViewFixture, adds streams,
 * calls Enter() and then finds the controllers by object name. Work that goes through the event
 * loop, such as making tiles, fading and detaching windows, is awaited with the QTRY macros, while
 * plain comparisons pin down what must hold as soon as a call returns. The fixture's destructor
 * leaves the room, so the next test or data row starts with the same window and a new room.
 */
#include "LiveRoomViewFixture.h"
#include "LogCapture.h"

#include "components/ActiveSpeakerWrapper/ActiveSpeakerWrapperController.h"
#include "components/Chat/ChatSidePanelController.h"
#include "components/DrawingsCanvas/DrawingsCanvasController.h"
#include "components/HoverHandler/HoverHandlerController.h"
#include "components/MainViewerLayout/MainViewerLayoutController.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/Stream/StreamController.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "components/ToolBar/ToolBarController.h"
#include "components/TopMenu/TopMenuController.h"
#include "modules/Renderer/VulkanWindow/FrameTimer.h"
#include "services/Toast.h"
#include "windows/ThumbnailsWindow/ThumbnailsWindow.h"

#include <Corvanta/Backend/ChatService.h>
#include <Corvanta/DisplayPowerManager.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/VideoRoom.h>

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <thread>

using namespace ShownMainWindow;

class TestLiveRoomViewController : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void loadsTheViewOfTheRoomMode_data();
    void loadsTheViewOfTheRoomMode();
    void fadeInShowsTheViewAndReleasesMedia();
    void emptyRoomAsksToStandBy();
    void standByDrawsNothingWhileSoundPlays();
    void pointerMovesReachEveryHoverHandler();
    void mirrorsThePrimaryStream();
    void initialsStandInForVideoThatIsOff_data();
    void initialsStandInForVideoThatIsOff();
    void recordingNotices_data();
    void recordingNotices();
    void unreadChatCount();
    void localStreamGoesToTheBars();
    void recordingLayouts_data();
    void recordingLayouts();
    void sidePanelsShareTheirEdge();
    void foldedBarsLeaveAMargin();
    void dockedPanelActionsMoveTheStrip();
    void fullScreenStreamTakesTheRoom_data();
    void fullScreenStreamTakesTheRoom();

private:
    // Outlives the single rooms; what belongs to it, such as the current toast, can carry over
    // from one test to the next.
    std::shared_ptr<MainWindow> window;
};

void TestLiveRoomViewController::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    window = MakeReady();
    QVERIFY(window);
}

void TestLiveRoomViewController::cleanupTestCase()
{
    window.reset();
}

void TestLiveRoomViewController::loadsTheViewOfTheRoomMode_data()
{
    QTest::addColumn<RoomMode>("mode");
    QTest::addColumn<bool>("hasPanels");
    QTest::newRow("conference") << RoomMode::Conference << true;
    QTest::newRow("stream only") << RoomMode::StreamOnly << false;
    QTest::newRow("view only") << RoomMode::ViewOnly << true;
    QTest::newRow("recording") << RoomMode::Recording << true;
}

// Every document loads without a single warning, finds every child it needs and keeps the display
// awake exactly as long as it exists.
void TestLiveRoomViewController::loadsTheViewOfTheRoomMode()
{
    QFETCH(RoomMode, mode);
    QFETCH(bool, hasPanels);
    const auto power = Corvanta::DisplayPowerManager::Instance();
    // The checks compare with this number rather than with zero, since other parts of the program
    // may hold requests of their own.
    const int awakeBefore = power->GetKeepAwakeRequests();
    {
        // The inner block ends the fixture before the last comparison, so that its view is gone
        // when the requests are counted again.
        LiveRoomViewFixture fixture(*window, mode);
        fixture.AddRemoteCamera("peer-a");
        QPointer<LiveRoomViewController> view = fixture.Enter();
        QVERIFY(view);
        QVERIFY(view->IsInitialized());
        QCOMPARE(power->GetKeepAwakeRequests(), awakeBefore + 1);
        QCOMPARE(fixture.Child<QQuickItem>("participantListController") != nullptr, hasPanels);
        QCOMPARE(fixture.Child<QQuickItem>("chatSidePanelController") != nullptr, hasPanels);
        QTRY_VERIFY(view->isVisible());
        // Tiles are made after entry through the event loop; the strip returns null until this one
        // exists.
        QTRY_VERIFY(fixture.Child<ThumbnailsController>("thumbnailsController")->GetStreamController(
            LiveRoomViewFixture::CameraId("peer-a")));
        // Leaves time for late bindings and animations to warn before the list is read.
        QTest::qWait(200);
        QVERIFY2(fixture.Warnings().isEmpty(), qPrintable(fixture.Warnings().join('\n')));
    }
    QCOMPARE(power->GetKeepAwakeRequests(), awakeBefore);
}

void TestLiveRoomViewController::fadeInShowsTheViewAndReleasesMedia()
{
    LiveRoomViewFixture fixture(*window);
    // Both are switched off first, so that finding them on later shows that the fade-in released
    // them.
    fixture.room->SetRoomAudioDisabled(true);
    fixture.room->SetRoomVideoDisabled(true);
    LiveRoomViewController *view = fixture.Enter();
    QVERIFY(view);
    // Entering creates the view but does not show it yet; the event loop has to run for that.
    QVERIFY(!view->isVisible());
    QTRY_VERIFY(view->isVisible());
    // Read without waiting: sound and picture are released by the time the view is visible.
    QVERIFY(!fixture.room->GetCoreDelegate()->IsRoomAudioDisabled());
    QVERIFY(!fixture.room->GetCoreDelegate()->IsRoomVideoDisabled());
    auto *curtain = view->findChild<QQuickItem *>("enterTransition");
    QVERIFY(curtain);
    // The fade goes on after the view has become visible, so its end is waited for.
    QTRY_COMPARE(curtain->opacity(), 0.0);
}

void TestLiveRoomViewController::emptyRoomAsksToStandBy()
{
    LiveRoomViewFixture fixture(*window);
    // A member who publishes nothing is in the room but is no contributor, so the waiting message
    // stays.
    fixture.AddRemoteCamera("viewer", false);
    QVERIFY(fixture.Enter());
    auto *message = fixture.Child<QQuickItem>("viewOnlyWaitingMessage");
    auto *viewer = fixture.Child<QQuickItem>("mainViewerLayoutController");
    QVERIFY(message && viewer);
    QCOMPARE(message->property("text").toString(),
             QStringLiteral("There are no active contributors in the room. Please stand by."));
    QTRY_VERIFY(message->isVisible());
    QVERIFY(!viewer->isVisible());

    // The first publishing camera is enough to swap the message for the viewer, without entering
    // again.
    fixture.AddRemoteCamera("peer-a");
    QTRY_VERIFY(viewer->isVisible());
    QVERIFY(!message->isVisible());
}

// A recorder standing by shows no tile: the sound of the room's capture cards, however loud and however
// often it comes, asks the window for no frame, even with the pointer resting over it.
void TestLiveRoomViewController::standByDrawsNothingWhileSoundPlays()
{
    LiveRoomViewFixture fixture(*window, RoomMode::Recording, 1);
    const std::vector<std::shared_ptr<StreamItem>> cards{fixture.AddRemoteCard("card-a"),
                                                         fixture.AddRemoteCard("card-b"),
                                                         fixture.AddRemoteCard("card-c")};
    LiveRoomViewController *view = fixture.Enter();
    QVERIFY(view);
    // Entered straight from the window, the room's view still lies under the window's pulsing logo,
    // which the client takes away before any view of a room shows.
    window->SetLoadingIndicatorVisible(false);
    auto *message = fixture.Child<QQuickItem>("viewOnlyWaitingMessage");
    auto *curtain = view->findChild<QQuickItem *>("enterTransition");
    QVERIFY(message && curtain);
    QTRY_VERIFY(message->isVisible());
    // A running fade asks for frames itself, so it has to be over before any are counted.
    QTRY_COMPARE(curtain->opacity(), 0.0);
    // Puts the pointer over the room beforehand, so that hover effects it starts are not counted
    // as caused by sound.
    QTest::mouseMove(window.get(), QPoint(window->width() / 3, window->height() / 3));

    // At 48,000 frames a second, 480 frames are 10 ms; the buffer holds two interleaved samples
    // for each.
    constexpr int SampleFrames = 480;
    std::vector<int16_t> block(SampleFrames * 2);
    // Sends one block to each card and runs the events it posted. The level goes from 2000 to
    // 29,000 over ten rounds, inside the range of int16_t.
    const auto play = [&](int round) {
        // A tone whose level rises and falls from block to block.
        const int16_t level = int16_t(2000 + (round % 10) * 3000);
        // i / 2 is the frame, as two samples share one. A period of 48 frames, 24 high and 24 low,
        // is a square wave of 1000 Hz.
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = (i / 2) % 48 < 24 ? level : int16_t(-level);
        for (const auto &card : cards)
            card->HandleAudioSamples(reinterpret_cast<const uint8_t *>(block.data()), SampleFrames, 48000, 2, 2,
                                     int64_t(round) * 10'000);
        QCoreApplication::processEvents();
    };
    // The first block tells each stream's sound format; what that changes settles before the count.
    play(0);
    QTRY_VERIFY(!window->IsFrameRequested());
    // The frame counter catches what the flag cannot: a frame asked for and already drawn between
    // two checks.
    const uint64_t framesBefore = window->GetFrameTimer().Get().frames;
    // 200 blocks make two seconds of sound and pass through the ten levels twenty times.
    for (int round = 1; round <= 200; ++round) {
        play(round);
        // play() has run the pending events, so a request caused by this block is already visible
        // here and the message can name the block.
        QVERIFY2(!window->IsFrameRequested(),
                 qPrintable(QStringLiteral("a frame was asked for at block %1").arg(round)));
    }
    QCoreApplication::processEvents();
    QVERIFY(!window->IsFrameRequested());
    QCOMPARE(window->GetFrameTimer().Get().frames, framesBefore);
}

// Each pointer move over the view reaches every hover handler below it, those of a tile made after the
// view among them, and none of another view.
void TestLiveRoomViewController::pointerMovesReachEveryHoverHandler()
{
    LiveRoomViewFixture fixture(*window);
    fixture.AddRemoteCamera("peer-a");
    LiveRoomViewController *view = fixture.Enter();
    QVERIFY(view);
    QTRY_VERIFY(view->isVisible());
    // Added once the view is up, so its tile and hover handler are made later than the view's own.
    fixture.AddRemoteScreenShare("peer-b");
    auto *strip = fixture.Child<ThumbnailsController>("thumbnailsController");
    // Rebuilds the id that AddRemoteScreenShare() gives: the type, the owner and the core id must
    // match.
    const std::string shareId = Corvanta::StreamIdentifier(Corvanta::StreamType::Screenshare, "peer-b", "screen").ToString(true);
    QTRY_VERIFY(strip->GetStreamController(shareId));
    const QList<HoverHandlerController *> handlers = view->findChildren<HoverHandlerController *>(
        QStringLiteral("hoverHandlerController"));
    QVERIFY(!handlers.isEmpty());
    // Goes up the parents of the handlers to prove that at least one belongs to the new tile;
    // without this the counts below could pass while leaving that tile out.
    QVERIFY(std::any_of(handlers.begin(), handlers.end(), [&](QObject *handler) {
        for (QObject *parent = handler->parent(); parent; parent = parent->parent())
            if (parent == strip->GetStreamController(shareId))
                return true;
        return false;
    }));
    QQuickItem elsewhere;
    // Carries the same object name but hangs under an item outside the view, so it shows that
    // handlers are picked by place and not by name alone.
    HoverHandlerController outside(&elsewhere);
    outside.setObjectName(QStringLiteral("hoverHandlerController"));

    // A disabled handler takes no notice of the pointer.
    std::vector<std::unique_ptr<QSignalSpy>> moves;
    for (HoverHandlerController *handler : handlers)
        if (handler->isEnabled())
            moves.push_back(std::make_unique<QSignalSpy>(handler, &HoverHandlerController::mouseMoved));
    // Without an enabled handler the loop over the spies would check nothing.
    QVERIFY(!moves.empty());
    QSignalSpy outsideMoves(&outside, &HoverHandlerController::mouseMoved);
    const QPointF at(view->width() / 2, view->height() / 2);
    QHoverEvent move(QEvent::HoverMove, at, view->mapToGlobal(at), at - QPointF(1, 1));
    QCoreApplication::sendEvent(view, &move);
    for (const auto &handlerMoves : moves)
        QCOMPARE(handlerMoves->count(), 1);
    QCOMPARE(outsideMoves.count(), 0);
}

// The primary stream's tile is shown in the big area too, and everything that follows the primary
// stream moves with it; a change to the same stream sets nothing up again.
void TestLiveRoomViewController::mirrorsThePrimaryStream()
{
    LiveRoomViewFixture fixture(*window);
    const auto first = fixture.AddRemoteCamera("peer-a");
    const auto second = fixture.AddRemoteCamera("peer-b");
    // Starts before Enter(), since the first set-up of the primary stream may be logged while the
    // room is entered.
    LogCapture log;
    LiveRoomViewController *view = fixture.Enter();
    QVERIFY(view);
    auto *wrapper = fixture.Child<ActiveSpeakerWrapperController>("activeSpeakerWrapper");
    auto *strip = fixture.Child<ThumbnailsController>("thumbnailsController");
    // Nobody speaks: the frame shows one of the publishing streams, and a lock moves it to the other.
    std::string firstId = first->GetStreamIdentifier().ToString(true);
    std::string secondId = second->GetStreamIdentifier().ToString(true);
    auto firstStream = first, secondStream = second;
    QVERIFY(view->GetPrimaryStream() == firstId || view->GetPrimaryStream() == secondId);
    // Which camera comes first is not fixed. Swapping ids and streams together makes first mean
    // the one shown now, so the rest of the test reads the same either way.
    if (view->GetPrimaryStream() == secondId) {
        std::swap(firstId, secondId);
        std::swap(firstStream, secondStream);
    }
    QTRY_VERIFY(wrapper->GetStreamController());
    // The big area holds the strip's own controller, not a second one made for the same stream.
    QCOMPARE(wrapper->GetStreamController(), strip->GetStreamController(firstId));
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Setting up primary stream: " + firstId));

    // The lock moves the primary role: the old tile gives up the additional render target, and the
    // play bar and the drawings canvas turn to the new stream.
    view->SetStreamLocked(secondId, false);
    QTRY_COMPARE(wrapper->GetStreamController(), strip->GetStreamController(secondId));
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Clearing additional render target for stream: " + firstId));
    QCOMPARE(fixture.Child<PlayBarController>("playBarController")->GetActiveStream(), secondStream);
    QCOMPARE(fixture.Child<DrawingsCanvasController>("activeSpeakerDrawingsCanvas")->GetStream(), secondStream);

    const int setUps = log.Count(Corvanta::Logger::Debug, "Setting up primary stream");
    const int clears = log.Count(Corvanta::Logger::Debug, "Clearing additional render target");
    // Old and new id are the same, as when the stream changes but keeps its role; the log counts
    // taken above must stand still.
    view->OnPrimaryStreamChanged(secondId, secondId);
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Setting up primary stream"), setUps);
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Clearing additional render target"), clears);

    // The primary stream leaves: the big area lets go of its tile.
    fixture.room->RemoveStream(secondId);
    // The lock ends with the stream it named, and the role falls back to the remaining camera.
    QTRY_COMPARE(view->GetPrimaryStream(), firstId);
    QTRY_COMPARE(wrapper->GetStreamController(), strip->GetStreamController(firstId));
}

namespace {

// What a view of the stream shows in place of its video: whether its initials show, and which.
QString InitialsShown(const QQuickItem *view, const char *name)
{
    // The bracketed texts tell a missing item from a hidden one: an empty string means the
    // initials exist but are not visible, so a renamed item fails the comparison instead of
    // passing as hidden.
    const auto *initials = view ? view->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
    if (!initials)
        return QStringLiteral("<no initials in the view>");
    if (!initials->isVisible())
        return {};
    const auto *text = initials->findChild<QQuickItem *>(QStringLiteral("initialsText"));
    return text ? text->property("text").toString() : QStringLiteral("<no text>");
}

} // namespace

void TestLiveRoomViewController::initialsStandInForVideoThatIsOff_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<RoomMode>("mode");
    QTest::newRow("member's camera") << false << false << false << RoomMode::Conference;
    // A content stream takes the frame as it comes; the member's camera is then shown by choice.
    QTest::newRow("member's camera beside a screen share") << false << true << false << RoomMode::Conference;
    QTest::newRow("own camera") << true << false << false << RoomMode::Conference;
    // In the grid the large frame is expected to show no initials; the tile alone does.
    QTest::newRow("member's camera in the grid") << false << false << true << RoomMode::Conference;
    QTest::newRow("member's camera in a stream-only room") << false << false << false << RoomMode::StreamOnly;
}

// A camera switched off shows its owner's initials on a dark ground in the main viewer and in its
// tile, where the picture was; the picture comes back with the camera.
void TestLiveRoomViewController::initialsStandInForVideoThatIsOff()
{
    QFETCH(bool, own);
    QFETCH(bool, beside);
    QFETCH(bool, grid);
    QFETCH(RoomMode, mode);
    LiveRoomViewFixture fixture(*window, mode);
    const auto camera = own ? fixture.AddLocalCamera() : fixture.AddRemoteCamera("peer-a");
    camera->SetName(QStringLiteral("Ada Lovelace"));
    if (beside)
        fixture.AddRemoteScreenShare("peer-c");
    LiveRoomViewController *view = fixture.Enter();
    QVERIFY(view);
    QTRY_VERIFY(view->isVisible());
    const std::string id = camera->GetStreamIdentifier().ToString(true);
    auto *wrapper = fixture.Child<ActiveSpeakerWrapperController>("activeSpeakerWrapper");
    auto *strip = fixture.Child<ThumbnailsController>("thumbnailsController");
    // The grid is set through the layout controller. Otherwise the camera is locked, which is what
    // brings it into the frame when a screen share holds it.
    if (grid)
        fixture.Child<MainViewerLayoutController>("mainViewerLayoutController")
            ->SetMainViewerLayout(MainViewerLayout::Grid, {}, MainViewerLayoutController::Origin::Room);
    else
        view->SetStreamLocked(id, false);
    QTRY_VERIFY(strip->GetStreamController(id));
    StreamController *tile = strip->GetStreamController(id);
    // The frame follows in a later event; until it holds the tile, its initials would be those of
    // another stream or none.
    if (!grid)
        QTRY_COMPARE(wrapper->GetStreamController(), tile);

    std::shared_ptr<Corvanta::IncomingStreamManager> incoming =
        Corvanta::VideoRoom::Instance()->GetIncomingStreamManager();
    // The own camera is switched at its capture, a member's through the publisher state in the
    // incoming stream manager. The expected initials are the same for both.
    const auto switchCamera = [&](bool on) {
        if (own)
            fixture.captures.back()->SetVideoCaptureEnabled(on);
        else
            incoming->SetPublisherState(id, on, true, false);
    };
    int64_t frameNumber = 0;
    // Hands in one small picture. The frame numbers go on rising while the camera is switched off
    // and on, so the later picture is newer than the first.
    const auto picture = [&] {
        auto frame = Corvanta::RGBFrameBuffer::Create(64, 36);
        frame->SetFrameNumber(++frameNumber);
        camera->HandleVideoFrame(frame);
    };

    // Starts from a camera that is on and has delivered a picture, so that the initials found
    // later come from switching it off.
    switchCamera(true);
    picture();
    QTRY_VERIFY(camera->IsVideoDisplayEnabled());
    QTRY_COMPARE(InitialsShown(tile, "initials"), QString());
    QCOMPARE(InitialsShown(wrapper, "activeSpeakerInitials"), QString());

    switchCamera(false);
    QTRY_COMPARE(InitialsShown(tile, "initials"), QStringLiteral("AL"));
    // A two-word name gives two initials. The large frame shows them too, except in the grid,
    // where its result stays empty.
    QCOMPARE(InitialsShown(wrapper, "activeSpeakerInitials"), grid ? QString() : QStringLiteral("AL"));

    switchCamera(true);
    picture();
    QTRY_COMPARE(InitialsShown(tile, "initials"), QString());
    QCOMPARE(InitialsShown(wrapper, "activeSpeakerInitials"), QString());
    // The own camera asks for sound devices, which this test does not serve; the documents stay silent.
    const QStringList documentWarnings = fixture.Warnings().filter(QStringLiteral(".qml"));
    QVERIFY2(documentWarnings.isEmpty(), qPrintable(documentWarnings.join('\n')));
}

void TestLiveRoomViewController::recordingNotices_data()
{
    QTest::addColumn<int>("status");
    // -1 stands for no toast; popUp is about the separate warning dialog, which status 4 alone
    // opens.
    QTest::addColumn<int>("toastType");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("popUp");
    QTest::newRow("0") << 0 << -1 << QString() << false;
    QTest::newRow("1 starting") << 1 << 3
                                << "Recording is starting soon: Just a moment, we're starting up your recording"
                                << false;
    QTest::newRow("2") << 2 << -1 << QString() << false;
    QTest::newRow("3 started") << 3 << 2
                               << QString::fromUtf8("Recording has started: We're rolling \u2014 your recording has started")
                               << false;
    QTest::newRow("4 secure") << 4 << -1 << QString() << true;
    QTest::newRow("5") << 5 << -1 << QString() << false;
    QTest::newRow("6 failed") << 6 << 0
                              << "Recording has failed to start: It's taking longer than expected to start your "
                                 "recording. Please cancel and try again, or contact support for help."
                              << false;
}

void TestLiveRoomViewController::recordingNotices()
{
    QFETCH(int, status);
    QFETCH(int, toastType);
    QFETCH(QString, message);
    QFETCH(bool, popUp);
    LiveRoomViewFixture fixture(*window);
    LiveRoomViewController *view = fixture.Enter();
    QVERIFY(view);
    // The notifier belongs to the window, so a toast from an earlier row or test may still show
    // and would be taken for this one's.
    window->GetToastNotifier()->DismissCurrent();
    QTRY_VERIFY(!window->GetToastNotifier()->GetCurrent());

    view->ShowRecordingNotice(status);
    // The toast is there when the call returns, so no wait is needed; for a status without a toast
    // the pointer is null.
    QQuickItem *toast = window->GetToastNotifier()->GetCurrent();
    QCOMPARE(toast != nullptr, toastType >= 0);
    if (toast) {
        QCOMPARE(toast->property("type").toInt(), toastType);
        QCOMPARE(toast->property("message").toString(), message);
        // No heading of its own: the toast names its kind.
        QCOMPARE(toast->property("heading").toString(),
                 QString::fromLatin1(Toast::TypeName(static_cast<Toast::Type>(toastType))));
        QCOMPARE(toast->property("persistent").toBool(), false);
        window->GetToastNotifier()->DismissCurrent();
    }
    QObject *modal = nullptr;
    // Recognises the dialog by its opened property; children() also lists objects that are no
    // items, which childItems() would miss.
    for (QObject *child : fixture.Child<QQuickItem>("recordingWarningPopup")->children())
        if (child->property("opened").isValid())
            modal = child;
    QVERIFY(modal);
    QTRY_COMPARE(modal->property("opened").toBool(), popUp);
}

// Each new message counts while the chat is closed; opening or closing the chat clears the count.
void TestLiveRoomViewController::unreadChatCount()
{
    LiveRoomViewFixture fixture(*window);
    fixture.room->CompleteInit();
    const auto service = fixture.room->GetServices().GetChatService();
    QVERIFY(service);
    LiveRoomViewController *view = fixture.Enter();
    QVERIFY(view);
    auto *toolBar = fixture.Child<ToolBarController>("toolBarController");
    auto *chat = fixture.Child<ChatSidePanelController>("chatSidePanelController");
    // The chat's first page, asked for as the room was entered, is announced as not unread and so
    // clears the count: it lands before the counting starts, not between two updates.
    QTRY_VERIFY(!chat->GetItemsListModel()->GetChatState()->IsLoading());
    // Called on the view directly first: true adds one, false sets the count to zero.
    view->SetUnreadChatMessages(true);
    view->SetUnreadChatMessages(true);
    QCOMPARE(toolBar->GetUnreadChatMessages(), 2);
    view->SetUnreadChatMessages(false);
    QCOMPARE(toolBar->GetUnreadChatMessages(), 0);
    view->SetUnreadChatMessages(true);
    chat->SetOpened(true);
    QCOMPARE(toolBar->GetUnreadChatMessages(), 0);

    // The service's updates, announced from its own thread, drive the same count.
    const auto update = [&](bool countsAsUnread) {
        // The signal is emitted on a thread of its own and the thread is joined, so on return the
        // emission is over and the view's part is queued for the GUI thread. The captured
        // references stay valid for the same reason.
        std::thread([&] { emit service->ChatsUpdated({}, false, {}, countsAsUnread); }).join();
    };
    update(true);
    // Delivers the queued call now. Comparing right away would find 0 whether or not the open chat
    // ignores the update, since the call would not have arrived.
    QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
    QCOMPARE(toolBar->GetUnreadChatMessages(), 0);
    chat->SetOpened(false);
    update(true);
    update(true);
    QTRY_COMPARE(toolBar->GetUnreadChatMessages(), 2);
    // An update that does not count as unread clears the total rather than leaving it.
    update(false);
    QTRY_COMPARE(toolBar->GetUnreadChatMessages(), 0);
}

void TestLiveRoomViewController::localStreamGoesToTheBars()
{
    LiveRoomViewFixture fixture(*window);
    // Added before entry, so the bars must receive it while the view is set up, without a later
    // signal.
    const auto local = fixture.AddLocalCamera();
    LiveRoomViewController *view = fixture.Enter();
    QVERIFY(view);
    auto *toolBar = fixture.Child<ToolBarController>("toolBarController");
    auto *topMenu = fixture.Child<TopMenuController>("topMenuController");
    QCOMPARE(toolBar->GetStreamObject(), local.get());
    QCOMPARE(topMenu->GetStream(), local);

    // Calls the handler itself: the room still holds the stream, and the bars alone have to let go
    // of it.
    view->OnStreamRemoved(fixture.room->GetLocalStreamId());
    QVERIFY(!toolBar->GetStreamObject());
    QVERIFY(!topMenu->GetStream());
}

void TestLiveRoomViewController::recordingLayouts_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<MainViewerLayout>("expected");
    QTest::addColumn<bool>("stripShown");
    QTest::newRow("grid") << 1 << MainViewerLayout::Grid << true;
    QTest::newRow("thumbnails top") << 2 << MainViewerLayout::ActiveSpeaker << true;
    // Layouts 2 and 3 both use the active-speaker view and differ in whether the strip shows.
    QTest::newRow("primary stream") << 3 << MainViewerLayout::ActiveSpeaker << false;
    // A number with no layout of its own falls back to the grid.
    QTest::newRow("unknown") << 7 << MainViewerLayout::Grid << true;
}

void TestLiveRoomViewController::recordingLayouts()
{
    QFETCH(int, layout);
    QFETCH(MainViewerLayout, expected);
    QFETCH(bool, stripShown);
    LiveRoomViewFixture fixture(*window, RoomMode::Recording, layout);
    LiveRoomViewController *view = fixture.Enter();
    QVERIFY(view);
    auto *strip = fixture.Child<ThumbnailsController>("thumbnailsController");
    QCOMPARE(view->GetMainViewerLayout(), expected);
    QCOMPARE(strip->IsThumbnailsHidden(), !stripShown);
    // A hidden strip also takes no frames, so no work goes into tiles that are not shown.
    QCOMPARE(strip->CanReceiveFrames(), stripShown);
    QCOMPARE(fixture.Child<MainViewerLayoutController>("mainViewerLayoutController")->GetMaxThumbnailsCount(), 9);
    // The queued layout notice turns the strip into a grid, or keeps it a row.
    QTRY_COMPARE(strip->GetThumbnailsLayout(), expected == MainViewerLayout::Grid ? int(ThumbnailsController::Grid)
                                                                                 : int(ThumbnailsController::Horizontal));
}

// One panel at a time on each side; closing the drawing tools releases the tool bar's draw button.
void TestLiveRoomViewController::sidePanelsShareTheirEdge()
{
    LiveRoomViewFixture fixture(*window);
    QVERIFY(fixture.Enter());
    QObject *chat = fixture.Child<QObject>("chatSidePanelController");
    QObject *participants = fixture.Child<QObject>("participantListController");
    QObject *draw = fixture.Child<QObject>("drawSidePanelController");
    QObject *library = fixture.Child<QObject>("damSidePanelController");
    // The functions invoked below belong to the QML document around the controller, which is the
    // controller's parent.
    QObject *toolBar = fixture.Child<QObject>("toolBarController")->parent();
    QObject *drawButton = fixture.Child<QObject>("drawToolButton");
    QVERIFY(chat && participants && draw && library && toolBar && drawButton);

    QMetaObject::invokeMethod(toolBar, "openChatSidePanel", Q_ARG(bool, true));
    QVERIFY(chat->property("opened").toBool());
    // Opened through the property this time, not a tool bar function: the other panel has to give
    // way in both cases.
    participants->setProperty("opened", true);
    QVERIFY(!chat->property("opened").toBool());
    QMetaObject::invokeMethod(toolBar, "openChatSidePanel", Q_ARG(bool, true));
    QVERIFY(!participants->property("opened").toBool());

    QMetaObject::invokeMethod(toolBar, "openDrawSidePanel", Q_ARG(bool, true));
    // The panel was opened without a click, so the button is pressed down by hand; otherwise its
    // release below would prove nothing.
    drawButton->setProperty("buttonDown", true);
    QMetaObject::invokeMethod(toolBar, "openSidePanel", Q_ARG(bool, true), Q_ARG(QString, QStringLiteral("box")));
    QVERIFY(library->property("opened").toBool());
    QVERIFY(!draw->property("opened").toBool());
    QVERIFY(!drawButton->property("buttonDown").toBool());
    QMetaObject::invokeMethod(toolBar, "openDrawSidePanel", Q_ARG(bool, true));
    QVERIFY(!library->property("opened").toBool());
}

void TestLiveRoomViewController::foldedBarsLeaveAMargin()
{
    // The anchors are a grouped property, reached as an object of their own before the margin can
    // be read.
    const auto margin = [](QQuickItem *viewer, const char *side) {
        return viewer->property("anchors").value<QObject *>()->property(side).toReal();
    };
    {
        // Lives in its own block, so it is gone before the second fixture takes over the window
        // and the message handler.
        LiveRoomViewFixture fixture(*window);
        fixture.AddRemoteCamera("peer-a");
        QVERIFY(fixture.Enter());
        auto *viewer = fixture.Child<QQuickItem>("mainViewerLayoutController");
        auto *topArrow = fixture.Child<QQuickItem>("hiderTopMenuBar");
        auto *bottomArrow = fixture.Child<QQuickItem>("hiderToolMenuBar");
        QVERIFY(viewer && topArrow && bottomArrow);
        QCOMPARE(margin(viewer, "topMargin"), 0.0);
        QMetaObject::invokeMethod(topArrow, "clicked");
        QTRY_COMPARE(margin(viewer, "topMargin"), 10.0);
        // The bars fold independently: the bottom margin stays 0 until its own arrow is clicked,
        // and the top one then keeps its 10.
        QCOMPARE(margin(viewer, "bottomMargin"), 0.0);
        QMetaObject::invokeMethod(bottomArrow, "clicked");
        QTRY_COMPARE(margin(viewer, "bottomMargin"), 10.0);
        QCOMPARE(margin(viewer, "topMargin"), 10.0);
    }

    // In a recording the bars and their arrows stay away and the viewer takes the whole height.
    LiveRoomViewFixture recording(*window, RoomMode::Recording, 1);
    QVERIFY(recording.Enter());
    QVERIFY(!recording.Child<QQuickItem>("hiderTopMenuBar")->isVisible());
    QVERIFY(!recording.Child<QQuickItem>("hiderToolMenuBar")->isVisible());
    QCOMPARE(margin(recording.Child<QQuickItem>("mainViewerLayoutController"), "topMargin"), 0.0);
}

namespace {

// A control of the detached window's scene, once the scene is there.
QObject *InThumbnailsWindow(const char *name)
{
    // Gives null until exactly one such window is visible and its scene is loaded, so callers can
    // wait on it with QTRY_VERIFY.
    const QList<ThumbnailsWindow *> windows = VisibleWindows<ThumbnailsWindow>();
    if (windows.size() != 1)
        return nullptr;
    // The window hands out a weak pointer; the lock keeps the scene alive for the search.
    const auto root = windows.first()->GetRootItem().lock();
    return root ? root->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

// The docked panel's header detaches the strip into its window and the window's header brings it back
// or closes it; the panel hides while the strip is away and reappears when it is attached.
void TestLiveRoomViewController::dockedPanelActionsMoveTheStrip()
{
    LiveRoomViewFixture fixture(*window);
    fixture.AddRemoteCamera("peer-a");
    QVERIFY(fixture.Enter());
    auto *panel = fixture.Child<QQuickItem>("thumbnailsPanel");
    auto *strip = fixture.Child<ThumbnailsController>("thumbnailsController");
    QVERIFY(panel && strip);
    QCOMPARE(strip->parentItem()->parentItem(), panel);
    QTRY_VERIFY(panel->isVisible());
    QTRY_COMPARE(fixture.Child<QQuickItem>("participantsChip")->property("chipText").toString(), QStringLiteral("1"));

    // Docked header and window header both name their button attachButton. Child() searches the
    // room's view and InThumbnailsWindow() the detached scene, so the same name detaches here and
    // attaches below.
    QMetaObject::invokeMethod(fixture.Child<QObject>("attachButton"), "clicked");
    QTRY_COMPARE(VisibleWindows<ThumbnailsWindow>().size(), 1);
    QCOMPARE(VisibleWindows<ThumbnailsWindow>().first()->GetLayout(), int(ThumbnailsController::Horizontal));
    // Frameless, the detached strip draws its own border.
    QVERIFY(VisibleWindows<ThumbnailsWindow>().first()->GetWindowBorder().IsDrawn());
    QVERIFY(strip->IsThumbnailsHidden());
    QVERIFY(!panel->isVisible());

    QTRY_VERIFY(InThumbnailsWindow("attachButton"));
    QMetaObject::invokeMethod(InThumbnailsWindow("attachButton"), "clicked");
    QTRY_VERIFY(VisibleWindows<ThumbnailsWindow>().isEmpty());
    QVERIFY(panel->isVisible());
    // Attached again, the strip must also take frames; after closing from the window, further
    // down, it must not.
    QVERIFY(strip->CanReceiveFrames());

    // A view-menu entry detaches in its layout; closing from the window leaves the panel hidden too.
    QMetaObject::invokeMethod(fixture.Child<QObject>("verticalViewEntry"), "clicked", Q_ARG(bool, true));
    QTRY_COMPARE(VisibleWindows<ThumbnailsWindow>().size(), 1);
    QCOMPARE(VisibleWindows<ThumbnailsWindow>().first()->GetLayout(), int(ThumbnailsController::Vertical));
    QTRY_VERIFY(InThumbnailsWindow("closeThumbnailsButton"));
    QMetaObject::invokeMethod(InThumbnailsWindow("closeThumbnailsButton"), "clicked");
    QTRY_VERIFY(VisibleWindows<ThumbnailsWindow>().isEmpty());
    // Attaching and closing both end with no window; the panel and the strip's frames tell them
    // apart.
    QVERIFY(!panel->isVisible());
    QVERIFY(!strip->CanReceiveFrames());
    QVERIFY2(fixture.Warnings().isEmpty(), qPrintable(fixture.Warnings().join('\n')));
}

void TestLiveRoomViewController::fullScreenStreamTakesTheRoom_data()
{
    QTest::addColumn<RoomMode>("mode");
    QTest::addColumn<bool>("deviceButtons");
    QTest::newRow("conference") << RoomMode::Conference << true;
    QTest::newRow("view only") << RoomMode::ViewOnly << false;
}

// A full-screen content stream closes the participant list until it leaves full screen; the local
// user's device buttons stand beside its play bar (not for a view-only participant), and the row
// fades once the pointer has rested for the play-bar timer's interval.
void TestLiveRoomViewController::fullScreenStreamTakesTheRoom()
{
    QFETCH(RoomMode, mode);
    QFETCH(bool, deviceButtons);
    LiveRoomViewFixture fixture(*window, mode);
    fixture.AddRemoteScreenShare("peer-c");
    QVERIFY(fixture.Enter());
    auto *wrapper = fixture.Child<ActiveSpeakerWrapperController>("activeSpeakerWrapper");
    QTRY_VERIFY(wrapper->GetStreamController());
    QVERIFY(wrapper->IsContentStream());
    QObject *participants = fixture.Child<QObject>("participantListController");
    QObject *viewer = fixture.Child<QObject>("mainViewerLayoutController");
    auto *bar = fixture.Child<PlayBarController>("playBarController");
    auto *row = fixture.Child<QQuickItem>("playBarContainer");
    auto *devices = fixture.Child<QQuickItem>("mainDeviceActionsLoader");
    QObject *rest = fixture.Child<QObject>("playBarTimer");
    QVERIFY(participants && viewer && bar && row && devices && rest);
    QCOMPARE(bar->parentItem(), row);
    // Opened first, so that full screen has a list to close and later to bring back.
    participants->setProperty("opened", true);
    QVERIFY(!devices->property("active").toBool());
    QTRY_COMPARE(row->opacity(), 1.0);

    // The checks after this do not wait: the mode, the list and the device buttons change within
    // the call.
    bar->SetIsFullScreen(true);
    QVERIFY(viewer->property("isFullScreenStreamMode").toBool());
    QVERIFY(!participants->property("opened").toBool());
    // Closed and hidden together mark a list put away for the time being; on leaving full screen,
    // opened is true and hidden false again.
    QVERIFY(participants->property("hidden").toBool());
    QCOMPARE(devices->property("active").toBool(), deviceButtons);
    if (deviceButtons) {
        // A Loader creates its item when it is active, so the buttons are looked for only in this
        // case.
        const auto *buttons = devices->property("item").value<QObject *>();
        QVERIFY(buttons && buttons->findChild<QObject *>(QStringLiteral("micButton")));
    }
    QCOMPARE(row->opacity(), 1.0);
    QVERIFY(rest->property("running").toBool());
    // Fires the timer's signal by hand in place of waiting for the interval; that the timer really
    // runs is checked just before.
    QVERIFY(QMetaObject::invokeMethod(rest, "triggered"));
    QTRY_COMPARE(row->opacity(), 0.0);

    // Leaving full screen undoes each step, including the faded row, which comes back without a
    // move of the pointer.
    bar->SetIsFullScreen(false);
    QVERIFY(!viewer->property("isFullScreenStreamMode").toBool());
    QVERIFY(participants->property("opened").toBool());
    QVERIFY(!participants->property("hidden").toBool());
    QVERIFY(!devices->property("active").toBool());
    QTRY_COMPARE(row->opacity(), 1.0);
    QVERIFY2(fixture.Warnings().isEmpty(), qPrintable(fixture.Warnings().join('\n')));
}

QTEST_MAIN(TestLiveRoomViewController)
#include "tst_liveroomviewcontroller.moc"
