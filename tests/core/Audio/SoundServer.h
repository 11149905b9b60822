#pragma once

#include <QProcess>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

// The sound server of one test program: scripts/sound-server.sh started in the test's own runtime
// folder (where PULSE_SERVER of every test points), with a null sink as the speaker and a sine source
// as the microphone (440 Hz unless another pitch is given); it ends with the object. Make it before
// anything asks Qt Multimedia for a device, so that the client finds it.
class SoundServer {
public:
    static constexpr const char *SpeakerName = "Corvanta-Test-Speaker";
    static constexpr const char *SpeakerSink = "corvanta_speaker";
    static constexpr const char *MicrophoneName = "Corvanta-Test-Microphone";
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;

    static constexpr int MicrophonePitch = 440;

    explicit SoundServer(int microphonePitch = MicrophonePitch);
    ~SoundServer();
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    // Empty when the server runs; else what went wrong.
    QString Failure() const { return failure; }
    // What a sink plays from now on for that long: interleaved 16-bit stereo at 48 kHz, recorded from
    // its monitor by the server's own client (parec), not by the code under test. `recording` is
    // called once the first sound has arrived, so that what it starts is recorded from its start.
    std::vector<int16_t> Record(std::chrono::milliseconds duration, const char *sink = SpeakerSink,
                                const std::function<void()> &recording = {});
    // Another null sink, as when a headset is plugged in; its module's index for UnloadModule.
    int LoadSink(const QString &sinkName, const QString &description);
    // Another sine source at that pitch, as a second microphone; its module's index.
    int LoadSource(const QString &sourceName, const QString &description, int frequency);
    // Any module of the server, with its arguments (pactl load-module); its index, -1 when it failed.
    static int LoadModule(const QStringList &arguments);
    bool UnloadModule(int module);
    // Makes the server's default source ("source") or sink ("sink") the one of that name, as the
    // desktop's sound settings do.
    bool SetDefault(const QString &kind, const QString &name);

private:
    QProcess server;
    QString failure;
};
