#include "components/StreamModals/Screenshare/ScreenshareModalController.h"
#include "components/StreamModals/Screenshare/ScreensharePreviewListModel.h"
#include "components/StreamModals/Screenshare/ScreenshareSourceInfo.h"
#include "room/LiveRoom.h"
#include "utils/OptionItem.h"
#include "utils/ThreadBoundObject.h"

#include "EngineContext.h"
#include "OptionItemNames.h"
#include "TelemetryEvents.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/ConfigurationKeys.h>
#include <Corvanta/ScreenshareSettingsEntity.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Corvanta::Configuration::ScreenshareSettingsEntity;
using Sources = std::vector<std::pair<int, std::string>>;

const char *const ScreenshareTestData = R"({"latencyMs": 0, "accounts": [], "rooms": [], "microphones": [%1]})";

// The demo's microphones by name; the machine under test has none of its own.
void SetMicrophones(const QStringList &names)
{
    QStringList entries;
    for (const QString &name : names)
        entries << QStringLiteral(R"({"name": "%1"})").arg(name);
    Corvanta::Testing::LoadDemoDataJson(QString::fromLatin1(ScreenshareTestData).arg(entries.join(',')).toStdString());
}

// A dialog as the opener makes it, without a window (so without tiles), the saved settings applied.
std::unique_ptr<ScreenshareModalController> MakeDialog()
{
    auto dialog = std::make_unique<ScreenshareModalController>();
    dialog->Bind(EngineContext(), {});
    dialog->componentComplete();
    return dialog;
}

int DefaultBitRate(Corvanta::StreamPixelFormat format, int resolution)
{
    return Corvanta::StreamUtils::GetDefaultBitRateForFormat(
        format, Corvanta::StreamUtils::GetResolutionHeight(static_cast<Corvanta::StreamVideoResolution>(resolution)));
}

} // namespace

class TestScreenshareModalController : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void firstOpeningShowsTheDefaults();
    void frameRateIsClampedAndAlwaysAnnounced_data();
    void frameRateIsClampedAndAlwaysAnnounced();
    void bitRateIsClamped_data();
    void bitRateIsClamped();
    void defaultBitRateFollowsResolutionAndColour();
    void savedSettingsWinOverTheDefaults();
    void audioSelectionFollowsTheDeviceByName();
    void resetRestoresTheChoicesButNotTheSwitches();
    void parametersFollowTheChoices_data();
    void parametersFollowTheChoices();
    void startWithoutSelectionDoesNothing();
    void sourcesSortByNameAsBytes_data();
    void sourcesSortByNameAsBytes();
    void refreshOfADestroyedListIsDropped();
};

void TestScreenshareModalController::initTestCase()
{
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::TelemetryService::Instance()->Init();
}

void TestScreenshareModalController::init()
{
    SetMicrophones({"Desk Microphone"});
    // Each test opens the dialog with nothing saved.
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::SavedScreenshareSettings);
}

void TestScreenshareModalController::firstOpeningShowsTheDefaults()
{
    const auto dialog = MakeDialog();
    QCOMPARE(dialog->GetResolution(), 1080);
    QCOMPARE(dialog->GetFrameRate(), 60.0);
    QCOMPARE(dialog->GetSelectedAudioSourceIndex(), -1);
    QCOMPARE(dialog->GetAudioChannelLayout(), -1);
    QVERIFY(dialog->GetEnableThreadloom());
    QVERIFY(dialog->GetEnhanceQuality());
    QVERIFY(!dialog->GetEnableWideColor());
    QVERIFY(!dialog->GetEnableHDR());
    QVERIFY(!dialog->IsStartStreamEnabled());
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(Corvanta::StreamPixelFormat::YUV420P8, 1080));
    QCOMPARE(OptionItemNames(dialog->property("resolutionsList").value<QList<OptionItem *>>()),
             (QStringList{"480p", "720p", "1080p", "4K"}));
    QCOMPARE(OptionItemNames(dialog->property("frameRatesList").value<QList<OptionItem *>>()),
             (QStringList{"24", "30", "60"}));
    QCOMPARE(OptionItemNames(dialog->GetAudioSources()), (QStringList{"None", "Desk Microphone"}));
    const auto layouts = dialog->GetAudioChannelLayoutList();
    QCOMPARE(OptionItemNames(layouts), (QStringList{"Default", "Mono", "Stereo", "5.1", "7.1"}));
    QCOMPARE(OptionItemValue(layouts, "7.1"), 8);
    // Built once: later reads give the same entries.
    QCOMPARE(dialog->GetAudioChannelLayoutList(), layouts);
}

void TestScreenshareModalController::frameRateIsClampedAndAlwaysAnnounced_data()
{
    QTest::addColumn<double>("written");
    QTest::addColumn<double>("stored");
    QTest::newRow("above the maximum") << 75.0 << 60.0;
    QTest::newRow("below the minimum") << 0.5 << 1.0;
    QTest::newRow("a broadcast rate") << 29.97 << 29.97;
    QTest::newRow("the current rate again") << 60.0 << 60.0;
}

void TestScreenshareModalController::frameRateIsClampedAndAlwaysAnnounced()
{
    QFETCH(double, written);
    QFETCH(double, stored);
    const auto dialog = MakeDialog();
    QSignalSpy changed(dialog.get(), &ScreenshareModalController::FrameRateChanged);
    dialog->SetFrameRate(written);
    QCOMPARE(dialog->GetFrameRate(), stored);
    QCOMPARE(changed.count(), 1);
}

void TestScreenshareModalController::bitRateIsClamped_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("stored");
    QTest::newRow("above the maximum") << 50000 << 36000;
    QTest::newRow("below the minimum") << 200 << 1000;
    QTest::newRow("inside") << 5000 << 5000;
}

void TestScreenshareModalController::bitRateIsClamped()
{
    QFETCH(int, written);
    QFETCH(int, stored);
    const auto dialog = MakeDialog();
    QSignalSpy changed(dialog.get(), &ScreenshareModalController::BitRateChanged);
    dialog->SetBitRate(written);
    QCOMPARE(dialog->GetBitRate(), stored);
    QCOMPARE(changed.count(), 1);
}

void TestScreenshareModalController::defaultBitRateFollowsResolutionAndColour()
{
    using Corvanta::StreamPixelFormat;
    const auto dialog = MakeDialog();
    dialog->SetEnableHDR(true);
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(StreamPixelFormat::YUV420P10, 1080));
    // A rate the user chose stays until one of the three choices it depends on changes.
    dialog->SetBitRate(4000);
    dialog->SetEnableHDR(true);
    dialog->SetEnhanceQuality(false);
    dialog->SetFrameRate(30);
    QCOMPARE(dialog->GetBitRate(), 4000);
    dialog->SetResolution(720);
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(StreamPixelFormat::YUV420P10, 720));
    dialog->SetEnableHDR(false);
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(StreamPixelFormat::YUV420P8, 720));
    dialog->SetEnableWideColor(true);
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(StreamPixelFormat::YUV420P10, 720));
}

void TestScreenshareModalController::savedSettingsWinOverTheDefaults()
{
    // The saved audio input is not present now: it stays chosen as it was saved.
    QVERIFY(Corvanta::Configuration::WriteToDisk(ScreenshareSettingsEntity{720, 30.0, false, 7, 6, 5000}, {}));
    const auto dialog = MakeDialog();
    QCOMPARE(dialog->GetResolution(), 720);
    QCOMPARE(dialog->GetFrameRate(), 30.0);
    QVERIFY(!dialog->GetEnableThreadloom());
    QCOMPARE(dialog->GetSelectedAudioSourceIndex(), 7);
    QCOMPARE(dialog->GetAudioChannelLayout(), 6);
    QCOMPARE(dialog->GetBitRate(), 5000);
    // Not saved: these come back as they start.
    QVERIFY(dialog->GetEnhanceQuality());
    QVERIFY(!dialog->GetEnableHDR());
}

void TestScreenshareModalController::audioSelectionFollowsTheDeviceByName()
{
    SetMicrophones({"Desk Microphone", "Headset"});
    const auto dialog = MakeDialog();
    dialog->SetSelectedAudioSourceIndex(OptionItemValue(dialog->GetAudioSources(), "Headset"));
    const int headset = dialog->GetSelectedAudioSourceIndex();

    // Another input comes first: the headset stays chosen under its new index.
    SetMicrophones({"USB Interface", "Desk Microphone", "Headset"});
    QSignalSpy listed(dialog.get(), &ScreenshareModalController::AudioSourcesChanged);
    QSignalSpy selected(dialog.get(), &ScreenshareModalController::SelectedAudioSourceIndexChanged);
    dialog->RefreshAudioSources();
    QCOMPARE(listed.count(), 1);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(OptionItemNames(dialog->GetAudioSources()),
             (QStringList{"None", "USB Interface", "Desk Microphone", "Headset"}));
    QCOMPARE(dialog->GetSelectedAudioSourceIndex(), OptionItemValue(dialog->GetAudioSources(), "Headset"));
    QVERIFY(dialog->GetSelectedAudioSourceIndex() != headset);

    // Unplugged: back to none, and plugging it in again does not choose it again.
    SetMicrophones({"Desk Microphone"});
    dialog->RefreshAudioSources();
    QCOMPARE(dialog->GetSelectedAudioSourceIndex(), -1);
    SetMicrophones({"Desk Microphone", "Headset"});
    dialog->RefreshAudioSources();
    QCOMPARE(dialog->GetSelectedAudioSourceIndex(), -1);
}

void TestScreenshareModalController::resetRestoresTheChoicesButNotTheSwitches()
{
    const auto dialog = MakeDialog();
    dialog->SetResolution(480);
    dialog->SetFrameRate(24);
    dialog->SetSelectedAudioSourceIndex(OptionItemValue(dialog->GetAudioSources(), "Desk Microphone"));
    dialog->SetAudioChannelLayout(2);
    dialog->SetBitRate(9000);
    dialog->SetEnableThreadloom(false);
    dialog->SetEnhanceQuality(false);
    dialog->SetEnableWideColor(true);

    dialog->resetSettings();
    QCOMPARE(dialog->GetResolution(), 1080);
    QCOMPARE(dialog->GetFrameRate(), 60.0);
    QCOMPARE(dialog->GetSelectedAudioSourceIndex(), -1);
    QCOMPARE(dialog->GetAudioChannelLayout(), -1);
    QCOMPARE(dialog->GetBitRate(), DefaultBitRate(Corvanta::StreamPixelFormat::YUV420P10, 1080));
    QVERIFY(!dialog->GetEnableThreadloom());
    QVERIFY(!dialog->GetEnhanceQuality());
    QVERIFY(dialog->GetEnableWideColor());
    QVERIFY(!dialog->IsStartStreamEnabled());
}

void TestScreenshareModalController::parametersFollowTheChoices_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("hdr");
    QTest::addColumn<bool>("window");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("primaries");
    QTest::addColumn<int>("transfer");
    QTest::addColumn<int>("matrix");
    QTest::newRow("screen, standard colour") << false << false << false << 1 << 1 << 1 << 1;
    QTest::newRow("window, wide colour") << true << false << true << 4 << 9 << 1 << 9;
    QTest::newRow("HDR") << false << true << false << 4 << 9 << 16 << 9;
    QTest::newRow("HDR and wide colour") << true << true << true << 4 << 9 << 16 << 9;
}

void TestScreenshareModalController::parametersFollowTheChoices()
{
    QFETCH(bool, wide);
    QFETCH(bool, hdr);
    QFETCH(bool, window);
    QFETCH(int, format);
    QFETCH(int, primaries);
    QFETCH(int, transfer);
    QFETCH(int, matrix);
    const auto dialog = MakeDialog();
    dialog->SetEnableWideColor(wide);
    dialog->SetEnableHDR(hdr);
    dialog->SetResolution(720);
    dialog->SetFrameRate(29.97);
    dialog->SetBitRate(4500);
    dialog->SetAudioChannelLayout(6);
    dialog->SetSelectedAudioSourceIndex(3);
    dialog->SetEnableThreadloom(false);

    const auto parameters = dialog->MakeParameters(ScreenshareSourceInfo{42, "Editor", window});
    QCOMPARE(parameters.sourceKind, window ? 1 : 0);
    QCOMPARE(parameters.sourceId, 42);
    QCOMPARE(parameters.wideColor, wide);
    QCOMPARE(parameters.hdr, hdr);
    const auto &media = parameters.media;
    QCOMPARE(int(media.pixelFormat), format);
    QCOMPARE(int(media.colorCharacteristics->primaries), primaries);
    QCOMPARE(int(media.colorCharacteristics->transfer), transfer);
    QCOMPARE(int(media.colorCharacteristics->matrix), matrix);
    QCOMPARE(int(media.colorCharacteristics->range), 1);
    QCOMPARE(int(media.resolution), 720);
    QCOMPARE(media.frameRate, 29.97);
    QCOMPARE(media.minimumBitRate, 4500000);
    QCOMPARE(media.bitRate, 4500000);
    QCOMPARE(media.audioInputDevice, 3);
    QCOMPARE(int(media.channelLayout), 6);
    QVERIFY(!media.threadloomScaling);
    QVERIFY(media.qualityEnhancement);
    QVERIFY(!media.allowApproximateGamma);
}

void TestScreenshareModalController::startWithoutSelectionDoesNothing()
{
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    const auto dialog = MakeDialog();
    dialog->SetBitRate(7000);
    dialog->execute();
    // Without a room closing asks nothing of anyone.
    dialog->closeModal();
    QVERIFY(TrackedEvents("content_stream_start").isEmpty());
    QVERIFY(!Corvanta::Configuration::ReadFromDisk<ScreenshareSettingsEntity>({}));
}

void TestScreenshareModalController::sourcesSortByNameAsBytes_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("by name") << QStringList{"B", "A"} << QStringList{"A", "B"};
    QTest::newRow("uppercase first") << QStringList{"alpha", "Zeta"} << QStringList{"Zeta", "alpha"};
    QTest::newRow("a prefix first") << QStringList{"Display 10", "Display 1"} << QStringList{"Display 1", "Display 10"};
    QTest::newRow("non-ASCII last") << QStringList{"Édition", "zed"} << QStringList{"zed", "Édition"};
}

void TestScreenshareModalController::sourcesSortByNameAsBytes()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    Sources sources;
    for (const QString &name : names)
        sources.emplace_back(int(sources.size()), name.toStdString());
    QStringList result;
    for (const auto &[id, name] : ScreensharePreviewListModel::SortByName(sources))
        result << QString::fromStdString(name);
    QCOMPARE(result, sorted);
}

void TestScreenshareModalController::refreshOfADestroyedListIsDropped()
{
    auto list = MakeThreadBound<ScreensharePreviewListModel>(std::weak_ptr<ViewContext>());
    QPointer<ScreensharePreviewListModel> watched = list.get();
    QSignalSpy previews(list.get(), &ScreensharePreviewListModel::PreviewsChanged);
    list->LoadSources();
    list->LoadSources();
    // A list that lives gets its merges (without a window no tile can be made, so none shows).
    QTRY_COMPARE(previews.count(), 2);
    QVERIFY(list->GetPreviews().isEmpty());

    list->LoadSources();
    list.reset();
    QTRY_VERIFY(watched.isNull());
    // The refresh in flight finds no list; nothing is left to touch.
    QTest::qWait(200);
}

QTEST_MAIN(TestScreenshareModalController)
#include "tst_screensharemodalcontroller.moc"
