#include "ShownMainWindow.h"

#include "components/StreamModals/Screenshare/ScreenshareModalController.h"
#include "components/StreamModals/Screenshare/ScreensharePreviewItemController.h"
#include "components/StreamModals/Screenshare/ScreensharePreviewListModel.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"

#include "TelemetryEvents.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/ScreenCapturePreview.h>
#include <Corvanta/ConfigurationKeys.h>
#include <Corvanta/ScreenshareSettingsEntity.h>
#include <Corvanta/Testing.h>

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <thread>
#include <vector>

using namespace ShownMainWindow;
using Screens = ScreensharePreviewListModel::Screens;
using Windows = ScreensharePreviewListModel::Windows;

namespace {

constexpr int ScreenshareTestTimeout = 15000;

QStringList TileNames(const QList<ScreensharePreviewItemController *> &tiles)
{
    QStringList names;
    for (const auto *tile : tiles)
        names << tile->GetName() + (tile->IsWindow() ? "(w)" : "");
    return names;
}

ScreensharePreviewItemController *TileOf(const QList<ScreensharePreviewItemController *> &tiles, int id)
{
    for (auto *tile : tiles)
        if (tile->GetSourceID() == id)
            return tile;
    return nullptr;
}

} // namespace

class TestScreenshareModal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refreshesKeepTilesBySourceId();
    void selectionFollowsTheTiles();
    void visibleTileShowsItsThumbnailWhileCapturing();
    void tileWithoutRoomNeverCaptures();
    void gridPlacesTilesAndCapturesWhatShows();
    void frameRateFieldAndChannelNote();
    void startPublishesTheSelectedScreen();
    void startReportsTheWindowByName();
    void refusedStartIsShown();

private:
    ScreenshareModalController *OpenDialog();

    std::shared_ptr<MainWindow> window;
    std::shared_ptr<LiveRoom> room;
    QPointer<ScreenshareModalController> dialog;
    std::shared_ptr<ScreensharePreviewListModel> list;
};

void TestScreenshareModal::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::TelemetryService::Instance()->Init();
}

void TestScreenshareModal::init()
{
    QFile data(QFINDTESTDATA("data/screenshare.json"));
    QVERIFY(data.open(QIODevice::ReadOnly));
    Corvanta::Testing::LoadDemoDataJson(data.readAll().toStdString());
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"});
    Corvanta::Backend::CredentialStore::Store({"token-1", "refresh", "id", 0});
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::SavedScreenshareSettings);
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    window = MakeReady();
    QVERIFY(window);
    window->LoadLobbyView("share-hash", RoomMode::Conference, true);
    QVERIFY(QTest::qWaitFor([&] { return window->GetCurrentView() == MainWindow::ViewType::LiveRoom; }, ScreenshareTestTimeout));
    room = window->GetRoom().lock();
    QVERIFY(room);
    QVERIFY(OpenDialog());
}

void TestScreenshareModal::cleanup()
{
    list.reset();
    room.reset();
    if (window)
        window->close();
    window.reset();
    QTest::qWait(50);
}

// The dialog as the room's stream menu opens it, once its first listing of the test display arrived.
ScreenshareModalController *TestScreenshareModal::OpenDialog()
{
    room->GetDialogs().ShowScreenShareModal();
    dialog = Root(*window)->findChild<ScreenshareModalController *>();
    if (!dialog)
        return nullptr;
    list = dialog->GetSourceList();
    if (!QTest::qWaitFor([&] { return !dialog->GetPreviews().isEmpty(); }, ScreenshareTestTimeout))
        return nullptr;
    return dialog;
}

void TestScreenshareModal::refreshesKeepTilesBySourceId()
{
    QStringList signalOrder;
    connect(list.get(), &ScreensharePreviewListModel::SelectedItemChanged, this, [&] { signalOrder << "selected"; });
    connect(list.get(), &ScreensharePreviewListModel::PreviewsChanged, this, [&] { signalOrder << "previews"; });
    QSignalSpy announced(dialog.data(), &ScreenshareModalController::PreviewsChanged);

    list->UpdateSources(Screens{{{1, "A"}, {2, "B"}}}, Windows{{{3, "C"}}});
    QCOMPARE(TileNames(dialog->GetPreviews()), (QStringList{"A", "B", "C(w)"}));
    QCOMPARE(signalOrder, (QStringList{"selected", "previews"}));
    QCOMPARE(announced.count(), 1);
    QPointer<ScreensharePreviewItemController> b = TileOf(list->GetPreviews(), 2);
    QPointer<ScreensharePreviewItemController> c = TileOf(list->GetPreviews(), 3);
    QVERIFY(b->parentItem());

    // B keeps its tile (and its first name) while its new title sorts it first; C goes and comes back.
    list->UpdateSources(Screens{{{2, "0 renamed"}, {1, "A"}}}, Windows{});
    QCOMPARE(TileNames(dialog->GetPreviews()), (QStringList{"B", "A"}));
    QCOMPARE(TileOf(list->GetPreviews(), 2), b.data());
    QVERIFY(c);
    QVERIFY(!c->parentItem());
    QVERIFY(!list->HasSource(3));
    list->UpdateSources(Screens{{{1, "A"}}}, Windows{{{3, "C"}}});
    QVERIFY(TileOf(list->GetPreviews(), 3) != c.data());
    QVERIFY(c);
    QVERIFY(b && !b->parentItem());

    // Nothing to share any more: every tile leaves the view.
    list->UpdateSources(Screens{}, Windows{});
    QVERIFY(dialog->GetPreviews().isEmpty());
    QVERIFY(!list->HasSource(1));

    // The tiles that left live until the list goes, and go with it.
    dialog->closeModal();
    QTRY_VERIFY(!dialog);
    list.reset();
    QTRY_VERIFY(!b);
    QVERIFY(!c);
}

void TestScreenshareModal::selectionFollowsTheTiles()
{
    QSignalSpy enabled(dialog.data(), &ScreenshareModalController::StartStreamEnabledChanged);
    list->UpdateSources(Screens{{{1, "A"}, {2, "B"}}}, Windows{{{3, "C"}}});
    QObject *frame = dialog->findChild<QObject *>("screenshareModal");
    QVERIFY(frame);
    QVERIFY(!frame->property("confirmEnabled").toBool());

    // A click on a tile selects its source; START follows.
    auto *c = TileOf(list->GetPreviews(), 3);
    auto *a = TileOf(list->GetPreviews(), 1);
    enabled.clear();
    c->SetIsSelected(true);
    QVERIFY(dialog->IsStartStreamEnabled());
    QCOMPARE(list->GetSelectedItem()->name, std::string("C"));
    QVERIFY(frame->property("confirmEnabled").toBool());
    QCOMPARE(enabled.count(), 1);
    a->SetIsSelected(true);
    QVERIFY(!c->IsSelected());
    QCOMPARE(list->GetSelectedItem()->id, 1);

    // Clicking the selected tile again changes nothing.
    QSignalSpy tileSignal(a, &ScreensharePreviewItemController::IsSelectedChanged);
    enabled.clear();
    a->SetIsSelected(true);
    QCOMPARE(tileSignal.count(), 0);
    QCOMPARE(enabled.count(), 0);

    // The selected source vanishes: nothing is selected, announced before the new tiles.
    QStringList signalOrder;
    connect(list.get(), &ScreensharePreviewListModel::SelectedItemChanged, this, [&] { signalOrder << "selected"; });
    connect(list.get(), &ScreensharePreviewListModel::PreviewsChanged, this, [&] { signalOrder << "previews"; });
    list->UpdateSources(Screens{{{2, "B"}}}, Windows{{{3, "C"}}});
    QVERIFY(!list->GetSelectedItem());
    QVERIFY(!dialog->IsStartStreamEnabled());
    QVERIFY(!c->IsSelected());
    QCOMPARE(signalOrder, (QStringList{"selected", "previews"}));

    // A selection that stays keeps the name it had when chosen; RESET clears it.
    c->SetIsSelected(true);
    list->UpdateSources(Screens{{{2, "B"}}}, Windows{{{3, "C renamed"}}});
    QCOMPARE(list->GetSelectedItem()->name, std::string("C"));
    dialog->resetSettings();
    QVERIFY(!list->GetSelectedItem());
    QVERIFY(!c->IsSelected());
    QVERIFY(!frame->property("confirmEnabled").toBool());
}

void TestScreenshareModal::visibleTileShowsItsThumbnailWhileCapturing()
{
    // The test display's own screen, captured through the room as the engine delivers it.
    auto *screen = dialog->GetPreviews().first();
    QVERIFY(!screen->IsWindow());
    auto *video = screen->findChild<VideoFrameController *>("videoFrameController");
    QVERIFY(video);
    QTRY_VERIFY(screen->IsCaptureEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(video->isVisible(), 5000);
    QVERIFY(video->IsVideoEnabled());
    QVERIFY(video->IsFrameAvailable());

    // A picture of every running capture announced from a core thread just before the tile stops: its
    // call to the tile is still queued when the capture ends.
    const auto preview = room->GetPreviews().GetScreenCapture();
    QVERIFY(preview);
    std::vector<std::string> running;
    for (int n = 1; n < 1000; ++n)
        if (const auto id = "screen-preview-" + std::to_string(n); preview->IsCaptureAvailable(id))
            running.push_back(id);
    QVERIFY(!running.empty());
    std::thread core([&] {
        for (const auto &id : running)
            if (const auto frame = preview->GetLatestFrame(id))
                preview->UpdateFrame(id, frame);
    });
    core.join();

    QSignalSpy capture(screen, &ScreensharePreviewItemController::IsCaptureEnabledChanged);
    screen->SetIsCaptureEnabled(false);
    screen->SetIsCaptureEnabled(false);
    QCOMPARE(capture.count(), 1);
    QVERIFY(!video->isVisible());
    QVERIFY(!video->IsVideoEnabled());
    // The capture ended with its provider: the late picture does not show the video again.
    QCoreApplication::sendPostedEvents();
    QVERIFY(!video->isVisible());

    screen->SetIsCaptureEnabled(true);
    screen->SetIsCaptureEnabled(true);
    QCOMPARE(capture.count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(video->isVisible(), 5000);
}

void TestScreenshareModal::tileWithoutRoomNeverCaptures()
{
    const auto bare = MakeReady();
    QVERIFY(bare);
    std::unique_ptr<ScreensharePreviewItemController> tile(
        ScreensharePreviewItemController::Create(bare, ScreenshareSourceInfo{7, "Display 7", false}, nullptr, nullptr));
    QVERIFY(tile);
    QCOMPARE(tile->GetSourceID(), 7);
    QCOMPARE(tile->GetName(), QString("Display 7"));
    QSignalSpy capture(tile.get(), &ScreensharePreviewItemController::IsCaptureEnabledChanged);
    tile->SetIsCaptureEnabled(true);
    QCOMPARE(capture.count(), 0);
    QVERIFY(!tile->IsCaptureEnabled());
    // It can still be chosen.
    tile->SetIsSelected(true);
    QVERIFY(tile->IsSelected());
    tile.reset();
    bare->close();
}

void TestScreenshareModal::gridPlacesTilesAndCapturesWhatShows()
{
    Screens seven;
    for (int id = 1; id <= 7; ++id)
        seven.sources.emplace_back(id, "S" + std::to_string(id));
    list->UpdateSources(seven, Windows{});
    auto *scrollView = qobject_cast<QQuickItem *>(dialog->findChild<QObject *>("scrollView"));
    auto *grid = dialog->findChild<QQuickItem *>("gridLayout");
    QVERIFY(scrollView && grid);
    QTRY_COMPARE(scrollView->property("contentHeight").toDouble(), 504.0);
    const auto tiles = dialog->GetPreviews();
    const double itemWidth = grid->property("itemWidth").toDouble();
    QCOMPARE(itemWidth, (scrollView->width() - 2 * 4 - 2 * 8) / 3);
    QCOMPARE(tiles[6]->position(), QPointF(0, 336));
    QCOMPARE(tiles[4]->position(), QPointF(itemWidth + 8, 168));
    QCOMPARE(tiles[4]->size(), QSizeF(itemWidth, 160));
    QCOMPARE(tiles[6]->parentItem(), grid);

    // A tile captures while its upper half overlaps the shown part (touching edges do not count).
    const auto expectCaptures = [&](double offset) {
        const double height = scrollView->height();
        for (auto *tile : tiles) {
            const bool shows = tile->y() < offset + height && tile->y() + 80 > offset;
            if (tile->IsCaptureEnabled() != shows)
                return false;
        }
        return true;
    };
    QVERIFY(expectCaptures(0));
    QVERIFY(tiles[0]->IsCaptureEnabled());
    QVERIFY(!tiles[6]->IsCaptureEnabled());

    // Scrolled to the end: the first row's upper half is out of view.
    QObject *bar = dialog->findChild<QObject *>("screenshareScrollBar");
    QVERIFY(bar);
    const double size = bar->property("size").toDouble();
    QVERIFY(size < 1);
    bar->setProperty("position", 1 - size);
    QTRY_VERIFY(qAbs(bar->property("position").toDouble() - (1 - size)) < 1e-6);
    const double offset = 504 * (1 - size);
    QVERIFY(offset > 80);
    QVERIFY(expectCaptures(offset));
    QVERIFY(!tiles[0]->IsCaptureEnabled());
    QVERIFY(tiles[6]->IsCaptureEnabled());
}

void TestScreenshareModal::frameRateFieldAndChannelNote()
{
    QObject *field = dialog->findChild<QObject *>("frameRateTextInput");
    QVERIFY(field);
    const struct {
        const char *typed;
        double stored;
    } rows[] = {{"29.97", 29.97}, {"fast", 60.0}, {"120", 60.0}, {"0", 1.0}};
    for (const auto &row : rows) {
        field->setProperty("text", QString::fromLatin1(row.typed));
        QMetaObject::invokeMethod(field, "editingFinished");
        QCOMPARE(dialog->GetFrameRate(), row.stored);
        // Every write is announced, so the field shows what was stored.
        QCOMPARE(field->property("text").toString().toDouble(), row.stored);
    }

    QObject *note = dialog->findChild<QObject *>("channelOrderNote");
    QVERIFY(note);
    for (const int layout : {-1, 1, 2, 6, 8}) {
        dialog->SetAudioChannelLayout(layout);
        QCOMPARE(note->property("visible").toBool(), layout > 2);
    }
    // Wide colour and HDR are never offered.
    QVERIFY(!dialog->findChild<QObject *>("wideColorToggle")->property("visible").toBool());
    QVERIFY(!dialog->findChild<QObject *>("hdrToggle")->property("visible").toBool());
}

void TestScreenshareModal::startPublishesTheSelectedScreen()
{
    auto *screen = dialog->GetPreviews().first();
    const QString screenName = screen->GetName();
    screen->SetIsSelected(true);
    dialog->SetResolution(720);
    dialog->SetBitRate(4500);
    dialog->SetAudioChannelLayout(2);

    // START as the frame's button gives it: the dialog closes and the stream starts.
    QObject *frame = dialog->findChild<QObject *>("screenshareModal");
    QVERIFY(QMetaObject::invokeMethod(frame, "confirm"));
    QTRY_VERIFY(!dialog);
    QVERIFY(!room->GetPreviews().GetScreenCapture());

    const auto events = TrackedEvents("content_stream_start");
    QCOMPARE(events.size(), 1);
    const QJsonObject event = events.first();
    const std::string published = event["stream_id"].toString().toStdString();
    QVERIFY(!published.empty());
    QTRY_VERIFY_WITH_TIMEOUT(room->GetStream(published), ScreenshareTestTimeout);
    QCOMPARE(event["room_id"].toString(), QString("room-share"));
    QCOMPARE(event["stream_type"].toString(), QString("Screen"));
    QCOMPARE(event["video_source_name"].toString(), "Screen: " + screenName);
    QCOMPARE(event["min_bitrate"].toInt(), 4500000);
    QCOMPARE(event["max_bitrate"].toInt(), 4500000);
    QCOMPARE(event["resolution"].toString(), QString("720p"));
    QCOMPARE(event["frame_rate"].toDouble(), 60.0);
    QCOMPARE(event["pixel_format"].toString(), QString("8-bit 4:2:0"));
    QCOMPARE(event["threadloom"].toBool(), true);
    QCOMPARE(event["enhance_video_quality"].toBool(), true);
    QVERIFY(!event.contains("audio_source_name"));

    // The next opening starts from what was started.
    const auto saved = Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::ScreenshareSettingsEntity>({});
    QVERIFY(saved);
    QCOMPARE(saved->resolution, 720);
    QCOMPARE(saved->bitRate, 4500);
    QCOMPARE(saved->audioChannelLayout, 2);
    QVERIFY(OpenDialog());
    QCOMPARE(dialog->GetResolution(), 720);
    QCOMPARE(dialog->GetBitRate(), 4500);
    QVERIFY(!dialog->IsStartStreamEnabled());
}

void TestScreenshareModal::startReportsTheWindowByName()
{
    list->UpdateSources(Screens{}, Windows{{{0x7fff01, "Editor"}}});
    list->SelectItem(0x7fff01);
    // An input the machine does not have any more is still passed on, under no name.
    dialog->SetSelectedAudioSourceIndex(9);
    dialog->execute();
    const auto events = TrackedEvents("content_stream_start");
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first()["video_source_name"].toString(), QString("Window: Editor"));
    QCOMPARE(events.first()["audio_source_name"].toString(), QString("Unknown"));
}

void TestScreenshareModal::refusedStartIsShown()
{
    dialog->GetPreviews().first()->SetIsSelected(true);
    Corvanta::Testing::FailNextCall("VideoRoom.StartOutgoingStream", "refused", "refused");
    dialog->execute();
    QTRY_VERIFY(window->GetToastNotifier()->GetCurrent());
    QVERIFY(window->GetToastNotifier()->GetCurrent()->property("message").toString().contains("could not be started"));
    // The choices are kept all the same.
    QVERIFY(Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::ScreenshareSettingsEntity>({}));
}

QTEST_MAIN(TestScreenshareModal)
#include "tst_screensharemodal.moc"
