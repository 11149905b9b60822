// The play bar of one's own device stream against a sound server of the test's own: the volume and the
// mute it sets are what the room's other members hear of the stream's microphone.
#include "PlayBarFixture.h"
#include "SentSound.h"
#include "SoundAnalysis.h"
#include "SoundServer.h"

#include "components/PlayBar/PlayBarController.h"
#include "room/StreamItem.h"

#include <Corvanta/VideoRoom.h>

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The server's sine source peaks at half of full scale.
constexpr double ToneDb = -6.02;
constexpr double SilenceDb = -60.0;
// -6 dB on the volume slider's curve; the default position is 0 dB.
constexpr double MinusSixPosition = 0.75 * 0.9;

} // namespace

class tst_PlayBarSound : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void volumeAndMuteReachWhatIsSent_data();
    void volumeAndMuteReachWhatIsSent();

private:
    SoundServer server;
};

void tst_PlayBarSound::initTestCase()
{
    QVERIFY2(server.Failure().isEmpty(), qPrintable(server.Failure()));
}

void tst_PlayBarSound::volumeAndMuteReachWhatIsSent_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("sentDb");
    QTest::newRow("as it starts") << "none" << "0.0dB" << ToneDb;
    QTest::newRow("-6 dB") << "-6 dB" << "-6.0dB" << ToneDb - 6.0;
    QTest::newRow("muted") << "mute" << "-\u221EdB" << -std::numeric_limits<double>::infinity();
    QTest::newRow("muted, then restored") << "mute and restore" << "0.0dB" << ToneDb;
}

void tst_PlayBarSound::volumeAndMuteReachWhatIsSent()
{
    QFETCH(QString, action);
    QFETCH(QString, shown);
    QFETCH(double, sentDb);
    PlayBarFixture fixture;
    QVERIFY(fixture.file);
    const std::string id = PublishMicrophoneStream();
    QVERIFY(!id.empty());
    std::shared_ptr<StreamItem> stream;
    QTRY_VERIFY((stream = fixture.join.room->GetStream(id)) != nullptr);
    SentSound sent(id);
    QTRY_VERIFY_WITH_TIMEOUT(sent.Samples().size() >= 4800, 15000);
    fixture.bar.SetStream(stream);
    QVERIFY(fixture.bar.AreAudioLevelsVisible() && fixture.bar.IsVolumeControlEnabled());

    if (action == "-6 dB") {
        fixture.bar.activeStreamSetVolume(MinusSixPosition);
    } else if (action.startsWith("mute")) {
        fixture.bar.activeStreamSetVolume(0.0);
        if (action == "mute and restore") {
            QTRY_COMPARE(fixture.bar.GetCurrentVolume(), 0.0);
            // What the mute button sends when no slider has reported a volume.
            fixture.bar.activeStreamSetVolume(fixture.bar.GetDefaultVolumePosition());
        }
    }
    QTRY_COMPARE(fixture.bar.GetCurrentVolumeDB(), shown);
    // A block on its way as the volume changed is left out: only sound sent after it counts.
    sent.Clear();
    QTRY_VERIFY_WITH_TIMEOUT(sent.Samples().size() >= 24000, 15000);
    const auto heard = sent.Samples();
    const std::vector<double> settled(heard.begin() + 4800, heard.end());
    const double peak = SoundAnalysis::PeakDb(settled);
    if (std::isinf(sentDb))
        QVERIFY2(peak < SilenceDb, qPrintable(QString::number(peak)));
    else
        QVERIFY2(std::abs(peak - sentDb) <= 1.0, qPrintable(QString::number(peak)));
    Corvanta::VideoRoom::Instance()->StopOutgoingStream(id);
}

QTEST_MAIN(tst_PlayBarSound)

#include "tst_playbarsound.moc"
