/*
 * Checks how the Lodestar settings controller derives its choices from sources, source metadata,
 * user input and settings files, without a window or a real capture. The Settings fixture joins a
 * controller to a preview and starts the preview's observer; Report then delivers made-up metadata
 * under the fixture's capture ID and waits until it has been applied. Source lists are handed
 * straight to the controller's source list instead. Much depends on order: a choice follows the
 * source until something changes it, a user override freezes it, and a loaded file holds the bit
 * rate until the source has reported.
 */
#include "components/StreamModals/Lodestar/LodestarSettingsController.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "utils/OptionItem.h"

#include "LogCapture.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/LodestarSettingsEntity.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using Corvanta::LodestarMetadata;
using Corvanta::LodestarSourceInfo;

namespace {

// Keeps list order, so comparing the result checks the order of the choices as well as their
// names.
QStringList Names(const QList<OptionItem *> &items)
{
    QStringList names;
    for (const auto *item : items)
        names << item->GetName();
    return names;
}

// Gives IDs rather than display names, since the controller selects a source by ID.
QStringList SourceIds(const QList<LodestarSourceItem *> &items)
{
    QStringList ids;
    for (const auto *item : items)
        ids << item->GetValue();
    return ids;
}

// Sources written as "id:kind".
std::vector<LodestarSourceInfo> Sources(const QStringList &written)
{
    std::vector<LodestarSourceInfo> sources;
    for (const QString &entry : written) {
        LodestarSourceInfo source;
        // For example "P:2" becomes ID "P", name "Source P" and application kind 2. An entry
        // without a colon would get kind 0, because toInt yields 0 for an empty section.
        source.id = entry.section(':', 0, 0).toStdString();
        source.name = "Source " + source.id;
        source.applicationKind = entry.section(':', 1, 1).toInt();
        sources.push_back(source);
    }
    return sources;
}

// Builds a report of what a source delivers. The defaults describe 25 frames per second with
// stereo sound; the content ID stays 1 unless given, so successive reports count as the same
// content. Colour numbers are cast to their enums unchecked.
LodestarMetadata Metadata(int height, double frameRate = 25, int primaries = 1, int transfer = 1, int layout = 2,
                          uint32_t contentId = 1)
{
    LodestarMetadata metadata;
    metadata.contentId = contentId;
    metadata.hasVideo = true;
    // Multiplying before dividing keeps the integer result exact for common heights: 1080 * 16 / 9
    // is 1920, whereas 16 / 9 alone would truncate to 1.
    metadata.width = height * 16 / 9;
    metadata.height = height;
    metadata.frameRate = frameRate;
    metadata.pixelFormat = Corvanta::LodestarPixelFormat::V210;
    metadata.colorCharacteristics.primaries = static_cast<Corvanta::ColorSpacePrimaries>(primaries);
    metadata.colorCharacteristics.transfer = static_cast<Corvanta::TransferCharacteristic>(transfer);
    metadata.colorCharacteristics.matrix = Corvanta::LumaChromaMatrix::BT709;
    metadata.colorCharacteristics.range = Corvanta::VideoRange::Legal;
    // Layout 0 stands for a source without sound, so the audio flag and the layout cannot
    // contradict each other.
    metadata.hasAudio = layout > 0;
    metadata.audioSampleRate = 48000;
    metadata.audioChannelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(std::max(layout, 0));
    return metadata;
}

// A settings controller as the dialog wires it, its preview's observer told what the source delivers
// instead of watching a capture.
struct Settings {
    // Signals are connected before the capture ID is set and the observer started, so no report
    // can arrive before the controller listens.
    Settings()
    {
        controller.SetSourcePreview(&preview);
        QObject::connect(&preview, &SourcePreview::MetadataChanged, &controller,
                         &LodestarSettingsController::OnMetadataChanged);
        QObject::connect(&preview, &SourcePreview::ContentIDChanged, &controller,
                         &LodestarSettingsController::OnContentIDChanged);
        preview.SetCaptureId(CaptureId);
        preview.GetMetadata().StartLodestarObserver(Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager());
    }
    // The destructor body runs before the members are destroyed, so the observer is stopped while
    // the preview still exists.
    ~Settings() { preview.GetMetadata().StopObserver(); }
    // Returns once the settings have taken the report in.
    void Report(const LodestarMetadata &metadata)
    {
        // The controller was connected before this spy, so its slot has already run when the spy
        // records the signal. wait counts only signals emitted while it is waiting, which means
        // delivery has to come through the event loop. A failing QVERIFY here leaves only Report;
        // the calling test goes on but is marked as failed.
        QSignalSpy applied(&preview, &SourcePreview::MetadataChanged);
        Corvanta::Testing::DeliverStreamMetadata(CaptureId, metadata);
        QVERIFY(applied.wait(5000));
    }

    // The preview and the delivered metadata must use the same ID, since that is how a report is
    // addressed.
    static constexpr const char *CaptureId = "8:me:preview";
    // Members are destroyed in reverse order, so the controller, which was handed a pointer to the
    // preview, goes first. Keep this declaration above it.
    SourcePreview preview;
    LodestarSettingsController controller;
};

// The file lives in the caller's temporary directory and vanishes with it, so the directory must
// outlive the load. The name is fixed: a second call with the same directory overwrites the first
// file.
QString WriteSettingsFile(const QTemporaryDir &dir, const Corvanta::Configuration::LodestarSettingsEntity &entity)
{
    const QString path = dir.filePath("saved.cvc-lodestar");
    Corvanta::Configuration::WriteToDisk(entity, path.toStdString());
    return path;
}

} // namespace

// Each test builds its own Settings, so no choice or override carries over and no init or cleanup
// is needed.
class TestLodestarSettingsController : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void discoveryKeepsOrChoosesTheSource_data();
    void discoveryKeepsOrChoosesTheSource();
    void firstMetadataFillsTheChoicesThenLetsThemBe();
    void resolutionFollowsTheNearestListedHeight_data();
    void resolutionFollowsTheNearestListedHeight();
    void frameRateIsClampedAndNamed_data();
    void frameRateIsClampedAndNamed();
    void guardedSettersRefuseUnknownValues_data();
    void guardedSettersRefuseUnknownValues();
    void audioLayoutsFollowTheSourceChannels_data();
    void audioLayoutsFollowTheSourceChannels();
    void colourPresetsFollowTheSourceTransfer_data();
    void colourPresetsFollowTheSourceTransfer();
    void presetNotOfferedReadsAsCustom();
    void videoRangeOnlyForGenericSources();
    void userOverrideHoldsUntilTheContentChanges();
    void bitRateIsClampedAndFollowsTheFormat();
    void settingsFileAppliesAndLocksTheBitRate_data();
    void settingsFileAppliesAndLocksTheBitRate();
    void unreadableOrSourcelessFileChangesNothing();
    void frameMetadataMatchHidesTheUpdateMessage_data();
    void frameMetadataMatchHidesTheUpdateMessage();
    void resetReturnsToTheSource();
};

void TestLodestarSettingsController::initTestCase()
{
    Corvanta::Testing::SetLatencyMs(0);
}

// The column preferred is the source ID stored in a settings file. The rows set an order: a
// selection still listed stays, then the saved source if it is listed, then the first one. An
// empty report is the exception and leaves the selection alone, so a source that drops out briefly
// is not lost.
void TestLodestarSettingsController::discoveryKeepsOrChoosesTheSource_data()
{
    QTest::addColumn<int>("specialization");
    QTest::addColumn<QString>("selectedBefore");
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("selected");

    QTest::newRow("first report picks the first") << 0 << "" << "" << QStringList{"A:0", "B:0"}
                                                  << QStringList{"A", "B"} << "A";
    QTest::newRow("listed selection stays") << 0 << "B" << "" << QStringList{"A:0", "B:0"} << QStringList{"A", "B"}
                                            << "B";
    QTest::newRow("vanished selection falls to the first") << 0 << "B" << "" << QStringList{"A:0"}
                                                           << QStringList{"A"} << "A";
    QTest::newRow("vanished selection falls to the saved one") << 0 << "C" << "B" << QStringList{"A:0", "B:0"}
                                                               << QStringList{"A", "B"} << "B";
    QTest::newRow("empty report keeps the selection") << 0 << "B" << "" << QStringList{} << QStringList{} << "B";
    // The digit after the colon is matched against the flavour: flavour 2 keeps only "P:2" out of
    // three sources. An unknown flavour such as 5 filters nothing.
    QTest::newRow("Premiere Pro lists only its own") << 2 << "" << "" << QStringList{"G:0", "A:1", "P:2"}
                                                     << QStringList{"P"} << "P";
    QTest::newRow("Avid lists only its own") << 1 << "" << "" << QStringList{"G:0", "A:1", "P:2"}
                                             << QStringList{"A"} << "A";
    QTest::newRow("unknown flavour lists all") << 5 << "" << "" << QStringList{"G:0", "A:1"} << QStringList{"G", "A"}
                                               << "G";
}

void TestLodestarSettingsController::discoveryKeepsOrChoosesTheSource()
{
    QFETCH(int, specialization);
    QFETCH(QString, selectedBefore);
    QFETCH(QString, preferred);
    QFETCH(QStringList, reported);
    QFETCH(QStringList, listed);
    QFETCH(QString, selected);

    QTemporaryDir dir;
    Settings settings;
    auto &controller = settings.controller;
    // Must come before the sources, because the flavour decides which of them are listed.
    controller.SetSpecialization(specialization);
    if (!preferred.isEmpty())
        QVERIFY(controller.LoadSettings(WriteSettingsFile(dir, {preferred}).toStdString()));
    // Set after the file is loaded, since loading selects a source too. In the row with "C"
    // selected and "B" saved, this is what makes the two differ.
    controller.SetSourceIdSelected(selectedBefore);
    // Attached after the preparation, so the count of one covers just the single Take below, which
    // must apply its list before returning.
    QSignalSpy listChanged(&controller, &LodestarSettingsController::SourcesListChanged);

    controller.GetSourceList().Take(Sources(reported));
    QCOMPARE(listChanged.count(), 1);
    QCOMPARE(SourceIds(controller.GetSources()), listed);
    QCOMPARE(controller.GetSourceIdSelected(), selected);
}

// Covers how long a choice follows its source: it does so until its value first changes, and
// choosing 0 makes it follow again.
void TestLodestarSettingsController::firstMetadataFillsTheChoicesThenLetsThemBe()
{
    Settings settings;
    auto &controller = settings.controller;
    // A height other than the initial 1080 matters here. A report of 1080 would change nothing,
    // and the resolution would go on following the source.
    settings.Report(Metadata(720, 29.97, 9, 16, 2));
    QCOMPARE(controller.GetResolutionSelected(), 720);
    QCOMPARE(controller.GetFrameRateSelected(), 29.97);
    QCOMPARE(controller.GetPixelFormatSelected(), 4);
    // The preset is worked out from the colour pair: primaries 9 with transfer 16 give preset 6.
    QCOMPARE(controller.GetPredefinedColorCodePointsSelected(), 6);
    QCOMPARE(controller.GetAudioChannelLayoutSelected(), 2);

    // The first change stopped the following: a later source format leaves the choice.
    settings.Report(Metadata(1080, 29.97, 9, 16, 2));
    QCOMPARE(controller.GetResolutionSelected(), 720);
    // "Default for source" takes the source's resolution and follows it again.
    controller.SetResolutionSelected(0);
    QCOMPARE(controller.GetResolutionSelected(), 1080);
    settings.Report(Metadata(2160, 29.97, 9, 16, 2));
    QCOMPARE(controller.GetResolutionSelected(), 2160);
}

// A height that is not listed is mapped to the closest one that is: 540 lies 60 lines from 480 but
// 180 from 720.
void TestLodestarSettingsController::resolutionFollowsTheNearestListedHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("resolution");
    QTest::newRow("540 is nearer 480") << 540 << 480;
    // 600 is 120 lines from both 480 and 720, so this row also depends on a tie going to the lower
    // height.
    QTest::newRow("600 is nearer 480") << 600 << 480;
    // 900 is 180 lines from both 720 and 1080.
    QTest::newRow("900 ties, the earlier wins") << 900 << 720;
    QTest::newRow("exact") << 1080 << 1080;
    // Zero is not rounded up to the smallest real height; the selection reads 0.
    QTest::newRow("no lines") << 0 << 0;
}

void TestLodestarSettingsController::resolutionFollowsTheNearestListedHeight()
{
    QFETCH(int, height);
    QFETCH(int, resolution);
    // A new fixture per row is needed, because a resolution that has changed once no longer
    // follows later reports.
    Settings settings;
    settings.Report(Metadata(height));
    QCOMPARE(settings.controller.GetResolutionSelected(), resolution);
}

// Rates are limited to the range 1 to 60. Only exactly 0 means follow the source; a negative rate
// is clamped to 1 like other low values. The stored rate keeps its precision while the text is
// rounded: 30000 / 1001 is about 29.97003 and shows as 29.97.
void TestLodestarSettingsController::frameRateIsClampedAndNamed_data()
{
    QTest::addColumn<double>("written");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("above 60") << 75.0 << 60.0 << "60";
    QTest::newRow("below 1") << 0.5 << 1.0 << "1";
    QTest::newRow("negative") << -5.0 << 1.0 << "1";
    QTest::newRow("film") << 23.976 << 23.976 << "23.98";
    QTest::newRow("NTSC") << 30000.0 / 1001 << 30000.0 / 1001 << "29.97";
    QTest::newRow("follow the source") << 0.0 << 25.0 << "25";
}

void TestLodestarSettingsController::frameRateIsClampedAndNamed()
{
    QFETCH(double, written);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    Settings settings;
    settings.Report(Metadata(1080, 25));
    // Moves the rate away from the source's 25 first. Otherwise the row that writes 0 would pass
    // even if the write did nothing.
    settings.controller.SetFrameRateSelected(12);
    // Writing by property name exercises the property as the user interface sees it, including its
    // link to the setter.
    settings.controller.setProperty("frameRateSelected", written);
    QCOMPARE(settings.controller.GetFrameRateSelected(), stored);
    QCOMPARE(settings.controller.property("frameRateSelectedString").toString(), shown);
}

// Several refused values lie between accepted ones, such as layout 3 between 2 and 6, so a plain
// range check would not pass these rows.
void TestLodestarSettingsController::guardedSettersRefuseUnknownValues_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("pixel format 7") << "pixelFormatSelected" << 7 << "Tried to set pixel format to nonexistent value: 7";
    QTest::newRow("pixel format -1") << "pixelFormatSelected" << -1
                                     << "Tried to set pixel format to nonexistent value: -1";
    QTest::newRow("audio layout 3") << "audioChannelLayoutSelected" << 3
                                    << "Tried to set audio channel layout to nonexistent value: 3";
    QTest::newRow("preset 8") << "predefinedColorCodePointsSelected" << 8
                              << "Tried to set color code points to nonexistent value: 8";
    QTest::newRow("primaries 3") << "colorSpacePrimariesSelected" << 3
                                 << "Tried to set color space primaries to nonexistent value: 3";
    // 257 would turn into 1 if it were narrowed to eight bits, so the value has to be checked
    // before such a conversion.
    QTest::newRow("primaries 257") << "colorSpacePrimariesSelected" << 257
                                   << "Tried to set color space primaries to nonexistent value: 257";
    QTest::newRow("transfer 3") << "transferCharacteristicSelected" << 3
                                << "Tried to set transfer function to nonexistent value: 3";
    QTest::newRow("range 3") << "videoRangeSelected" << 3 << "Tried to set video range to nonexistent value: 3";
}

// A refused write must leave three traces: its own log message, an unchanged property and no
// colour signal, even for the colour properties.
void TestLodestarSettingsController::guardedSettersRefuseUnknownValues()
{
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(QString, message);
    Settings settings;
    const QByteArray name = property.toUtf8();
    const QVariant before = settings.controller.property(name);
    LogCapture log;
    // Attached after the fixture is built, so signals from its setup are not counted.
    QSignalSpy colour(&settings.controller, &LodestarSettingsController::ColorCharacteristicsSelectedChanged);
    settings.controller.setProperty(name, value);
    QVERIFY(log.Contains(2, message.toStdString()));
    QCOMPARE(settings.controller.property(name), before);
    QCOMPARE(colour.count(), 0);
}

// The choices stop at the source's channel count: a 5.1 source gets no 7.1 and a stereo source no
// 5.1. Mono is offered only when the source itself is mono.
void TestLodestarSettingsController::audioLayoutsFollowTheSourceChannels_data()
{
    QTest::addColumn<int>("sourceLayout");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("mono") << 1 << QStringList{"Default for source", "None", "Mono"};
    QTest::newRow("stereo") << 2 << QStringList{"Default for source", "None", "Stereo"};
    QTest::newRow("5.1") << 6 << QStringList{"Default for source", "None", "Stereo", "5.1"};
    QTest::newRow("no audio") << 0 << QStringList{"Default for source", "None"};
}

void TestLodestarSettingsController::audioLayoutsFollowTheSourceChannels()
{
    QFETCH(int, sourceLayout);
    QFETCH(QStringList, offered);
    Settings settings;
    // Before any source: every layout the encoder takes.
    QCOMPARE(Names(settings.controller.property("audioChannelLayoutList").value<QList<OptionItem *>>()),
             (QStringList{"Default for source", "None", "Stereo", "5.1", "7.1"}));
    settings.Report(Metadata(1080, 25, 1, 1, sourceLayout));
    QCOMPARE(Names(settings.controller.property("audioChannelLayoutList").value<QList<OptionItem *>>()), offered);
    // The selection uses the same numbers as the report, so a source without sound selects layout
    // 0.
    QCOMPARE(settings.controller.GetAudioChannelLayoutSelected(), sourceLayout);
}

// The source's transfer decides which presets are offered. A gamma source gets only the gamma
// presets, HLG adds its own but not PQ, and an unspecified transfer rules nothing out.
void TestLodestarSettingsController::colourPresetsFollowTheSourceTransfer_data()
{
    QTest::addColumn<int>("transfer");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("gamma 2.4") << 1 << QStringList{"Rec. 709 / Gamma 2.4", "Rec. 2020 / Gamma 2.4", "Custom"};
    QTest::newRow("HLG") << 18
                         << QStringList{"Rec. 709 / Gamma 2.4", "Rec. 2020 / Gamma 2.4", "Rec. 2020 / HLG", "Custom"};
    QTest::newRow("unspecified") << 2
                                 << QStringList{"Rec. 709 / Gamma 2.4", "P3-D65 / PQ (ST 2084)",
                                                "Rec. 2020 / Gamma 2.4", "Rec. 2020 / PQ (ST 2084)",
                                                "Rec. 2020 / HLG", "Custom"};
}

void TestLodestarSettingsController::colourPresetsFollowTheSourceTransfer()
{
    QFETCH(int, transfer);
    QFETCH(QStringList, offered);
    Settings settings;
    // One report must rebuild the list exactly once; a second signal would make views reload it
    // for nothing.
    QSignalSpy rebuilt(&settings.controller, &LodestarSettingsController::PredefinedColorCodePointsListChanged);
    // Primaries are 9 in each row and Rec. 709 is still offered, which shows that primaries do not
    // narrow the list.
    settings.Report(Metadata(1080, 25, 9, transfer));
    QCOMPARE(rebuilt.count(), 1);
    QCOMPARE(Names(settings.controller.property("predefinedColorCodePointsList").value<QList<OptionItem *>>()),
             offered);
}

// The selected preset as read back can differ from the colour in use. With no source reported,
// preset 2 reads as 0 although its primaries 11 and transfer 64 have been applied, so use
// GetColorCharacteristics for the real values.
void TestLodestarSettingsController::presetNotOfferedReadsAsCustom()
{
    Settings settings;
    auto &controller = settings.controller;
    controller.SetPredefinedColorCodePointsSelected(2);
    QCOMPARE(controller.GetPredefinedColorCodePointsSelected(), 0);
    QCOMPARE(int(controller.GetColorCharacteristics().primaries), 11);
    QCOMPARE(int(controller.GetColorCharacteristics().transfer), 64);

    // "Custom" starts from the preset chosen before it.
    controller.SetPredefinedColorCodePointsSelected(7);
    controller.SetPredefinedColorCodePointsSelected(0);
    // Preset 7 stands for primaries 9 with transfer 18, and switching to custom keeps that pair as
    // the starting point for editing.
    QCOMPARE(controller.GetColorSpacePrimariesSelected(), 9);
    QCOMPARE(controller.GetTransferCharacteristicSelected(), 18);
}

// Whether the range can be chosen depends on the kind of the selected source, not on the flavour,
// which is left untouched here.
void TestLodestarSettingsController::videoRangeOnlyForGenericSources()
{
    Settings settings;
    auto &controller = settings.controller;
    controller.GetSourceList().Take(Sources({"P:2"}));
    QVERIFY(!controller.CanSelectVideoRange());
    LogCapture log;
    QSignalSpy colour(&controller, &LodestarSettingsController::ColorCharacteristicsSelectedChanged);
    // Unlike the setters that refuse unknown values, this one ignores the call silently: 2 is a
    // valid range, it just cannot be chosen for this source.
    controller.SetVideoRangeSelected(2);
    QCOMPARE(controller.GetVideoRangeSelected(), 1);
    QCOMPARE(colour.count(), 0);
    QVERIFY(!log.Mentions("video range"));

    QSignalSpy canSelect(&controller, &LodestarSettingsController::CanSelectVideoRangeChanged);
    // The new list no longer holds "P", so the selection moves to "G" and the range becomes
    // selectable without a user action.
    controller.GetSourceList().Take(Sources({"G:0"}));
    QVERIFY(controller.CanSelectVideoRange());
    QVERIFY(canSelect.count() > 0);
    controller.SetVideoRangeSelected(2);
    QCOMPARE(controller.GetVideoRangeSelected(), 2);
}

void TestLodestarSettingsController::userOverrideHoldsUntilTheContentChanges()
{
    Settings settings;
    auto &controller = settings.controller;
    // 1080 equals the initial resolution, so the resolution keeps following the source, while the
    // frame rate changes to 25 and stops. The last two checks of this test depend on that
    // difference.
    settings.Report(Metadata(1080, 25, 1, 1, 2, 1));
    controller.SetPredefinedColorCodePointsSelected(5);
    controller.SetSettingsOverriddenByUser(true);

    // Overridden: the source's new format is only noted.
    settings.Report(Metadata(720, 50, 9, 18, 1, 1));
    QCOMPARE(controller.GetResolutionSelected(), 1080);
    QCOMPARE(controller.GetPredefinedColorCodePointsSelected(), 5);
    // An override freezes selections, not the lists: the offered layouts already match the new
    // mono source.
    QCOMPARE(Names(controller.property("audioChannelLayoutList").value<QList<OptionItem *>>()),
             (QStringList{"Default for source", "None", "Mono"}));

    // New content clears the override; its colour applies again.
    settings.Report(Metadata(720, 50, 9, 16, 1, 2));
    QVERIFY(!controller.GetSettingsOverriddenByUser());
    QCOMPARE(controller.GetPredefinedColorCodePointsSelected(), 6);
    // The first report matched the resolution, which still follows the source; the frame rate it
    // changed does not.
    QCOMPARE(controller.GetResolutionSelected(), 720);
    QCOMPARE(controller.GetFrameRateSelected(), 25.0);
}

void TestLodestarSettingsController::bitRateIsClampedAndFollowsTheFormat()
{
    Settings settings;
    auto &controller = settings.controller;
    controller.SetResolutionSelected(720);
    // Pixel format 1 is the one in force before a choice or report. The expected rate is taken
    // from the shared helper instead of a literal, so the test keeps pace with that table.
    const int defaultFor720 = Corvanta::StreamUtils::GetDefaultBitRateForFormat(Corvanta::StreamPixelFormat(1), 720);
    QCOMPARE(controller.GetBitRate(), std::clamp(defaultFor720, 1000, 36000));
    controller.SetPixelFormatSelected(4);
    QCOMPARE(controller.GetBitRate(),
             std::clamp(Corvanta::StreamUtils::GetDefaultBitRateForFormat(Corvanta::StreamPixelFormat(4), 720), 1000,
                        36000));

    // Out-of-range input is pulled to the nearest limit: 50000 becomes 36000 and 500 becomes 1000.
    controller.setProperty("bitRate", 50000);
    QCOMPARE(controller.GetBitRate(), 36000);
    controller.setProperty("bitRate", 500);
    QCOMPARE(controller.GetBitRate(), 1000);
    // The user's bit rate holds when the format changes.
    controller.SetResolutionSelected(2160);
    QCOMPARE(controller.GetBitRate(), 1000);
}

// A saved rate outside the range is replaced, not clamped: 0 does not become 1000 and 40000 does
// not become 36000, both end at 3000.
void TestLodestarSettingsController::settingsFileAppliesAndLocksTheBitRate_data()
{
    QTest::addColumn<int>("savedBitRate");
    QTest::addColumn<int>("applied");
    QTest::newRow("in range") << 12000 << 12000;
    QTest::newRow("zero") << 0 << 3000;
    QTest::newRow("too high") << 40000 << 3000;
}

// Loading a file counts as a user override, so the source's own format does not replace the loaded
// values, and the update message is shown.
void TestLodestarSettingsController::settingsFileAppliesAndLocksTheBitRate()
{
    QFETCH(int, savedBitRate);
    QFETCH(int, applied);
    QTemporaryDir dir;
    Corvanta::Configuration::LodestarSettingsEntity saved;
    saved.sourceId = "B";
    saved.resolution = 720;
    saved.frameRate = 24;
    saved.pixelFormat = 5;
    saved.colorSpacePrimaries = 9;
    saved.transferCharacteristic = 18;
    saved.videoRange = 1;
    saved.audioChannelLayout = 6;
    saved.frameSync = true;
    saved.bitRate = savedBitRate;

    Settings settings;
    auto &controller = settings.controller;
    // Taking the list selects "A" first, so finding "B" afterwards proves that the file changed
    // the selection.
    controller.GetSourceList().Take(Sources({"A:0", "B:0"}));
    QVERIFY(controller.LoadSettings(WriteSettingsFile(dir, saved).toStdString()));
    QCOMPARE(controller.GetSourceIdSelected(), QString("B"));
    QCOMPARE(controller.GetResolutionSelected(), 720);
    QCOMPARE(controller.GetFrameRateSelected(), 24.0);
    QCOMPARE(controller.GetPixelFormatSelected(), 5);
    // The file stores no preset; 7 is derived from the saved primaries 9 and transfer 18.
    QCOMPARE(controller.GetPredefinedColorCodePointsSelected(), 7);
    QVERIFY(controller.GetEnableFrameSync());
    QCOMPARE(controller.GetBitRate(), applied);
    QVERIFY(controller.GetSettingsOverriddenByUser());
    QVERIFY(controller.GetShowUpdateSettingsMessage());

    // Until the source has reported once, the file's bit rate holds.
    controller.SetBitRate(20000);
    QCOMPARE(controller.GetBitRate(), applied);
    settings.Report(Metadata(1080));
    // The same call that was ignored before the report now takes effect, so the hold is lifted by
    // the report and not by time.
    controller.SetBitRate(20000);
    QCOMPARE(controller.GetBitRate(), 20000);
}

// A file is judged before it is applied. The first one names no source, so its resolution of 480
// must not reach the controller, which stays at its initial 1080 and is not marked as overridden.
void TestLodestarSettingsController::unreadableOrSourcelessFileChangesNothing()
{
    QTemporaryDir dir;
    Settings settings;
    auto &controller = settings.controller;
    Corvanta::Configuration::LodestarSettingsEntity sourceless;
    sourceless.resolution = 480;
    QVERIFY(!controller.LoadSettings(WriteSettingsFile(dir, sourceless).toStdString()));
    QVERIFY(!controller.LoadSettings(dir.filePath("missing.cvc-lodestar").toStdString()));
    QCOMPARE(controller.GetResolutionSelected(), 1080);
    QVERIFY(!controller.GetSettingsOverriddenByUser());

    // Nothing is written while no source is chosen.
    const QString exported = dir.filePath("exported.cvc-lodestar");
    controller.SaveSettings(exported.toStdString());
    QVERIFY(!QFile::exists(exported));
}

// With the selection at 1080, taller frames count as a match unless transport is optimised; then
// 2160 against 1080 is a difference. Frames shorter than the selection differ, and so do frames
// without sound, even at the right height.
void TestLodestarSettingsController::frameMetadataMatchHidesTheUpdateMessage_data()
{
    QTest::addColumn<bool>("optimizeTransport");
    QTest::addColumn<int>("frameHeight");
    QTest::addColumn<int>("frameLayout");
    QTest::addColumn<bool>("stillShown");
    QTest::newRow("taller frames match without transport optimisation") << false << 2160 << 2 << false;
    QTest::newRow("taller frames differ with transport optimisation") << true << 2160 << 2 << true;
    QTest::newRow("exact frames") << true << 1080 << 2 << false;
    QTest::newRow("shorter frames") << false << 720 << 2 << true;
    QTest::newRow("frames without sound never match") << false << 1080 << 0 << true;
}

void TestLodestarSettingsController::frameMetadataMatchHidesTheUpdateMessage()
{
    QFETCH(bool, optimizeTransport);
    QFETCH(int, frameHeight);
    QFETCH(int, frameLayout);
    QFETCH(bool, stillShown);
    Settings settings;
    auto &controller = settings.controller;
    settings.Report(Metadata(1080, 25, 1, 1, 2));
    controller.SetOptimizeTransport(optimizeTransport);
    // The message is switched on by hand, as only a visible message can be hidden by a match. The
    // spy comes after it so that the setup is not counted.
    controller.SetShowUpdateSettingsMessage(true);
    QSignalSpy changed(&controller, &LodestarSettingsController::FrameMetadataChanged);

    auto frames = Metadata(frameHeight, 25, 1, 1, frameLayout);
    // This differs from the reported V210 in every row, and matching rows still hide the message,
    // so pixel format takes no part in the comparison.
    frames.pixelFormat = Corvanta::LodestarPixelFormat::UYVY;
    controller.OnFrameMetadata(frames);
    QCOMPARE(controller.GetShowUpdateSettingsMessage(), stillShown);
    // The signal tells that the frame data changed, so it is expected once whether or not the
    // frames match the settings.
    QCOMPARE(changed.count(), 1);
    // The same frames again are no news.
    controller.OnFrameMetadata(frames);
    QCOMPARE(changed.count(), 1);
}

// Reset goes back to the last reported format, not to the controller's initial values: the
// resolution returns to 720 rather than 1080.
void TestLodestarSettingsController::resetReturnsToTheSource()
{
    Settings settings;
    auto &controller = settings.controller;
    settings.Report(Metadata(720, 29.97, 9, 16, 2));
    // Each value set from here on differs from what the reset must produce, so a setting the reset
    // forgot would show up.
    controller.SetResolutionSelected(2160);
    controller.SetPixelFormatSelected(6);
    controller.SetPredefinedColorCodePointsSelected(1);
    controller.SetAllowApproximateGamma(false);
    controller.SetEnableFrameSync(true);
    controller.SetEnhanceQuality(true);
    controller.SetBitRate(20000);
    controller.SetSettingsOverriddenByUser(true);

    controller.ResetToSourceDefaults();
    QCOMPARE(controller.GetResolutionSelected(), 720);
    QCOMPARE(controller.GetFrameRateSelected(), 29.97);
    QCOMPARE(controller.GetPixelFormatSelected(), 4);
    QCOMPARE(controller.GetPredefinedColorCodePointsSelected(), 6);
    QVERIFY(controller.GetAllowApproximateGamma());
    QVERIFY(!controller.GetEnableFrameSync());
    // Quality enhancement is not a format: it stays.
    QVERIFY(controller.GetEnhanceQuality());
    // Reset also drops the user's 20000, which would otherwise survive format changes, and returns
    // to the default for pixel format 4 at 720 lines.
    QCOMPARE(controller.GetBitRate(),
             std::clamp(Corvanta::StreamUtils::GetDefaultBitRateForFormat(Corvanta::StreamPixelFormat(4), 720), 1000,
                        36000));
    QVERIFY(!controller.GetSettingsOverriddenByUser());
    QVERIFY(controller.GetShowUpdateSettingsMessage());
}

QTEST_MAIN(TestLodestarSettingsController)
#include "tst_lodestarsettingscontroller.moc"
