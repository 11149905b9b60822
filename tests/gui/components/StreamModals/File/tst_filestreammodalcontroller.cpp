/*
 * Drives the dialog for streaming a media file or URL without a window, using small media files
 * written at the start. A helper opens the dialog as the application does and waits for its first
 * probe; further probes read the current location and either apply the source's values or only
 * name them in the lists. The tests follow how typed, imported, restored and probed values take
 * precedence over each other, above all for the bit rate. The last test joins a room, starts a
 * file and reads the result from published frames, telemetry and the next dialog. The last-used
 * settings are stored outside the dialog, so they are overwritten with defaults before every test.
 */
#include "components/StreamModals/File/FileStreamModalController.h"
#include "room/LiveRoom.h"
#include "utils/OptionItem.h"

#include "EngineContext.h"
#include "JoinedLiveRoom.h"
#include "LogCapture.h"
#include "ProbeTestMedia.h"
#include "TelemetryEvents.h"

#include <Corvanta/Async.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/FileSettingsEntity.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoFileMetadata.h>
#include <Corvanta/VideoFrameBuffer.h>
#include <Corvanta/VideoRoom.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>

#include <map>
#include <memory>
#include <mutex>

namespace {

using Corvanta::Configuration::FileSettingsEntity;
using Corvanta::Configuration::URLSettingsEntity;

// Returns the labels in the order the dialog lists them, which the comparisons rely on.
QStringList Names(const QList<OptionItem *> &items)
{
    QStringList names;
    for (const auto *item : items)
        names << item->GetName();
    return names;
}

// Expected rates come from the library's own table function, so the tests check which format and
// resolution the dialog used, not the rates themselves.
int DefaultBitRate(int pixelFormat, int resolution)
{
    return Corvanta::StreamUtils::GetDefaultBitRateForFormat(Corvanta::StreamPixelFormat(pixelFormat), resolution);
}

// Filled by position in the tests, as in {true, nullptr, false, url}, so reordering these members
// would silently change what those calls mean.
struct Dialog {
    bool isURL = false;
    // May stay null: most tests open the dialog without any room.
    std::shared_ptr<LiveRoom> room;
    bool showName = false;
    // Empty means that no location is handed over, so the dialog falls back on its last-used
    // settings if there are any.
    std::string location;
    std::string name;
};

// A dialog as the opener makes it, without a window: the view's items are missing, the rest runs.
// Returns once the opening's probe (if it starts one) has answered.
std::unique_ptr<FileStreamModalController> Open(const Dialog &how)
{
    auto dialog = std::make_unique<FileStreamModalController>();
    // Bind() must run before componentComplete(), which starts the opening and needs the room,
    // kind and location.
    dialog->Bind(EngineContext(), how.room, how.isURL, how.showName, how.location, how.name);
    QSignalSpy answered(dialog.get(), &FileStreamModalController::StartStreamEnabledChanged);
    // Called by hand because no QML engine creates the dialog here.
    dialog->componentComplete();
    // The opening announces the flag once; a probe announces it again when it answers.
    if (!dialog->GetFileLocation().isEmpty() && !QTest::qWaitFor([&] { return answered.count() >= 2; }, 60000))
        return nullptr;
    // A failed probe also ends the wait, so a dialog returned from here may still refuse to start.
    // Null stands only for an answer that did not come within a minute.
    return dialog;
}

// Probes the current location and waits for the answer.
bool Probe(FileStreamModalController &dialog, bool setValues)
{
    // Created before the probe, so an answer given inside the call is already recorded when the
    // wait begins. QSignalSpy::wait() would count only signals that arrive later.
    QSignalSpy answered(&dialog, &FileStreamModalController::StartStreamEnabledChanged);
    dialog.readVideoFileMetadata(setValues);
    // A location refused at once answers inside the call.
    return QTest::qWaitFor([&] { return !answered.isEmpty(); }, 60000);
}

} // namespace

// Shared media files are written once in initTestCase(), while init() puts the demo data and
// stored settings back before each test and each table row.
class TestFileStreamModalController : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void aNewDialogStartsFromFixedChoices();
    void aProbeNamesTheSourceInEachFirstEntry_data();
    void aProbeNamesTheSourceInEachFirstEntry();
    void aFailedProbeDisablesStartAndKeepsTheChoices();
    void aRefusedURLDisablesStart();
    void onlyTheLatestReadIsAnswered();
    void clearingTheLocationOnlyClearsThePreview();
    void writesOutsideTheAcceptedValues_data();
    void writesOutsideTheAcceptedValues();
    void theBitRateFollowsTheFormatUntilImportedOrTyped();
    void savedSettingsAreCheckedWhenApplied_data();
    void savedSettingsAreCheckedWhenApplied();
    void resetReturnsToTheSourceAndOpensPlayback();
    void streamOnlyRoomsKeepTheirPlaybackPrivileges();
    void aGivenNameAndLocationOverrideTheSavedSettings();
    void startPublishesTheFileAndTheNextDialogRestoresIt();

private:
    // A member and not a local, so the media files last for the whole run and are deleted with the
    // test object. Settings files written by the tests land here too.
    QTemporaryDir folder;
    QString clip;  // 1920 x 1080, 29.97 fps, 10-bit 4:2:2, 48 kHz stereo
    QString small; // 640 x 360, 24 fps, 8-bit 4:2:0, no audio
    QString full;  // 1280 x 720, 25 fps, 10-bit 4:4:4, 48 kHz stereo
};

void TestFileStreamModalController::initTestCase()
{
    Corvanta::Testing::SetLatencyMs(0);
    // Two tests read the start events back from the telemetry file, so the service has to be set
    // up first.
    Corvanta::TelemetryService::Instance()->Init();
    QVERIFY(folder.isValid());
    clip = folder.filePath("Launch teaser.mkv");
    // The frame rate is given as a fraction: 30000 / 1001 is about 29.97 fps.
    QVERIFY(WriteProbeTestMedia(clip, {1920, 1080, 30000, 1001, true, 48000, 2}));
    small = folder.filePath("small.mkv");
    QVERIFY(WriteProbeTestMedia(small, {}));
    full = folder.filePath("full chroma.mkv");
    ProbeTestMedia fullChroma{1280, 720, 25, 1, true, 48000, 2};
    // Set separately, since the positional list above covers only the first seven members.
    fullChroma.fullChroma = true;
    QVERIFY(WriteProbeTestMedia(full, fullChroma));
    // Makes sure the file really probes as 10-bit 4:4:4. Otherwise the later row expecting 10-bit
    // 4:2:0 for it would not prove that the dialog changes the format.
    const auto fullProbed = Corvanta::VideoFileMetadata::Read({full.toStdString(), {}}, true, nullptr, nullptr);
    QVERIFY(fullProbed);
    QCOMPARE(fullProbed->pixelFormat, Corvanta::StreamPixelFormat::YUV444P10);
}

void TestFileStreamModalController::init()
{
    // Found through Qt's test data lookup, so the test does not depend on the directory it is
    // started from.
    QFile data(QFINDTESTDATA("data/filestream.json"));
    QVERIFY(data.open(QIODevice::ReadOnly));
    Corvanta::Testing::LoadDemoDataJson(data.readAll().toStdString());
    // Each test opens the dialogs without the last-used settings of an earlier one.
    Corvanta::Configuration::WriteToDisk(FileSettingsEntity{}, {});
    // Files and URLs keep separate last-used settings, so both are overwritten.
    Corvanta::Configuration::WriteToDisk(URLSettingsEntity{}, {});
}

void TestFileStreamModalController::aNewDialogStartsFromFixedChoices()
{
    // Neither a location nor stored settings, so no probe runs and only the built-in choices are
    // visible.
    const auto dialog = Open({});
    QVERIFY(dialog);
    QCOMPARE(dialog->GetFileLocation(), QString());
    QVERIFY(!dialog->IsStartStreamEnabled());
    QCOMPARE(dialog->GetResolutionSelected(), 1080);
    QCOMPARE(dialog->GetFrameRateSelected(), 24.0);
    QCOMPARE(dialog->GetFrameRateSelectedString(), QString("24"));
    QCOMPARE(dialog->GetPixelFormatSelected(), 1);
    QCOMPARE(dialog->GetAudioSampleRateSelected(), 48000);
    QCOMPARE(dialog->GetAudioChannelLayoutSelected(), 2);
    QCOMPARE(dialog->GetBitRate(), 5000);
    QCOMPARE(dialog->GetPlaybackPrivilegesSelected(), 0);
    QVERIFY(dialog->GetEnableThreadloomScaling());
    // The first entry has no source value in brackets yet, because nothing has been probed.
    QCOMPARE(Names(dialog->GetResolutionList()), (QStringList{"Default for source", "480p", "720p", "1080p", "4K"}));
    QCOMPARE(Names(dialog->GetAudioChannelLayoutList()),
             (QStringList{"Default for source", "Mono", "Stereo", "5.1", "7.1"}));
    QCOMPARE(Names(dialog->GetAudioSampleRateList()), (QStringList{"Default for source", "44.1 kHz", "48 kHz"}));
    QCOMPARE(Names(dialog->GetPlaybackPrivilegesList()), (QStringList{"All participants", "You only"}));
    // The first entry has value 1, yet a new dialog holds 0. The selection therefore cannot be
    // taken for an index into this list.
    QCOMPARE(dialog->GetPlaybackPrivilegesList().first()->GetValue(), 1);
    // Exporting without a location writes nothing.
    const QString exported = folder.filePath("nothing.cvc-file");
    dialog->SaveSettings(exported.toStdString());
    QVERIFY(!QFile::exists(exported));
}

void TestFileStreamModalController::aProbeNamesTheSourceInEachFirstEntry_data()
{
    QTest::addColumn<QString>("media"); // "clip", "small" or "full"
    QTest::addColumn<bool>("setValues");
    QTest::addColumn<QStringList>("firstNames");
    // The frame rate entry is the exception: its value is 0 in every row, and the actual rate
    // appears only in its name. The lists hold whole numbers here, and 29.97 is not one.
    QTest::addColumn<QList<int>>("firstValues");
    // Resolution, frame rate, pixel format, sample rate, channel layout.
    QTest::addColumn<QList<double>>("selected");

    // The clip is 4:2:2, but its default entry says 4:2:0, since the name tells what would be
    // streamed and not what the file contains.
    const QStringList clipNames{"Default for source (1080p)", "Default for source (29.97)",
                                "Default for source (10-bit 4:2:0)", "Default for source (48 kHz)",
                                "Default for source (Stereo)"};
    QTest::newRow("10-bit 1080p 29.97 stereo, applied")
        << "clip" << true << clipNames << QList<int>{1080, 0, 4, 48000, 2}
        << QList<double>{1080, 30000.0 / 1001, 4, 48000, 2};
    // Same names as the row above, but the selection stays at 24 fps and 8-bit 4:2:0, the values
    // of a new dialog.
    QTest::newRow("10-bit 1080p 29.97 stereo, only named")
        << "clip" << false << clipNames << QList<int>{1080, 0, 4, 48000, 2} << QList<double>{1080, 24, 1, 48000, 2};
    // A picture 360 lines high is named and selected as 480p, the smallest size on offer. The
    // missing sound track gives 0 for both sample rate and layout.
    QTest::newRow("small 8-bit picture without sound, applied")
        << "small" << true
        << QStringList{"Default for source (480p)", "Default for source (24)", "Default for source (8-bit 4:2:0)",
                       "Default for source (Unknown)", "Default for source (None)"}
        << QList<int>{480, 0, 1, 0, 0} << QList<double>{480, 24, 1, 0, 0};
    // Every 10-bit source, full chroma too, is streamed as 10-bit 4:2:0 by default.
    QTest::newRow("10-bit 4:4:4 720p 25 stereo, applied")
        << "full" << true
        << QStringList{"Default for source (720p)", "Default for source (25)", "Default for source (10-bit 4:2:0)",
                       "Default for source (48 kHz)", "Default for source (Stereo)"}
        << QList<int>{720, 0, 4, 48000, 2} << QList<double>{720, 25, 4, 48000, 2};
}

void TestFileStreamModalController::aProbeNamesTheSourceInEachFirstEntry()
{
    QFETCH(QString, media);
    QFETCH(bool, setValues);
    QFETCH(QStringList, firstNames);
    QFETCH(QList<int>, firstValues);
    QFETCH(QList<double>, selected);

    const auto dialog = Open({});
    QVERIFY(dialog);
    dialog->SetFileLocationPath(media == "clip" ? clip : media == "small" ? small : full);
    // Both spies start after the opening, so they count only what this probe announces.
    QSignalSpy listFirst(dialog.get(), &FileStreamModalController::ResolutionListChanged);
    QSignalSpy valueAfter(dialog.get(), &FileStreamModalController::ResolutionChanged);
    QVERIFY(Probe(*dialog, setValues));
    QVERIFY(dialog->IsStartStreamEnabled());

    // Fetched after the probe, because it changes the first entries. The order must match the
    // columns firstNames, firstValues and selected.
    const QList<QList<OptionItem *>> lists{dialog->GetResolutionList(), dialog->GetFrameRateList(),
                                           dialog->GetPixelFormatList(), dialog->GetAudioSampleRateList(),
                                           dialog->GetAudioChannelLayoutList()};
    for (int i = 0; i < lists.size(); ++i) {
        QCOMPARE(lists[i].first()->GetName(), firstNames[i]);
        QCOMPARE(lists[i].first()->GetValue(), firstValues[i]);
    }
    // Only the first entry changes.
    QCOMPARE(Names(dialog->GetResolutionList()).mid(1), (QStringList{"480p", "720p", "1080p", "4K"}));
    // A box finds the selection in the new list: the list is announced before the value.
    QVERIFY(listFirst.count() >= 1 && valueAfter.count() >= 1);

    // The column holds doubles so that 30000 / 1001 fits beside whole numbers; the others are cast
    // back.
    QCOMPARE(dialog->GetResolutionSelected(), int(selected[0]));
    QCOMPARE(dialog->GetFrameRateSelected(), selected[1]);
    QCOMPARE(dialog->GetPixelFormatSelected(), int(selected[2]));
    QCOMPARE(dialog->GetAudioSampleRateSelected(), int(selected[3]));
    QCOMPARE(dialog->GetAudioChannelLayoutSelected(), int(selected[4]));
    // The rate follows what is selected, not what was probed: in the "only named" row it is the
    // default for format 1 at 1080.
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(int(selected[2]), int(selected[0])));
    if (media == "clip" && setValues)
        QCOMPARE(dialog->GetFrameRateSelectedString(), QString("29.97"));
}

void TestFileStreamModalController::aFailedProbeDisablesStartAndKeepsTheChoices()
{
    const auto dialog = Open({});
    QVERIFY(dialog);
    dialog->SetFileLocationPath(clip);
    // A good probe comes first, so there are source names and values that the failed one could
    // wrongly erase.
    QVERIFY(Probe(*dialog, true));
    QVERIFY(dialog->IsStartStreamEnabled());
    const QStringList named = Names(dialog->GetFrameRateList());

    // Starts listening just before the failing probe, so the message has to come from that one.
    LogCapture log;
    dialog->SetFileLocationPath(folder.filePath("gone.mp4"));
    QVERIFY(Probe(*dialog, true));
    QVERIFY(!dialog->IsStartStreamEnabled());
    QVERIFY(log.Contains(2, "No video could be read"));
    QCOMPARE(dialog->GetSourceProblem(), QString("Cannot stream this media: no video could be read from this file."));
    QVERIFY(!dialog->IsReadingSource());
    QCOMPARE(Names(dialog->GetFrameRateList()), named);
    // 4 was applied from the clip, while a new dialog has 1. The failure therefore neither cleared
    // the choice nor went back to the start values.
    QCOMPARE(dialog->GetPixelFormatSelected(), 4);
    QCOMPARE(dialog->GetResolutionSelected(), 1080);
}

void TestFileStreamModalController::aRefusedURLDisablesStart()
{
    // Nothing listens on port 1: the answer comes at once, not after a wait.
    const auto dialog = Open({true, nullptr, false, "http://127.0.0.1:1/teaser.mp4"});
    // The opening's probe fails, yet the dialog is returned, because a failed answer is announced
    // like a good one.
    QVERIFY(dialog);
    QVERIFY(!dialog->IsStartStreamEnabled());
    // No source values were found, so the entry keeps its plain name.
    QCOMPARE(Names(dialog->GetResolutionList()).first(), QString("Default for source"));
    // The dialog says why, not only the log.
    QCOMPARE(dialog->GetSourceProblem(), QString("Cannot stream this media: no video could be read at this URL."));

    // A typed text that is no web address is refused just as well; while it is read, the reason of
    // the last one is gone. The refusal may come before the call returns: each change is taken as it
    // happens.
    QList<QPair<bool, QString>> reading;
    // Records both values at the moment of each change. Checking after the call could be too late
    // to see the reading state at all.
    connect(dialog.get(), &FileStreamModalController::ReadingSourceChanged, this,
            [&] { reading.append({dialog->IsReadingSource(), dialog->GetSourceProblem()}); });
    dialog->SetFileLocationPath(QStringLiteral("pipe:0"));
    dialog->readVideoFileMetadata(true);
    QTRY_VERIFY(!dialog->IsReadingSource());
    // One change when reading begins and one when it ends. The first must already come with an
    // empty reason, so an old message is not shown during the new read.
    QCOMPARE(reading.size(), 2);
    QCOMPARE(reading.first(), (QPair<bool, QString>(true, QString())));
    QVERIFY(!dialog->IsStartStreamEnabled());
    QVERIFY(!dialog->GetSourceProblem().isEmpty());
}

// If the clip's late answer were taken, START would be enabled and the reason empty. The opposite
// at the end shows that an answer to an older read is dropped.
void TestFileStreamModalController::onlyTheLatestReadIsAnswered()
{
    const auto dialog = Open({});
    QVERIFY(dialog);
    // The clip takes longer to probe than a file that is not there: its answer comes last.
    dialog->SetFileLocationPath(clip);
    // Not waited for, unlike with Probe(), so the second read begins while this one may still be
    // running.
    dialog->readVideoFileMetadata(true);
    dialog->SetFileLocationPath(folder.filePath("gone.mp4"));
    dialog->readVideoFileMetadata(true);
    // Both probes have answered once the pool is idle and their hand-offs (a posted event or two
    // each) have run.
    QVERIFY(Corvanta::Async::CoreThreadPool()->waitForDone(60000));
    // Answers from pool threads reach the dialog through the event loop, so an idle pool alone is
    // not enough: the posted events have to be run as well.
    for (int handOff = 0; handOff < 4; ++handOff)
        QCoreApplication::processEvents();
    QVERIFY(!dialog->IsReadingSource());
    QVERIFY(!dialog->IsStartStreamEnabled());
    QVERIFY(!dialog->GetSourceProblem().isEmpty());
}

void TestFileStreamModalController::clearingTheLocationOnlyClearsThePreview()
{
    // Removes events recorded by earlier tests, so an empty result at the end speaks for this test
    // alone.
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    const auto dialog = Open({});
    QVERIFY(dialog);
    dialog->SetFileLocationPath(clip);
    QVERIFY(Probe(*dialog, true));

    QSignalSpy located(dialog.get(), &FileStreamModalController::FileLocationChanged);
    QSignalSpy enabled(dialog.get(), &FileStreamModalController::StartStreamEnabledChanged);
    dialog->SetFileLocationPath(QString());
    // Called directly and not through Probe(): clearing does not announce the start flag, so
    // Probe() would wait out its full minute.
    dialog->readVideoFileMetadata();
    QCOMPARE(located.count(), 1);
    QCOMPARE(enabled.count(), 0);
    // The flag keeps the result of the last probe, which is why execute() has to cope with an
    // empty location itself.
    QVERIFY(dialog->IsStartStreamEnabled());
    // START is still offered, but there is nothing to start.
    dialog->execute();
    QVERIFY(TrackedEvents("content_stream_start").isEmpty());
}

void TestFileStreamModalController::writesOutsideTheAcceptedValues_data()
{
    QTest::addColumn<QByteArray>("property");
    // QVariant lets one table hold both fractional frame rates and whole numbers.
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("held");
    // Rates outside their range are moved to the nearest limit, here 60; the bit rate rows do the
    // same with 36000 and 1000.
    QTest::newRow("frame rate above 60") << QByteArray("frameRateSelected") << QVariant(75.0) << QVariant(60.0);
    QTest::newRow("negative frame rate") << QByteArray("frameRateSelected") << QVariant(-3.0) << QVariant(0.0);
    QTest::newRow("bit rate above the top") << QByteArray("bitRate") << QVariant(50000) << QVariant(36000);
    QTest::newRow("bit rate below the floor") << QByteArray("bitRate") << QVariant(500) << QVariant(1000);
    // Unknown choices are ignored, not clamped: the layout stays at the 1 that the test sets
    // beforehand.
    QTest::newRow("unknown channel layout") << QByteArray("audioChannelLayoutSelected") << QVariant(3) << QVariant(1);
    QTest::newRow("5.1") << QByteArray("audioChannelLayoutSelected") << QVariant(6) << QVariant(6);
    // -1 is not stored as such but is replaced at once by the source's layout, here 2.
    QTest::newRow("the source's layout") << QByteArray("audioChannelLayoutSelected") << QVariant(-1) << QVariant(2);
    QTest::newRow("unknown privileges") << QByteArray("playbackPrivilegesSelected") << QVariant(2) << QVariant(0);
    QTest::newRow("all participants") << QByteArray("playbackPrivilegesSelected") << QVariant(1) << QVariant(1);
}

void TestFileStreamModalController::writesOutsideTheAcceptedValues()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, written);
    QFETCH(QVariant, held);
    const auto dialog = Open({});
    QVERIFY(dialog);
    // Away from the source's Stereo, so that taking the source's layout shows.
    dialog->SetAudioChannelLayoutSelected(1);
    // The return value covers only the property's existence and type, so it is true for values the
    // setter ignores or changes.
    QVERIFY(dialog->setProperty(property.constData(), written));
    QCOMPARE(dialog->property(property.constData()), held);
}

// Walks through one dialog step by step, so the order of the calls matters: each block starts from
// the format and the hold on the rate that the block before it left behind.
void TestFileStreamModalController::theBitRateFollowsTheFormatUntilImportedOrTyped()
{
    const auto dialog = Open({});
    QVERIFY(dialog);
    dialog->SetResolutionSelected(720);
    // The dialog starts with pixel format 1, so only the resolution differs from the opening.
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(1, 720));
    dialog->SetPixelFormatSelected(4);
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(4, 720));

    // An imported rate holds against format changes until the next probe has run.
    const QString saved = folder.filePath("eight.cvc-file");
    FileSettingsEntity entity;
    entity.path = clip;
    entity.resolution = 720;
    entity.pixelFormat = 1;
    // Set to a rate of its own so that it can be told from the default for 720p.
    entity.bitRate = 8000;
    QVERIFY(Corvanta::Configuration::WriteToDisk(entity, saved.toStdString()));
    dialog->LoadSettings(saved.toStdString());
    QCOMPARE(dialog->GetBitRate(), 8000);
    dialog->SetResolutionSelected(2160);
    dialog->SetPixelFormatSelected(5);
    QCOMPARE(dialog->GetBitRate(), 8000);
    QVERIFY(Probe(*dialog, false));
    // The probe lifts the hold but does not itself replace the rate. Only the next format change
    // does, as the 480p step shows with format 5.
    QCOMPARE(dialog->GetBitRate(), 8000);
    dialog->SetResolutionSelected(480);
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(5, 480));

    // A typed rate holds until RESET or a probe that applies the source's values.
    dialog->SetBitRate(9000);
    dialog->SetResolutionSelected(1080);
    QCOMPARE(dialog->GetBitRate(), 9000);
    // Probing without applying the source's values releases an imported rate but not a typed one.
    QVERIFY(Probe(*dialog, false));
    QCOMPARE(dialog->GetBitRate(), 9000);
    QVERIFY(Probe(*dialog, true));
    dialog->SetResolutionSelected(720);
    // The applying probe also switched the pixel format from 5 to the clip's 4, which is why the
    // expected default uses 4.
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(4, 720));
    dialog->SetBitRate(9000);
    dialog->resetSettings();
    // RESET both drops the typed 9000 and returns from 720p to the source's 1080p.
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(4, 1080));
}

void TestFileStreamModalController::savedSettingsAreCheckedWhenApplied_data()
{
    QTest::addColumn<int>("savedBitRate");
    QTest::addColumn<int>("savedResolution");
    QTest::addColumn<int>("savedPixelFormat");
    QTest::addColumn<double>("savedFrameRate");
    QTest::addColumn<int>("bitRate");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("pixelFormat");
    QTest::addColumn<double>("frameRate");
    QTest::newRow("all taken") << 8000 << 720 << 5 << 30.0 << 8000 << 720 << 5 << 30.0;
    // A saved rate that is refused gives 3000, not the 5000 of a new dialog.
    QTest::newRow("bit rate 0") << 0 << 720 << 5 << 30.0 << 3000 << 720 << 5 << 30.0;
    // Saved rates are not clamped: 50000 gives 3000 here, whereas writing 50000 to the property
    // gives 36000.
    QTest::newRow("bit rate above the top") << 50000 << 720 << 5 << 30.0 << 3000 << 720 << 5 << 30.0;
    // Each value is judged alone. 1440 and 9 are dropped in favour of the dialog's 1080 and 1,
    // while the bit rate of 8000 is still taken.
    QTest::newRow("values no entry offers") << 8000 << 1440 << 9 << 30.0 << 8000 << 1080 << 1 << 30.0;
    // The frame rate is clamped where resolution and format are dropped: 90 becomes 60.
    QTest::newRow("frame rate above 60") << 8000 << 720 << 5 << 90.0 << 8000 << 720 << 5 << 60.0;
}

void TestFileStreamModalController::savedSettingsAreCheckedWhenApplied()
{
    QFETCH(int, savedBitRate);
    QFETCH(int, savedResolution);
    QFETCH(int, savedPixelFormat);
    QFETCH(double, savedFrameRate);
    URLSettingsEntity entity;
    entity.url = QStringLiteral("http://127.0.0.1:1/teaser.mp4");
    entity.resolution = savedResolution;
    entity.pixelFormat = savedPixelFormat;
    entity.frameRate = savedFrameRate;
    entity.bitRate = savedBitRate;
    // Differs from the 2 a new dialog holds, so it proves that the entity was applied even in rows
    // where other values are refused.
    entity.audioChannelLayout = 6;
    const QString saved = folder.filePath("checked.cvc-url");
    QVERIFY(Corvanta::Configuration::WriteToDisk(entity, saved.toStdString()));

    // Opened as a URL dialog, to match the kind of entity that was saved.
    const auto dialog = Open({true});
    QVERIFY(dialog);
    dialog->LoadSettings(saved.toStdString());
    QCOMPARE(dialog->GetFileLocation(), entity.url);
    // QTEST compares with the table column of that name, so the expected values need no QFETCH
    // above.
    QTEST(dialog->GetBitRate(), "bitRate");
    QTEST(dialog->GetResolutionSelected(), "resolution");
    QTEST(dialog->GetPixelFormatSelected(), "pixelFormat");
    QTEST(dialog->GetFrameRateSelected(), "frameRate");
    QCOMPARE(dialog->GetAudioChannelLayoutSelected(), 6);

    // A saved entity without a location applies nothing.
    const auto other = Open({true});
    QVERIFY(other);
    // Everything else in the entity stays as it was, so the empty location alone must stop it from
    // being applied.
    entity.url.clear();
    QVERIFY(Corvanta::Configuration::WriteToDisk(entity, saved.toStdString()));
    other->LoadSettings(saved.toStdString());
    QCOMPARE(other->GetBitRate(), 5000);
    QCOMPARE(other->GetAudioChannelLayoutSelected(), 2);
}

void TestFileStreamModalController::resetReturnsToTheSourceAndOpensPlayback()
{
    const auto dialog = Open({});
    QVERIFY(dialog);
    dialog->SetFileLocationPath(clip);
    // Only names the source's values without applying them, which leaves that work to the reset
    // below.
    QVERIFY(Probe(*dialog, false));
    dialog->SetEnableThreadloomScaling(false);
    // Moves the sample rate off the source's 48000, so its return shows that the reset works.
    dialog->SetAudioSampleRateSelected(44100);
    dialog->resetSettings();
    QCOMPARE(dialog->GetResolutionSelected(), 1080);
    QCOMPARE(dialog->GetFrameRateSelectedString(), QString("29.97"));
    QCOMPARE(dialog->GetPixelFormatSelected(), 4);
    QCOMPARE(dialog->GetAudioSampleRateSelected(), 48000);
    // A new dialog starts with "You only"; RESET chooses "All participants". Hardware decoding stays.
    QCOMPARE(dialog->GetPlaybackPrivilegesSelected(), 1);
    QVERIFY(!dialog->GetEnableThreadloomScaling());
    // With the default entry chosen the field names the source's rate.
    dialog->SetFrameRateSelected(0);
    // The selection is now 0, but the text must show the rate behind the default entry and not
    // "0".
    QCOMPARE(dialog->GetFrameRateSelectedString(), QString("29.97"));
}

void TestFileStreamModalController::streamOnlyRoomsKeepTheirPlaybackPrivileges()
{
    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetRoomOptions({RoomKind::Service, RoomMode::StreamOnly, 0, 25});
    FileSettingsEntity entity;
    entity.path = clip;
    // The opposite of what a stream-only room should end up with, so ignoring the saved value
    // becomes visible.
    entity.playbackPrivileges = 1;
    // The empty file name addresses the last-used settings, which the dialog restores when it
    // opens.
    QVERIFY(Corvanta::Configuration::WriteToDisk(entity, {}));

    const auto dialog = Open({false, room});
    QVERIFY(dialog);
    QVERIFY(dialog->IsStreamOnlyMode());
    // The location was restored, which proves that the saved settings were read. The privileges
    // below were therefore left out deliberately.
    QCOMPARE(dialog->GetFileLocation(), clip);
    QCOMPARE(dialog->GetPlaybackPrivilegesSelected(), 0);
    dialog->resetSettings();
    // In other rooms a reset selects 1; here it must leave the value at 0.
    QCOMPARE(dialog->GetPlaybackPrivilegesSelected(), 0);
}

void TestFileStreamModalController::aGivenNameAndLocationOverrideTheSavedSettings()
{
    URLSettingsEntity entity;
    entity.url = QStringLiteral("http://127.0.0.1:1/old.mp4");
    // Neither 9000 nor pixel format 2 matches what the clip gives, so a leftover from the saved
    // settings would be noticed.
    entity.bitRate = 9000;
    entity.pixelFormat = 2;
    QVERIFY(Corvanta::Configuration::WriteToDisk(entity, {}));

    // The clip's name contains a space, so the address has to be percent-encoded, and the dialog
    // must hand it back in the same form.
    const std::string url = QUrl::fromLocalFile(clip).toString(QUrl::FullyEncoded).toStdString();
    const auto dialog = Open({true, nullptr, true, url, "Teaser from the library"});
    QVERIFY(dialog);
    QCOMPARE(dialog->GetFileLocation().toStdString(), url);
    // The opening's probe has already answered inside Open(), so the flag can be checked without
    // waiting.
    QVERIFY(dialog->IsStartStreamEnabled());
    // The media's values, not the saved ones.
    QCOMPARE(dialog->GetPixelFormatSelected(), 4);
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(4, 1080));
}

void TestFileStreamModalController::startPublishesTheFileAndTheNextDialogRestoresIt()
{
    JoinedLiveRoom fixture;
    QVERIFY(fixture.Join("files-hash"));
    // Leaves no earlier start event in the file, since exactly one is expected later.
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    // Joining publishes the member's camera as well (the demo camera's 640 x 360 pictures): only the
    // file's stream tells what its pictures are.
    std::mutex heightsMutex;
    // Keeps the latest height per stream id, because frames of several streams arrive through the
    // same observer.
    std::map<std::string, int> heights;
    // The lambda refers to local variables and may be called from another thread, hence the lock.
    // It has to be removed before those variables go out of scope.
    const int observer = Corvanta::Testing::AddPublishedFrameObserver(
        [&](const std::string &streamId, const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            std::lock_guard lock(heightsMutex);
            heights[streamId] = frame->GetHeight();
        });
    const auto heightOf = [&](const std::string &streamId) {
        std::lock_guard lock(heightsMutex);
        const auto it = heights.find(streamId);
        // 0 means that no frame has come for that stream yet, so the waiting comparison below
        // simply tries again.
        return it == heights.end() ? 0 : it->second;
    };

    {
        // The dialog is gone after this block, so the stream must run on without it.
        const auto dialog = Open({false, fixture.room});
        QVERIFY(dialog);
        dialog->SetFileLocationPath(clip);
        QVERIFY(Probe(*dialog, true));
        dialog->SetPlaybackPrivilegesSelected(1);
        // A typed rate holds against format changes, so choosing 720p afterwards does not replace
        // 7000.
        dialog->SetBitRate(7000);
        dialog->SetResolutionSelected(720);
        dialog->execute();
    }

    const auto events = TrackedEvents("content_stream_start");
    QCOMPARE(events.size(), 1);
    const QJsonObject event = events.first();
    // The id is known only from the event, and it links the telemetry to the room's stream and to
    // the observed frames.
    const std::string published = event["stream_id"].toString().toStdString();
    QVERIFY(!published.empty());
    // The room shows the new stream, and the file's pictures reach the others.
    QTRY_VERIFY(fixture.room->GetStream(published));
    // The frames seen here keep the file's 1080 lines although 720p was chosen; the choice appears
    // in the event's "resolution".
    QTRY_COMPARE(heightOf(published), 1080);
    Corvanta::Testing::RemovePublishedFrameObserver(observer);

    QCOMPARE(event["room_id"].toString(), QString("room-files"));
    QCOMPARE(event["stream_type"].toString(), QString("File"));
    QCOMPARE(event["video_source_name"].toString(), QString("Launch teaser.mkv"));
    QCOMPARE(event["min_bitrate"].toInt(), 1000000);
    // The dialog counts in thousands, the event in single units: 7000 becomes 7000000.
    QCOMPARE(event["max_bitrate"].toInt(), 7000000);
    QCOMPARE(event["resolution"].toString(), QString("720p"));
    QCOMPARE(event["file_decode_hw_acceleration"].toBool(), true);

    // The next opening restores the started file and its choices, and probes without overriding them.
    const auto next = Open({false, fixture.room});
    // Open() has waited for the probe of the restored file, so the checks below would catch a
    // probe that overwrites the choices.
    QVERIFY(next);
    QCOMPARE(next->GetFileLocation(), clip);
    QVERIFY(next->IsStartStreamEnabled());
    // The clip itself would give 1080 here, so 720 can only come from the stored choice.
    QCOMPARE(next->GetResolutionSelected(), 720);
    QCOMPARE(next->GetBitRate(), 7000);
    QCOMPARE(next->GetPlaybackPrivilegesSelected(), 1);
    QCOMPARE(next->GetFrameRateSelected(), 30000.0 / 1001);
}

// Provides main() for the test. Qt's generated code for the class is pulled in by the include that
// follows.
QTEST_MAIN(TestFileStreamModalController)
#include "tst_filestreammodalcontroller.moc"
