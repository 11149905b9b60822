/*
 * Runs a sound server as a child process and drives it through command line clients. The
 * constructor blocks until the server's log reports it ready or failure is set, so failure is to
 * be read before anything else is used. Recording, loading and unloading modules and setting
 * defaults each start a process of their own and wait for it.
 */
#include "SoundServer.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstring>

namespace {

constexpr int StartTimeoutMs = 15000;

} // namespace

SoundServer::SoundServer(int microphonePitch)
{
    // Returning here leaves the process unstarted, a state the destructor checks for.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        failure = "The test environment names no runtime folder or sound server";
        return;
    }
    // The ready line is awaited on standard error, so the channels stay separate and that one
    // becomes the channel that waitForReadyRead and readAll work on.
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.setReadChannel(QProcess::StandardError);
    server.start("bash", {QStringLiteral(CORVANTA_SOURCE_DIR "/scripts/sound-server.sh"), "--pitch",
                          QString::number(microphonePitch)});
    if (!server.waitForStarted(StartTimeoutMs)) {
        failure = "The sound server did not start: " + server.errorString();
        return;
    }
    // The server says when it is ready; that line, not a guess at its start-up time, ends the wait.
    QByteArray log;
    const QDeadlineTimer deadline(StartTimeoutMs);
    // The log is gathered across reads because the line may arrive in pieces. One deadline spans
    // all of them, so a server that keeps logging cannot prolong the wait.
    while (!log.contains("Daemon startup complete")) {
        if (deadline.hasExpired() || !server.waitForReadyRead(int(deadline.remainingTime()))) {
            failure = "The sound server did not come up: " + QString::fromUtf8(log + server.readAll());
            return;
        }
        log += server.readAll();
    }
}

SoundServer::~SoundServer()
{
    if (server.state() == QProcess::NotRunning)
        return;
    // Asks the process to end first and kills it only after the timeout; the last wait lets it
    // finish before the QProcess is destroyed.
    server.terminate();
    if (!server.waitForFinished(StartTimeoutMs))
        server.kill();
    server.waitForFinished();
}

std::vector<int16_t> SoundServer::Record(std::chrono::milliseconds duration, const char *sink,
                                        const std::function<void()> &recording)
{
    QProcess recorder;
    recorder.start("parec", {"-d", QString(sink) + ".monitor", "--raw", "--format=s16le", "--rate=48000",
                             "--channels=2", "--latency-msec=20"});
    // One second is 1000 * 48000 / 1000 * 2 * 2 = 192000 bytes. Multiplying before dividing keeps
    // lengths below a second from becoming zero.
    const qsizetype wanted = qsizetype(duration.count()) * SampleRate / 1000 * Channels * qsizetype(sizeof(int16_t));
    QByteArray bytes;
    // The recording's own length ends it: as many bytes as that much sound holds.
    const QDeadlineTimer deadline(duration.count() * 4 + StartTimeoutMs);
    // The loop also ends when the deadline passes or the recorder stops delivering, and the result
    // is then shorter than asked for, or empty.
    while (bytes.size() < wanted && !deadline.hasExpired() &&
           recorder.waitForReadyRead(int(deadline.remainingTime()))) {
        const bool first = bytes.isEmpty();
        bytes += recorder.readAllStandardOutput();
        // Runs on this thread between two reads, so the time it takes counts against the deadline.
        if (first && recording)
            recording();
    }
    recorder.terminate();
    recorder.waitForFinished();
    // The last read can bring more than was wanted.
    bytes.truncate(std::min(bytes.size(), wanted));
    std::vector<int16_t> samples(static_cast<size_t>(bytes.size()) / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(int16_t));
    return samples;
}

int SoundServer::LoadSink(const QString &sinkName, const QString &description)
{
    return LoadModule({"module-null-sink", "sink_name=" + sinkName, "rate=48000", "channels=2",
                       "sink_properties=device.description=" + description});
}

int SoundServer::LoadSource(const QString &sourceName, const QString &description, int frequency)
{
    return LoadModule({"module-sine-source", "source_name=" + sourceName, "rate=48000",
                       "frequency=" + QString::number(frequency), "source_properties=device.description=" + description});
}

int SoundServer::LoadModule(const QStringList &arguments)
{
    QProcess pactl;
    pactl.start("pactl", QStringList{"load-module"} + arguments);
    if (!pactl.waitForFinished(StartTimeoutMs) || pactl.exitCode() != 0)
        return -1;
    bool number = false;
    // The index is read from what pactl prints, so output that is not a number counts as a failure
    // even after a zero exit code.
    const int module = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed().toInt(&number);
    return number ? module : -1;
}

bool SoundServer::UnloadModule(int module)
{
    QProcess pactl;
    pactl.start("pactl", {"unload-module", QString::number(module)});
    return pactl.waitForFinished(StartTimeoutMs) && pactl.exitCode() == 0;
}

bool SoundServer::SetDefault(const QString &kind, const QString &name)
{
    QProcess pactl;
    // The kind completes the command's name: "sink" gives set-default-sink.
    pactl.start("pactl", {"set-default-" + kind, name});
    return pactl.waitForFinished(StartTimeoutMs) && pactl.exitCode() == 0;
}
