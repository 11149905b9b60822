/*
 * Runs the capture-card settings controller against made-up demo cards, so no hardware is needed.
 * Before every test the cards are loaded into the shared device manager and the stored settings
 * are overwritten with defaults. A test then usually builds a controller with a colour preview,
 * waits for the first device report, and changes values through setters or Qt properties. Results
 * are read back from getters, signal counts and saved files. Because the device manager is one
 * shared instance, cards marked as in use have to be freed again after each test.
 */
#include "components/StreamModals/DeckLink/DeckLinkSettingsController.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "utils/OptionItem.h"

#include "JoinedLiveRoom.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/DeckLinkDevice.h>
#include <Corvanta/DeckLinkManager.h>
#include <Corvanta/DeckLinkSettingsEntity.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoColorCharacteristics.h>
#include <Corvanta/VideoRoom.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Collects the labels in list order, so comparing the result also checks the order of the entries.
QStringList Names(const QList<OptionItem *> &items)
{
    QStringList names;
    for (const auto *item : items)
        names << item->GetName();
    return names;
}

// Takes one flag per entry in the same order as Names(), so index n in both results describes the
// same card.
QList<bool> Enabled(const QList<OptionItem *> &items)
{
    QList<bool> enabled;
    for (const auto *item : items)
        enabled << item->IsEnabled();
    return enabled;
}

// The demo's cards: "A" (1), "B" (2) and "C" (3) capture; "Out" (4) only plays out. Card 2 reports an
// SDI 2160p25 10-bit 4:2:2 signal on its input; the others report nothing.
void LoadCards()
{
    // The order inside "connections" matters: a card without a report starts on its first entry.
    // For card 1 that is 2, which the tests below see listed as "HDMI".
    QJsonArray devices{
        QJsonObject{{"id", 1}, {"name", "A"}, {"connections", QJsonArray{2, 1}}, {"displayModes", QJsonArray{5, 9, 46}}},
        QJsonObject{{"id", 2},
                    {"name", "B"},
                    {"connections", QJsonArray{2, 1}},
                    {"displayModes", QJsonArray{5, 9, 46}},
                    {"inputConnection", 1},
                    {"inputDisplayMode", 46},
                    {"inputPixelFormat", 5}},
        QJsonObject{{"id", 3}, {"name", "C"}, {"connections", QJsonArray{}}, {"displayModes", QJsonArray{}}},
        QJsonObject{{"id", 4}, {"name", "Out"}, {"input", false}},
    };
    // Loading comes before Rescan(), because the scan is what makes the manager take up the new
    // device list.
    Corvanta::Testing::LoadDemoDataJson(
        QJsonDocument(QJsonObject{{"deckLink", QJsonObject{{"devices", devices}}}}).toJson().toStdString());
    Corvanta::DeckLinkManager::Instance()->Rescan();
}

// Changes the status on the shared device, so it outlasts the controller of the test that set it.
// cleanup() undoes it for cards 1 to 3.
void SetInUse(int id, bool inUse)
{
    // Tests without cards leave nothing to free.
    if (const auto card = Corvanta::DeckLinkManager::Instance()->GetDeviceFromId(id))
        card->SetInputStatus(inUse ? Corvanta::DeckLinkInputDeviceStatus::Capturing
                                   : Corvanta::DeckLinkInputDeviceStatus::Idle);
}

// A settings controller as the dialog wires it, with a preview holding its colour, after the first report.
struct Settings {
    // Returns after the first device report, so a test can select cards and compare values
    // straight away. A test that needs a different set of cards has to load it before constructing
    // this.
    Settings()
    {
        controller.SetSourcePreview(&preview);
        // The spy exists before ApplySettings() is called, so the report cannot slip past it. The
        // wait below runs the event loop and ends early once a report arrives.
        QSignalSpy ready(&controller, &DeckLinkSettingsController::DevicesReady);
        controller.ApplySettings();
        ready.wait(5000);
    }
    // Declared before the controller on purpose: members are destroyed in reverse order, so the
    // preview is still alive while the controller that was given its address goes away.
    SourcePreview preview;
    DeckLinkSettingsController controller;
};

} // namespace

// Qt Test runs the private slots in the order they are declared. init() and cleanup() surround
// every test, and for a test with a "_data" partner they surround each row of its table.
class TestDeckLinkSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void discoveryListsTheInputCards_data();
    void discoveryListsTheInputCards();
    void aCardFollowsItsInputOrTheDefaults_data();
    void aCardFollowsItsInputOrTheDefaults();
    void choicesOutsideTheirSetAreIgnored_data();
    void choicesOutsideTheirSetAreIgnored();
    void bitRateIsClampedAndFollowsTheFormat();
    void presetSetsTheColourAndKeepsTheRange();
    void labelsWithoutACard();
    void exportedSettingsComeBackOnAnyCard();
    void nothingIsSavedOrLoadedWithoutACard();
    void resetKeepsBitRateAndEnhancement();
    void integrationViewRunsOnceHoweverOftenStarted();
};

void TestDeckLinkSettings::initTestCase()
{
    // Takes the simulated delay out of the demo backend, so the waits in the tests end quickly.
    Corvanta::Testing::SetLatencyMs(0);
}

void TestDeckLinkSettings::init()
{
    LoadCards();
    // Stores a default entity under the empty file name, so choices remembered by an earlier test
    // cannot become the starting values of the next one.
    Corvanta::Configuration::WriteToDisk(Corvanta::Configuration::DeckLinkSettingsEntity{}, {});
}

// Qt Test calls this after a failed test as well, so a card left in use cannot change which card
// the next test finds first. Card 4 is not freed because no test marks it.
void TestDeckLinkSettings::cleanup()
{
    for (const int id : {1, 2, 3})
        SetInUse(id, false);
}

void TestDeckLinkSettings::discoveryListsTheInputCards_data()
{
    QTest::addColumn<QList<int>>("inUse");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<bool>>("enabled");
    // The expected card id, where -1 means that no card is selected.
    QTest::addColumn<int>("selected");

    QTest::newRow("all free: the first") << QList<int>{} << QStringList{"A", "B", "C"}
                                         << QList<bool>{true, true, true} << 1;
    // With card 1 taken, its entry stays in the list but is disabled and marked, and the selection
    // moves on to card 2.
    QTest::newRow("first in use: the next free") << QList<int>{1} << QStringList{"A (in use)", "B", "C"}
                                                 << QList<bool>{false, true, true} << 2;
    QTest::newRow("all in use: none") << QList<int>{1, 2, 3}
                                      << QStringList{"A (in use)", "B (in use)", "C (in use)"}
                                      << QList<bool>{false, false, false} << -1;
}

void TestDeckLinkSettings::discoveryListsTheInputCards()
{
    QFETCH(QList<int>, inUse);
    QFETCH(QStringList, names);
    QFETCH(QList<bool>, enabled);
    QFETCH(int, selected);
    // The cards are taken before the controller exists, so its very first report already sees them
    // in use.
    for (const int id : inUse)
        SetInUse(id, true);

    DeckLinkSettingsController controller;
    QSignalSpy ready(&controller, &DeckLinkSettingsController::DevicesReady);
    controller.ApplySettings();
    QVERIFY(ready.wait(5000));
    // Card 4 is loaded too but must not show up here, since it has no input.
    QCOMPARE(Names(controller.GetDeviceList()), names);
    QCOMPARE(Enabled(controller.GetDeviceList()), enabled);
    QCOMPARE(controller.GetDeviceIDSelected(), selected);
    // One ApplySettings() call gives exactly one report. Later reports come from status changes,
    // as the block below relies on.
    QCOMPARE(ready.count(), 1);

    // A card taken after it was chosen stays chosen; the next report only marks it.
    if (selected != -1) {
        // Nothing asks the controller to refresh here: the status change on the device must itself
        // lead to the next report.
        SetInUse(selected, true);
        QVERIFY(ready.wait(5000));
        QCOMPARE(controller.GetDeviceIDSelected(), selected);
        // The label has to be updated together with the list. For card 1 both must now read "A (in
        // use)".
        QVERIFY(Names(controller.GetDeviceList()).contains(controller.GetDeviceLabel()));
        QVERIFY(controller.GetDeviceLabel().endsWith(" (in use)"));
    }
}

void TestDeckLinkSettings::aCardFollowsItsInputOrTheDefaults_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("connection");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<int>("pixelFormat");
    QTest::addColumn<QStringList>("connections");

    // Without a report: the card's first connection and 1080p 23.98.
    QTest::newRow("silent card") << 1 << 2 << 5 << 1 << QStringList{"HDMI", "SDI"};
    // Card 2's own report wins over the first list entry: its list starts with 2, yet the selected
    // connection is 1, because that is where the signal is.
    QTest::newRow("card with a signal") << 2 << 1 << 46 << 5 << QStringList{"HDMI", "SDI"};
    // A card that offers and reports nothing keeps what the previous card had.
    QTest::newRow("card without lists") << 3 << 2 << 5 << 1 << QStringList{};
}

void TestDeckLinkSettings::aCardFollowsItsInputOrTheDefaults()
{
    QFETCH(int, card);
    QFETCH(int, connection);
    QFETCH(int, displayMode);
    QFETCH(int, pixelFormat);
    QFETCH(QStringList, connections);
    // Discovery has already selected card 1 at this point. That is why card 3, which brings no
    // values of its own, is expected to end up with card 1's 2, 5 and 1.
    Settings settings;
    auto &controller = settings.controller;
    controller.SetDeviceIDSelected(card);
    QCOMPARE(Names(controller.GetConnectionTypeList()), connections);
    QCOMPARE(controller.GetConnectionTypeSelectedValue(), connection);
    QCOMPARE(controller.GetDisplayModeSelectedValue(), displayMode);
    QCOMPARE(controller.GetPixelFormatSelected(), pixelFormat);
    // The same layout is expected in every row, because the demo cards report nothing about audio.
    QCOMPARE(controller.GetAudioChannelLayoutSelected(), 2);
}

void TestDeckLinkSettings::choicesOutsideTheirSetAreIgnored_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("connection 7") << QByteArray("connectionTypeSelected") << 7 << false;
    // Accepted although card 1, which is selected, lists only 2 and 1. The setter checks against
    // all known connections, not against what the card offers.
    QTest::newRow("connection 3") << QByteArray("connectionTypeSelected") << 3 << true;
    QTest::newRow("display mode 110") << QByteArray("displayModeSelected") << 110 << false;
    QTest::newRow("display mode -2") << QByteArray("displayModeSelected") << -2 << false;
    // Together with the row for 110 this pins the upper end of the accepted modes. Mode 109 is not
    // in card 1's list either, and is still taken.
    QTest::newRow("display mode 109") << QByteArray("displayModeSelected") << 109 << true;
    QTest::newRow("pixel format 7") << QByteArray("pixelFormatSelected") << 7 << false;
    QTest::newRow("preset 8") << QByteArray("predefinedColorCodePointsSelected") << 8 << false;
    // The accepted primaries have gaps, so a plain range check would not do: 3 is refused while
    // the higher 22 is taken. The transfer rows show the same with 3 and 64.
    QTest::newRow("primaries 3") << QByteArray("colorSpacePrimariesSelected") << 3 << false;
    QTest::newRow("primaries 22") << QByteArray("colorSpacePrimariesSelected") << 22 << true;
    QTest::newRow("transfer 3") << QByteArray("transferCharacteristicSelected") << 3 << false;
    QTest::newRow("transfer 64") << QByteArray("transferCharacteristicSelected") << 64 << true;
    QTest::newRow("range 3") << QByteArray("videoRangeSelected") << 3 << false;
    QTest::newRow("layout 4") << QByteArray("audioChannelLayoutSelected") << 4 << false;
    QTest::newRow("layout 6") << QByteArray("audioChannelLayoutSelected") << 6 << true;
}

void TestDeckLinkSettings::choicesOutsideTheirSetAreIgnored()
{
    QFETCH(QByteArray, property);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    Settings settings;
    auto &controller = settings.controller;
    // Read after the first report, so it holds what the controller settled on for card 1. A
    // refused write must leave exactly this value.
    const QVariant before = controller.property(property);
    QSignalSpy anything(&controller, &DeckLinkSettingsController::SettingLabelsChanged);
    QSignalSpy colour(&controller, &DeckLinkSettingsController::ColorCharacteristicsSelectedChanged);
    // True here only says that the property exists and the value could be converted. Whether the
    // setter took the value shows in the comparison that follows.
    QVERIFY(controller.setProperty(property, value));
    QCOMPARE(controller.property(property).toInt(), accepted ? value : before.toInt());
    // Counts are not negative, so a sum of 0 proves that neither signal was sent.
    if (!accepted)
        QCOMPARE(anything.count() + colour.count(), 0);
    // Writing the held value again announces nothing.
    QSignalSpy again(&controller, &DeckLinkSettingsController::ColorCharacteristicsSelectedChanged);
    // Fresh spies are used because the earlier ones may already hold signals from the accepted
    // write.
    QSignalSpy labels(&controller, &DeckLinkSettingsController::SettingLabelsChanged);
    controller.setProperty(property, controller.property(property));
    QCOMPARE(again.count() + labels.count(), 0);
}

void TestDeckLinkSettings::bitRateIsClampedAndFollowsTheFormat()
{
    Settings settings;
    auto &controller = settings.controller;
    QSignalSpy changed(&controller, &DeckLinkSettingsController::BitRateChanged);
    // Limits are 1000 and 36000: 500 is raised to the lower one, and 40000 is cut to the upper
    // one.
    controller.SetBitRate(500);
    QCOMPARE(controller.GetBitRate(), 1000);
    controller.SetBitRate(40000);
    QCOMPARE(controller.GetBitRate(), 36000);
    // A value above the limit differs from the stored limit each time: announced each time.
    controller.SetBitRate(40000);
    QCOMPARE(changed.count(), 3);

    // 7000 is a rate no default was asked for, so the next comparison shows that choosing a mode
    // replaces even a rate set by hand.
    controller.SetBitRate(7000);
    controller.SetDisplayModeSelected(9);
    QCOMPARE(controller.GetBitRate(),
             Corvanta::StreamUtils::GetDefaultBitRateForFormat(Corvanta::StreamPixelFormat::YUV420P8, 1080));
    // The pixel format alone is enough to bring a new default; the mode stays at 9, so the height
    // is still 1080.
    controller.SetPixelFormatSelected(5);
    QCOMPARE(controller.GetBitRate(),
             Corvanta::StreamUtils::GetDefaultBitRateForFormat(Corvanta::StreamPixelFormat::YUV422P10, 1080));
    // The default of a 2160p mode lies above the limit.
    controller.SetDisplayModeSelected(46);
    // The clamp applies to computed defaults as well as to written values.
    QCOMPARE(controller.GetBitRate(), 36000);
    // A mode the card does not offer leaves the bit rate.
    controller.SetBitRate(7000);
    controller.SetDisplayModeSelected(23);
    QCOMPARE(controller.GetBitRate(), 7000);
}

void TestDeckLinkSettings::presetSetsTheColourAndKeepsTheRange()
{
    Settings settings;
    auto &controller = settings.controller;
    // Set before the preset, so that a preset which reset the range would be caught by the
    // comparison below.
    controller.SetVideoRangeSelected(2);
    QSignalSpy colour(&controller, &DeckLinkSettingsController::ColorCharacteristicsSelectedChanged);
    controller.SetPredefinedColorCodePointsSelected(4);
    QCOMPARE(controller.GetColorSpacePrimariesSelected(), 12);
    QCOMPARE(controller.GetTransferCharacteristicSelected(), 16);
    QCOMPARE(controller.GetVideoRangeSelected(), 2);
    QCOMPARE(settings.preview.GetTaggedColorCharacteristics(), controller.GetColorCharacteristics());
    // Primaries and transfer both change, yet listeners are told once, after the whole colour is
    // in place.
    QCOMPARE(colour.count(), 1);
    controller.SetColorSpacePrimariesSelected(1);
    // Changing one part by hand does not move the preset to "Custom"; the preset keeps its last
    // chosen value.
    QCOMPARE(controller.GetPredefinedColorCodePointsSelected(), 4);
    // "Custom" keeps the colour as it is.
    const auto held = controller.GetColorCharacteristics();
    controller.SetPredefinedColorCodePointsSelected(0);
    QCOMPARE(controller.GetColorCharacteristics(), held);
}

void TestDeckLinkSettings::labelsWithoutACard()
{
    // An empty document leaves no devices, and the Settings below must be built after the rescan
    // to start without a card.
    Corvanta::Testing::LoadDemoDataJson("{}");
    Corvanta::DeckLinkManager::Instance()->Rescan();
    Settings settings;
    auto &controller = settings.controller;
    QCOMPARE(controller.GetDeviceIDSelected(), -1);
    // Without a card the rate label falls back to a number while the resolution label shows
    // dashes, so the two cannot be handled alike.
    QCOMPARE(controller.GetFrameRateLabel(), QStringLiteral("30.00 fps"));
    QCOMPARE(controller.GetResolutionLabel(), QStringLiteral("--"));
    QCOMPARE(controller.GetDeviceLabel(), QString());
}

void TestDeckLinkSettings::exportedSettingsComeBackOnAnyCard()
{
    QTemporaryDir folder;
    const std::string file = folder.filePath("card.cvc-decklink").toStdString();
    {
        // The block ends the first controller before the second starts, so the values can only
        // travel through stored settings.
        Settings settings;
        auto &controller = settings.controller;
        controller.SetDeviceIDSelected(1);
        // These choices differ from what card 1 starts with, for example connection 2 becomes 1
        // and mode 5 becomes 9. A value that was not restored would therefore stand out.
        controller.SetConnectionTypeSelected(1);
        controller.SetDisplayModeSelected(9);
        controller.SetPixelFormatSelected(4);
        controller.SetPredefinedColorCodePointsSelected(7);
        controller.SetVideoRangeSelected(2);
        controller.SetAllowApproximateGamma(false);
        controller.SetAudioChannelLayoutSelected(8);
        // Has to come after the mode and the pixel format, since each of those replaces the bit
        // rate with its default.
        controller.SetBitRate(12500);
        controller.SetEnhanceQuality(true);
        QCOMPARE(controller.GetFrameRateLabel(), QStringLiteral("30.00 fps"));
        QCOMPARE(controller.GetResolutionLabel(), QStringLiteral("1920 × 1080"));
        controller.SaveSettings(file);
    }
    Settings settings;
    auto &controller = settings.controller;
    // A different card from the one that was exported. Loading must keep it selected and replace
    // its signal values (mode 46, format 5) with the stored ones.
    controller.SetDeviceIDSelected(2);
    QVERIFY(controller.LoadSettings(file));
    QCOMPARE(controller.GetDeviceIDSelected(), 2);
    QCOMPARE(controller.GetConnectionTypeSelectedValue(), 1);
    QCOMPARE(controller.GetDisplayModeSelectedValue(), 9);
    QCOMPARE(controller.GetPixelFormatSelected(), 4);
    QCOMPARE(controller.GetPredefinedColorCodePointsSelected(), 7);
    // Preset 7 stands for primaries 9 and transfer 18, so the colour itself is checked and not
    // only the preset's number.
    QCOMPARE(controller.GetColorSpacePrimariesSelected(), 9);
    QCOMPARE(controller.GetTransferCharacteristicSelected(), 18);
    QCOMPARE(controller.GetVideoRangeSelected(), 2);
    QVERIFY(!controller.GetAllowApproximateGamma());
    QCOMPARE(controller.GetAudioChannelLayoutSelected(), 8);
    // Restoring mode 9 and format 4 must not leave their default rate behind: the stored 12500 has
    // to win.
    QCOMPARE(controller.GetBitRate(), 12500);
    // The quality enhancement is no part of the saved settings.
    QVERIFY(!controller.GetEnhanceQuality());
}

void TestDeckLinkSettings::nothingIsSavedOrLoadedWithoutACard()
{
    QTemporaryDir folder;
    const std::string file = folder.filePath("none.cvc-decklink").toStdString();
    Corvanta::Testing::LoadDemoDataJson("{}");
    Corvanta::DeckLinkManager::Instance()->Rescan();
    Settings settings;
    settings.controller.SaveSettings(file);
    QVERIFY(!QFile::exists(QString::fromStdString(file)));
    Corvanta::Configuration::DeckLinkSettingsEntity stored;
    // The stored card id is a valid one, so the missing card is the only thing that can make
    // LoadSettings() return false.
    stored.deviceId = 1;
    Corvanta::Configuration::WriteToDisk(stored, file);
    QVERIFY(!settings.controller.LoadSettings(file));

    // With a card: a stored card id of -1 means nothing was saved.
    LoadCards();
    // A new controller is needed, because the earlier one was set up while no cards were loaded.
    Settings withCard;
    stored.deviceId = -1;
    Corvanta::Configuration::WriteToDisk(stored, file);
    QVERIFY(!withCard.controller.LoadSettings(file));
    QVERIFY(!withCard.controller.LoadSettings(folder.filePath("missing").toStdString()));
}

void TestDeckLinkSettings::resetKeepsBitRateAndEnhancement()
{
    Settings settings;
    auto &controller = settings.controller;
    controller.SetDeviceIDSelected(2);
    // Moves the connection away from the card's signal, which is on 1, so the reset has something
    // to bring back.
    controller.SetConnectionTypeSelected(2);
    controller.SetPredefinedColorCodePointsSelected(6);
    controller.SetAllowApproximateGamma(false);
    controller.SetEnableThreadloomScaling(false);
    controller.SetBitRate(9000);
    controller.SetEnhanceQuality(true);
    controller.ResetSettings();
    // The card's signal overrides the defaults; the colour is back to Rec. 709.
    QCOMPARE(controller.GetConnectionTypeSelectedValue(), 1);
    QCOMPARE(controller.GetDisplayModeSelectedValue(), 46);
    QCOMPARE(controller.GetPredefinedColorCodePointsSelected(), 1);
    QVERIFY(controller.GetAllowApproximateGamma());
    QVERIFY(controller.GetEnableThreadloomScaling());
    QVERIFY(controller.GetEnhanceQuality());
    // Still 9000, although choosing mode 46 by hand gives 36000: a reset applies the card's mode
    // without taking over its default rate.
    QCOMPARE(controller.GetBitRate(), 9000);
}

void TestDeckLinkSettings::integrationViewRunsOnceHoweverOftenStarted()
{
    // Declared before the settings, so the fixture is destroyed after the controller that uses its
    // room.
    JoinedLiveRoom fixture;
    Settings settings;
    // The selected card must exist before starting, since the view captures from it.
    QVERIFY(settings.controller.GetDeviceIDSelected() >= 0);
    settings.controller.SetStreamRoom(fixture.room);
    // A new room numbers its registrations from 0, and each view captures under its registration's number.
    const auto running = [](int registration) {
        return Corvanta::DeckLinkManager::Instance()->IsInputPreviewRunning(
            Corvanta::StreamUtils::GetStreamIDForVideoView(registration, Corvanta::StreamType::DeckLink));
    };
    settings.controller.StartIntegrationVideoView(Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager());
    QVERIFY(running(0));
    // A second start without a stop restarts the view: the first capture ends with its registration.
    settings.controller.StartIntegrationVideoView(Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager());
    QVERIFY(!running(0));
    // Registration numbers are not reused: after 0 was given up, the restarted view runs under 1.
    QVERIFY(running(1));
    settings.controller.StopIntegrationVideoView();
    QVERIFY(!settings.controller.IsIntegrationVideoViewRunning());
    QVERIFY(!running(1));
}

// Supplies main() for this test program. The generated moc file is included below because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestDeckLinkSettings)
#include "tst_decklinksettings.moc"
