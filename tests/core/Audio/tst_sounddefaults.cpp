// The sound server's own defaults, against a server of the test's own with a second microphone and a
// second speaker: the one the server names is what the core calls the default, what the device list
// marks, and what a microphone chosen as the default captures, also after the server's default moves.
// The server's own microphone sounds at a pitch it was started with, the second one at another.
#include "SoundAnalysis.h"
#include "SoundServer.h"

#include "Streams/MicrophoneCapture.h"

#include <Corvanta/Console.h>
#include <Corvanta/Stream/AudioPlaybackDeviceManager.h>
#include <Corvanta/StreamSourceUtils.h>

#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <mutex>
#include <unistd.h>

using Corvanta::Stream::AudioPlaybackDeviceManager;
using Corvanta::StreamSourceUtils::GetAudioCaptureDeviceDefault;

namespace {

constexpr const char *SecondSource = "corvanta_second_microphone";
constexpr const char *SecondMicrophoneName = "Corvanta-Second-Microphone";
constexpr int ServerPitch = 550;
constexpr int SecondPitch = 880;
constexpr const char *SecondSink = "corvanta_headset";
constexpr const char *SecondSpeakerName = "Corvanta-Test-Headset";
constexpr int WaitMs = 15000;

// What the device listing prints on the standard output.
QString ListedDevices()
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(file.handle(), STDOUT_FILENO);
    Corvanta::Console::ListDevices();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    file.seek(0);
    return QString::fromUtf8(file.readAll());
}

// The names the listing marks as the default under one heading.
QStringList MarkedUnder(const QString &listing, const QString &heading)
{
    QStringList marked;
    bool inside = false;
    for (const QString &line : listing.split('\n')) {
        if (!line.startsWith(' '))
            inside = line == heading + ':';
        const auto match = QRegularExpression("^  \\[\\d+\\] (.+) \\(default\\)$").match(line);
        if (inside && match.hasMatch())
            marked << match.captured(1);
    }
    return marked;
}

} // namespace

class tst_SoundDefaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theServersDefaultIsTheDefault_data();
    void theServersDefaultIsTheDefault();
    void theDefaultMicrophoneIsCaptured_data();
    void theDefaultMicrophoneIsCaptured();

private:
    SoundServer server{ServerPitch};
};

void tst_SoundDefaults::initTestCase()
{
    QVERIFY2(server.Failure().isEmpty(), qPrintable(server.Failure()));
    QVERIFY(server.LoadSource(SecondSource, SecondMicrophoneName, SecondPitch) >= 0);
    QVERIFY(server.LoadSink(SecondSink, SecondSpeakerName) >= 0);
}

void tst_SoundDefaults::theServersDefaultIsTheDefault_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("deviceName");
    // The server's own defaults head both lists: moving the default there and back again shows that
    // neither the list's order nor a default read once decides.
    QTest::newRow("second microphone") << "source" << SecondSource << SecondMicrophoneName;
    QTest::newRow("first microphone again") << "source" << "corvanta_microphone" << SoundServer::MicrophoneName;
    QTest::newRow("second speaker") << "sink" << SecondSink << SecondSpeakerName;
    QTest::newRow("first speaker again") << "sink" << SoundServer::SpeakerSink << SoundServer::SpeakerName;
}

void tst_SoundDefaults::theServersDefaultIsTheDefault()
{
    QFETCH(QString, kind);
    QFETCH(QString, serverName);
    QFETCH(QString, deviceName);
    QVERIFY(server.SetDefault(kind, serverName));
    const bool microphone = kind == "source";
    const auto device = microphone ? GetAudioCaptureDeviceDefault().value_or(Corvanta::DeviceCaptureSource{}).GetName()
                                   : AudioPlaybackDeviceManager::Instance()->GetDefaultDevice().value_or(
                                         Corvanta::AudioPlaybackDeviceInfo{}).name;
    QCOMPARE(QString::fromStdString(device), deviceName);
    const QString listing = ListedDevices();
    QVERIFY2(MarkedUnder(listing, microphone ? "Microphones" : "Speakers") == QStringList{deviceName},
             qPrintable(listing));
}

void tst_SoundDefaults::theDefaultMicrophoneIsCaptured_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<int>("pitch");
    QTest::newRow("second microphone") << SecondSource << SecondPitch;
    QTest::newRow("the server's own, at its pitch") << "corvanta_microphone" << ServerPitch;
}

void tst_SoundDefaults::theDefaultMicrophoneIsCaptured()
{
    QFETCH(QString, serverName);
    QFETCH(int, pitch);
    QVERIFY(server.SetDefault("source", serverName));
    const auto chosen = GetAudioCaptureDeviceDefault();
    QVERIFY(chosen);
    auto capture = Corvanta::MicrophoneCapture::ForIndex(chosen->GetIndex());
    QVERIFY(capture);
    std::mutex mutex;
    std::vector<double> heard;
    capture->Start([&](const Corvanta::AudioBlock &block) {
        const auto left = SoundAnalysis::Channel(block.samples, block.channels, 0);
        std::lock_guard lock(mutex);
        heard.insert(heard.end(), left.begin(), left.end());
    });
    const auto heardSamples = [&] {
        std::lock_guard lock(mutex);
        return heard.size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(heardSamples() >= 24000, WaitMs);
    capture->Stop();
    std::lock_guard lock(mutex);
    const double heardPitch = SoundAnalysis::ToneFrequency(heard, SoundServer::SampleRate);
    QVERIFY2(std::abs(heardPitch - pitch) <= 5.0, qPrintable(QString::number(heardPitch)));
}

QTEST_GUILESS_MAIN(tst_SoundDefaults)

#include "tst_sounddefaults.moc"
