// The console client's sound against a sound server of the test's own: the devices it lists are the
// ones the dialogs offer, numbered as --audio-input takes them, and a screen share carries the sound
// of the input it names.
#include "../core/Audio/SentSound.h"
#include "../core/Audio/SoundAnalysis.h"
#include "../core/Audio/SoundServer.h"
#include "CliProcess.h"
#include "ConsoleFixture.h"

#include <Corvanta/StreamSourceUtils.h>
#include <Corvanta/Testing.h>

#include <QtTest>

#include <atomic>

class tst_ConsoleAudio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void listedDevicesAreTheOffered();
    void screenShareCarriesTheNamedInput_data();
    void screenShareCarriesTheNamedInput();

private:
    SoundServer server;
};

namespace {

JoinInfo Join()
{
    JoinInfo join;
    join.roomType = RoomType::Podium;
    join.hostname = "app.corvanta.example";
    join.port = "443";
    join.signalingUrl = "wss://app.corvanta.example/websockets";
    join.roomId = "room-studio";
    return join;
}

} // namespace

void tst_ConsoleAudio::initTestCase()
{
    QVERIFY2(server.Failure().isEmpty(), qPrintable(server.Failure()));
    Corvanta::Testing::SetLatencyMs(0);
}

void tst_ConsoleAudio::listedDevicesAreTheOffered()
{
    const CliRun run = RunCli({"list", "devices"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QString("Microphones:\n  [0] %1 (default)\n").arg(SoundServer::MicrophoneName)),
             qPrintable(run.out));
    QVERIFY2(run.out.contains(QString("Speakers:\n  [0] %1 (default)\n").arg(SoundServer::SpeakerName)),
             qPrintable(run.out));
    // The demo data's simulated microphones stand in only for a machine without any.
    QVERIFY(!run.out.contains("Demo Microphone"));
}

void tst_ConsoleAudio::screenShareCarriesTheNamedInput_data()
{
    QTest::addColumn<int>("audioInput");
    QTest::addColumn<bool>("sound");
    QTest::newRow("the test microphone") << 0 << true;
    QTest::newRow("no input") << -1 << false;
    QTest::newRow("an index of no input") << 7 << false;
}

void tst_ConsoleAudio::screenShareCarriesTheNamedInput()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("Screens are grabbed from an X server");
    QFETCH(int, audioInput);
    QFETCH(bool, sound);
    // The sound a shared screen sends to the room's other members.
    SentSound sent("14:");
    std::atomic<int> frames = 0;
    const int pictureObserver = Corvanta::Testing::AddPublishedFrameObserver([&](const std::string &id, const auto &) {
        if (id.rfind("14:", 0) == 0)
            ++frames;
    });
    {
        ConsoleFixture fixture;
        auto start =
            fixture.app->FindAndStartScreenshare(Join(), -1, {}, audioInput, {}, -1, false, false, false);
        QTRY_VERIFY(start.isFinished());
        if (sound) {
            QTRY_VERIFY_WITH_TIMEOUT(sent.Samples().size() >= 24000, 15000);
            const auto heard = sent.Samples();
            QVERIFY(std::abs(SoundAnalysis::ToneFrequency(heard, 48000) - 440.0) <= 5.0);
            QVERIFY(std::abs(SoundAnalysis::PeakDb(heard) + 6.02) <= 1.0);
        } else {
            // A second of pictures has gone out meanwhile, and no sound with them.
            QTRY_VERIFY_WITH_TIMEOUT(frames >= 24, 15000);
            QVERIFY(sent.Samples().empty());
        }
    }
    Corvanta::Testing::RemovePublishedFrameObserver(pictureObserver);
}

QTEST_GUILESS_MAIN(tst_ConsoleAudio)

#include "tst_consoleaudio.moc"
