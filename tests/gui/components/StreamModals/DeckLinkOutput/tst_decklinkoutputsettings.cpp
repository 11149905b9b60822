/*
 * Checks the settings for playing a room's stream out through a card, using made-up output cards
 * and a test picture in place of a camera. Each test gets a new room; where a stream matters, one
 * frame is pushed into it so that its size, rate, pixel format and transfer curve are known. The
 * controller is then given the room and the stream id before it is initialized, and the tests
 * compare what it picked from the card's report and from the stream. The last test needs none of
 * this and checks the names written into the start event.
 */
#include "components/StreamModals/DeckLinkOutput/AuxStreamOutputStartEvent.h"
#include "components/StreamModals/DeckLinkOutput/DeckLinkOutputSettingsController.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "utils/OptionItem.h"

#include <Corvanta/DeckLinkDevice.h>
#include <Corvanta/DeckLinkManager.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/TestPatternSource.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Corvanta::StreamType;

namespace {

// Keeps the list order, so a comparison also fails when the right entries come in the wrong order.
QStringList Names(const QList<OptionItem *> &items)
{
    QStringList names;
    for (const auto *item : items)
        names << item->GetName();
    return names;
}

// "In" (1) only captures; "Out A" (2) and "Out B" (3) play out. "Out B" reports an SDI dual-link 720p50
// output; "Out A" offers no SDI link configuration of its own report.
void LoadOutputCards()
{
    // Only card 3 carries "output..." keys, which makes it the reporting card. Card 2 leaves them
    // out and so falls back on the first entry of its lists or on the stream.
    QJsonArray devices{
        QJsonObject{{"id", 1}, {"name", "In"}, {"output", false}},
        QJsonObject{{"id", 2},
                    {"name", "Out A"},
                    {"connections", QJsonArray{2, 1}},
                    {"sdiLinks", QJsonArray{1, 2}},
                    {"displayModes", QJsonArray{5, 7, 9, 23}}},
        QJsonObject{{"id", 3},
                    {"name", "Out B"},
                    {"connections", QJsonArray{1, 3}},
                    {"sdiLinks", QJsonArray{1, 2, 3}},
                    {"displayModes", QJsonArray{5, 7, 23}},
                    {"outputConnection", 1},
                    {"outputSDILink", 2},
                    {"outputDisplayMode", 23}},
    };
    Corvanta::Testing::LoadDemoDataJson(
        QJsonDocument(QJsonObject{{"deckLink", QJsonObject{{"devices", devices}}}}).toJson().toStdString());
    // The manager is told to scan again after the data is replaced; the controllers ask it for
    // their cards.
    Corvanta::DeckLinkManager::Instance()->Rescan();
}

// The id has to belong to a loaded card, because the device is used without a check. init() loads
// cards 2 and 3 ahead of every test, and cleanup() depends on that.
void SetOutputInUse(int id, bool inUse)
{
    Corvanta::DeckLinkManager::Instance()->GetDeviceFromId(id)->SetOutputActive(inUse);
}

} // namespace

class TestDeckLinkOutputSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void discoveryListsTheOutputCards_data();
    void discoveryListsTheOutputCards();
    void refreshFollowsTheCardThenTheStream_data();
    void refreshFollowsTheCardThenTheStream();
    void presetsFitTheStreamsCurve_data();
    void presetsFitTheStreamsCurve();
    void choicesOutsideTheirSetAreIgnored_data();
    void choicesOutsideTheirSetAreIgnored();
    void presetChangesTheColourOnce();
    void startEventNamesItsValues();

private:
    // A room stream whose last frame had that size, rate, pixel format and transfer.
    std::shared_ptr<StreamItem> AddStream(int width, int height, float frameRate, Corvanta::PixelFormat format,
                                          int transfer);
    // Gives back null when no device report arrives, so callers verify the pointer before using
    // it.
    std::unique_ptr<DeckLinkOutputSettingsController> MakeSettings(const std::string &streamId);

    // Replaced before each test, so a stream added in one test is not found in the next.
    std::shared_ptr<LiveRoom> room;
};

void TestDeckLinkOutputSettings::initTestCase()
{
    Corvanta::Testing::SetLatencyMs(0);
}

void TestDeckLinkOutputSettings::init()
{
    LoadOutputCards();
    room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
}

void TestDeckLinkOutputSettings::cleanup()
{
    for (const int id : {2, 3})
        SetOutputInUse(id, false);
    // Drops this test's reference to the room once the outputs are free again.
    room.reset();
}

// Returns null if the stream does not appear in the room or the frame is not taken up in time. The
// id is the same on every call, so a test should add only one stream per room.
std::shared_ptr<StreamItem> TestDeckLinkOutputSettings::AddStream(int width, int height, float frameRate,
                                                                  Corvanta::PixelFormat format, int transfer)
{
    const std::string id = Corvanta::StreamIdentifier(StreamType::Participant, "them", "camera").ToString(true);
    auto stream = std::make_shared<StreamItem>(room, id, StreamType::Participant, Corvanta::StreamDirection::Incoming,
                                               "Them", true, nullptr);
    room->AddStream(stream);
    // Waits with the event loop running until the room can find the stream, since adding it may
    // not take effect within the call.
    if (!QTest::qWaitFor([&] { return room->GetStream(id) != nullptr; }))
        return nullptr;
    Corvanta::TestPatternSettings pattern;
    pattern.width = width;
    pattern.height = height;
    pattern.pixelFormat = format;
    pattern.colorCharacteristics.transfer = static_cast<Corvanta::TransferCharacteristic>(transfer);
    // The rate is set on the stream itself, because the pattern settings filled in here describe
    // only the picture.
    stream->SetSourceFrameRate(frameRate);
    stream->HandleVideoFrame(Corvanta::TestPatternSource(pattern).MakeFrame(1));
    // The width serves as the sign that the frame has been handled. Returning earlier could let a
    // controller read a stream that still has no size or format.
    if (!QTest::qWaitFor([&] { return stream->GetSourceWidth() == width; }))
        return nullptr;
    return stream;
}

std::unique_ptr<DeckLinkOutputSettingsController> TestDeckLinkOutputSettings::MakeSettings(const std::string &streamId)
{
    auto settings = std::make_unique<DeckLinkOutputSettingsController>();
    settings->SetStreamRoom(room);
    // Room and stream id come before Initialize(), because the refresh that follows the device
    // list already looks at the stream.
    settings->SetStreamID(streamId);
    // Connected ahead of Initialize(), so the first report is counted whenever it comes.
    QSignalSpy ready(settings.get(), &DeckLinkOutputSettingsController::DevicesReady);
    settings->Initialize();
    // The refresh that follows the list runs in the same posted call.
    if (!ready.wait(5000))
        return nullptr;
    return settings;
}

void TestDeckLinkOutputSettings::discoveryListsTheOutputCards_data()
{
    QTest::addColumn<QList<int>>("inUse");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("selected");

    // Card 1 is missing from all three lists, as it cannot play out.
    QTest::newRow("both free") << QList<int>{} << QStringList{"Out A", "Out B"} << 2;
    QTest::newRow("first in use") << QList<int>{2} << QStringList{"Out A (in use)", "Out B"} << 3;
    QTest::newRow("all in use") << QList<int>{2, 3} << QStringList{"Out A (in use)", "Out B (in use)"} << -1;
}

void TestDeckLinkOutputSettings::discoveryListsTheOutputCards()
{
    QFETCH(QList<int>, inUse);
    QFETCH(QStringList, names);
    QFETCH(int, selected);
    for (const int id : inUse)
        SetOutputInUse(id, true);
    // No stream in the room has this id, so only the cards decide the outcome.
    const auto settings = MakeSettings("no-such-stream");
    QVERIFY(settings);
    QCOMPARE(Names(settings->GetDeviceList()), names);
    QCOMPARE(settings->GetDeviceIDSelected(), selected);
    // Card ids start at 2 and the name list at 0, hence the offset: id 3 gives names[1], "Out B".
    // With -1 the name must be empty, and the conditional avoids a negative index.
    QCOMPARE(settings->GetDeviceNameSelected(), selected == -1 ? std::string() : names[selected - 2].toStdString());
    if (selected == -1) {
        // Without a selected card the choices of the disabled cards must not be offered.
        QVERIFY(settings->GetConnectionTypeList().isEmpty());
        QVERIFY(settings->GetDisplayModeList().isEmpty());
    }
}

void TestDeckLinkOutputSettings::refreshFollowsTheCardThenTheStream_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("withStream");
    QTest::addColumn<int>("connection");
    QTest::addColumn<int>("linkConfig");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<bool>("sdiSelectable");

    // Card A reports nothing: its first connection (HDMI) and 1080p 23.98, unless the stream fits a mode.
    QTest::newRow("silent card, no stream") << 2 << false << 2 << 0 << 5 << false;
    // The 1920 x 1080 stream at 25 fps fits mode 7, which replaces the fallback 5. Connection and
    // link stay the same, as the stream has no say in them.
    QTest::newRow("silent card, 1080p25 stream") << 2 << true << 2 << 0 << 7 << false;
    // Card B's report wins over the defaults; a mode that fits the stream wins over the report.
    QTest::newRow("reporting card, no stream") << 3 << false << 1 << 2 << 23 << true;
    // Both sources show in one row: connection 1 and link 2 come from card 3's report, while mode
    // 7 comes from the stream and not from the reported 23.
    QTest::newRow("reporting card, 1080p25 stream") << 3 << true << 1 << 2 << 7 << true;
}

void TestDeckLinkOutputSettings::refreshFollowsTheCardThenTheStream()
{
    QFETCH(int, card);
    QFETCH(bool, withStream);
    QFETCH(int, connection);
    QFETCH(int, linkConfig);
    QFETCH(int, displayMode);
    QFETCH(bool, sdiSelectable);
    std::string streamId = "no-such-stream";
    if (withStream) {
        // Uses a 10-bit 4:2:2 picture, so the pixel format name below can be told from the 8-bit
        // RGB shown when there is no stream.
        const auto stream = AddStream(1920, 1080, 25.0f, Corvanta::PixelFormat::YUV422P10, 1);
        QVERIFY(stream);
        streamId = stream->GetId().toStdString();
    }
    const auto settings = MakeSettings(streamId);
    QVERIFY(settings);
    // Card 2 is already selected by discovery, so for its rows this repeats the current choice and
    // must not disturb it.
    settings->SetDeviceIDSelected(card);
    QCOMPARE(settings->GetConnectionTypeSelected(), connection);
    QCOMPARE(settings->GetSDILinkConfigSelected(), linkConfig);
    QCOMPARE(settings->GetDisplayModeSelected(), displayMode);
    // The link setting is open to the user on card 3's SDI connection (1) but not on card 2's HDMI
    // connection (2).
    QCOMPARE(settings->IsSDILinkConfigSelectable(), sdiSelectable);
    QCOMPARE(settings->GetPixelFormatName(), withStream ? QStringLiteral("10-bit 4:2:2") : QStringLiteral("8-bit RGB"));
    // The lists depend on the card alone.
    QCOMPARE(Names(settings->GetConnectionTypeList()),
             card == 2 ? (QStringList{"HDMI", "SDI"}) : (QStringList{"SDI", "Optical SDI"}));
}

void TestDeckLinkOutputSettings::presetsFitTheStreamsCurve_data()
{
    QTest::addColumn<int>("transfer");
    QTest::addColumn<QStringList>("presets");

    // A stream's curve adds only its own HDR entry: transfer 16 brings the PQ preset, 18 the HLG
    // one, and 1 neither. The two gamma presets and "Custom" are there in all rows.
    QTest::newRow("PQ") << 16 << QStringList{"Rec. 709 / Gamma 2.4", "Rec. 2020 / Gamma 2.4", "Rec. 2020 / PQ (ST 2084)", "Custom"};
    QTest::newRow("HLG") << 18 << QStringList{"Rec. 709 / Gamma 2.4", "Rec. 2020 / Gamma 2.4", "Rec. 2020 / HLG", "Custom"};
    QTest::newRow("SDR") << 1 << QStringList{"Rec. 709 / Gamma 2.4", "Rec. 2020 / Gamma 2.4", "Custom"};
}

void TestDeckLinkOutputSettings::presetsFitTheStreamsCurve()
{
    QFETCH(int, transfer);
    QFETCH(QStringList, presets);
    const auto stream = AddStream(1280, 720, 50.0f, Corvanta::PixelFormat::YUV420P8, transfer);
    QVERIFY(stream);
    const auto settings = MakeSettings(stream->GetId().toStdString());
    QVERIFY(settings);
    QCOMPARE(Names(settings->GetPredefinedColorCodePointsList()), presets);
    // The stream is 1280 x 720 at 50 fps, which fits mode 23. It is chosen over 5, the first mode
    // in card 2's list.
    QCOMPARE(settings->GetDisplayModeSelected(), 23);
}

void TestDeckLinkOutputSettings::choicesOutsideTheirSetAreIgnored_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("connection 7") << QByteArray("connectionTypeSelected") << 7 << false;
    QTest::newRow("connection -1") << QByteArray("connectionTypeSelected") << -1 << false;
    QTest::newRow("SDI link 4") << QByteArray("sdiLinkConfigSelected") << 4 << false;
    QTest::newRow("display mode 110") << QByteArray("displayModeSelected") << 110 << false;
    // For the display mode -1 is a legal value, whereas the connection row above refuses the same
    // number.
    QTest::newRow("display mode -1") << QByteArray("displayModeSelected") << -1 << true;
    QTest::newRow("preset 8") << QByteArray("predefinedColorCodePointsSelected") << 8 << false;
    QTest::newRow("primaries 3") << QByteArray("colorSpacePrimariesSelected") << 3 << false;
    QTest::newRow("range 3") << QByteArray("videoRangeSelected") << 3 << false;
    QTest::newRow("range 2") << QByteArray("videoRangeSelected") << 2 << true;
}

void TestDeckLinkOutputSettings::choicesOutsideTheirSetAreIgnored()
{
    QFETCH(QByteArray, property);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    const auto settings = MakeSettings("no-such-stream");
    QVERIFY(settings);
    // Taken after the first refresh, so a refused write is compared with the value the controller
    // chose and not with a fixed number.
    const int before = settings->property(property).toInt();
    // Succeeds for refused values too, since it only reports that the property exists and accepts
    // an int.
    QVERIFY(settings->setProperty(property, value));
    QCOMPARE(settings->property(property).toInt(), accepted ? value : before);
}

void TestDeckLinkOutputSettings::presetChangesTheColourOnce()
{
    const auto settings = MakeSettings("no-such-stream");
    QVERIFY(settings);
    // Chosen first, to show afterwards that the preset leaves the range alone.
    settings->SetVideoRangeSelected(2);
    QSignalSpy colour(settings.get(), &DeckLinkOutputSettingsController::ColorCharacteristicsSelectedChanged);
    settings->SetPredefinedColorCodePointsSelected(7);
    // Preset 7 changes primaries to 9 and transfer to 18 but must be announced as one change.
    QCOMPARE(colour.count(), 1);
    QCOMPARE(settings->GetColorSpacePrimariesSelected(), 9);
    QCOMPARE(settings->GetTransferCharacteristicSelected(), 18);
    QCOMPARE(settings->GetVideoRangeSelected(), 2);
    settings->SetPredefinedColorCodePointsSelected(0);
    // Still one signal: going to "Custom" alters no colour value, so there is nothing to announce.
    QCOMPARE(colour.count(), 1);
    QCOMPARE(settings->GetTransferCharacteristicSelected(), 18);

    // A custom P3-D65 PQ colour is named by its preset at the next refresh, though the list lacks it.
    settings->SetColorSpacePrimariesSelected(12);
    settings->SetTransferCharacteristicSelected(16);
    // Selecting another card is what triggers the refresh. It must rename the colour to preset 4
    // without touching the colour itself.
    settings->SetDeviceIDSelected(3);
    QCOMPARE(settings->GetPredefinedColorCodePointsSelected(), 4);
    QCOMPARE(settings->GetTransferCharacteristicSelected(), 16);
}

void TestDeckLinkOutputSettings::startEventNamesItsValues()
{
    Corvanta::Mixpanel::AuxStreamOutputStartInfo info;
    // The fields hold plain numbers, and the event has to turn them into readable names. For
    // instance 0 becomes "8-bit RGB" here, while a connection of 0 becomes "Unspecified".
    info.sourcePixelFormat = 0;
    info.sourceAudioSampleFormat = 1;
    info.sourceAudioChannelLayout = 6;
    info.connectionType = 0;
    info.sdiLinkConfig = 0;
    info.displayMode = 7;
    // Only the source is set to full range. The output keeps its default, so the two flags at the
    // end would expose a mix-up between source and output.
    info.sourceColor.range = Corvanta::VideoRange::Full;
    const QJsonObject properties = Corvanta::Mixpanel::AuxStreamOutputStartEvent(info).GetProperties();
    // Fixes the total number of properties, so adding or removing one in the event means changing
    // this count too.
    QCOMPARE(properties.size(), 33);
    QCOMPARE(properties["source_pixel_format"].toString(), QStringLiteral("8-bit RGB"));
    QCOMPARE(properties["source_audio_sample_format"].toString(), QStringLiteral("16-bit signed"));
    QCOMPARE(properties["source_audio_ch_layout"].toString(), QStringLiteral("5.1"));
    QCOMPARE(properties["decklink_connection_type"].toString(), QStringLiteral("Unspecified"));
    QCOMPARE(properties["decklink_sdi_configuration"].toString(), QStringLiteral("Unspecified"));
    QCOMPARE(properties["decklink_display_mode"].toString(), QStringLiteral("1080p 25 fps"));
    QVERIFY(properties["source_video_is_full_range"].toBool());
    QVERIFY(!properties["output_video_is_full_range"].toBool());
}

// Builds main() around the class; the moc include underneath is required because the class lives
// in this source file.
QTEST_MAIN(TestDeckLinkOutputSettings)
#include "tst_decklinkoutputsettings.moc"
