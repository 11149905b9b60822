// How loud the speaker plays a stream after what the views set: a tile's volume slider and mute act
// through the tile's stream item, the tool bar's speaker button through the main-device state.
#include "RoomStreamsFixture.h"

#include "room/MainDeviceStateController.h"

#include "Streams/StreamPlaybackGain.h"

#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/VideoRoom.h>

#include <QTest>

#include <cmath>

namespace {

// A tile's slider position that plays 6 dB below the stream's full level: a received stream's slider
// ends at 1.0, a published one's at its default position 0.75, each the 0 dB point of its curve.
constexpr float ReceivedMinusSix = 0.9f;
constexpr float OwnMinusSix = 0.75f * 0.9f;
constexpr double MinusSixGain = 0.501;

} // namespace

class tst_StreamPlaybackGain : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void viewsReachTheGain_data();
    void viewsReachTheGain();

private:
    // A stream of the fixture's room whose capture, when it is our own, is one the engine knows.
    std::shared_ptr<StreamItem> Stream(const QString &token);

    std::unique_ptr<RoomStreamsFixture> room;
    std::vector<std::shared_ptr<Corvanta::StreamCapture>> captures;
};

void tst_StreamPlaybackGain::init()
{
    room = std::make_unique<RoomStreamsFixture>();
    room->AddAll({"L", "A"});
    Corvanta::VideoRoom::Instance()->Init(room->room->GetCoreDelegate());
}

void tst_StreamPlaybackGain::cleanup()
{
    const auto engine = Corvanta::VideoRoom::Instance();
    engine->GetOutgoingStreamManager()->RemoveAllStreams();
    engine->GetIncomingStreamManager()->Shutdown();
    captures.clear();
    room.reset();
}

std::shared_ptr<StreamItem> tst_StreamPlaybackGain::Stream(const QString &token)
{
    if (!token.startsWith('S'))
        return room->room->GetStream(RoomStreamsFixture::IdOf(token));
    const std::string id = RoomStreamsFixture::IdOf(token);
    captures.push_back(std::make_shared<Corvanta::StreamCapture>(1));
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->AddStream(std::make_shared<Corvanta::OutgoingStream>(
        id, captures.back(), Corvanta::OutgoingStreamSettings{1, "Screenshare"}));
    const auto item = std::make_shared<StreamItem>(room->room, id, Corvanta::StreamType::Screenshare,
                                                   Corvanta::StreamDirection::Outgoing, "share", true,
                                                   captures.back());
    room->room->AddStream(item);
    return item;
}

void tst_StreamPlaybackGain::viewsReachTheGain_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("gain");
    QTest::newRow("received, untouched") << "A" << "" << 1.0;
    QTest::newRow("received, slider at -6 dB") << "A" << "slider" << MinusSixGain;
    QTest::newRow("received, tile muted") << "A" << "mute" << 0.0;
    QTest::newRow("received, speaker off") << "A" << "speaker" << 0.0;
    QTest::newRow("own share, untouched") << "S1" << "" << 1.0;
    QTest::newRow("own share, slider at -6 dB") << "S1" << "slider" << MinusSixGain;
    QTest::newRow("own share, tile muted") << "S1" << "mute" << 0.0;
    QTest::newRow("own share, speaker off") << "S1" << "speaker" << 0.0;
}

void tst_StreamPlaybackGain::viewsReachTheGain()
{
    QFETCH(QString, token);
    QFETCH(QString, action);
    QFETCH(double, gain);
    const auto stream = Stream(token);
    QVERIFY(stream);
    const std::string id = stream->GetStreamIdentifier().ToString(true);
    MainDeviceStateController speakerButton;
    speakerButton.SetMainDeviceStream(room->room->GetStream(RoomStreamsFixture::IdOf("L")));

    if (action == "slider")
        stream->SetPlaybackVolume(token == "A" ? ReceivedMinusSix : OwnMinusSix);
    else if (action == "mute")
        stream->SetAudioPlaybackEnabled(false);
    else if (action == "speaker")
        speakerButton.SetSpeakerEnabled(false);
    QVERIFY2(std::abs(Corvanta::GetStreamPlaybackGain(id) - gain) < 0.002,
             qPrintable(QString::number(Corvanta::GetStreamPlaybackGain(id))));

    // Undone, the stream plays at its full level again.
    if (action == "slider")
        stream->SetPlaybackVolume(stream->GetMaxAudioPlaybackVolume());
    else if (action == "mute")
        stream->SetAudioPlaybackEnabled(true);
    else if (action == "speaker")
        speakerButton.SetSpeakerEnabled(true);
    QVERIFY(std::abs(Corvanta::GetStreamPlaybackGain(id) - 1.0) < 0.002);
}

QTEST_GUILESS_MAIN(tst_StreamPlaybackGain)

#include "tst_streamplaybackgain.moc"
