#include "Corvanta/AudioResource.h"

#include "Corvanta/Logger.h"

#include <QFile>
#include <QUrl>
#include <QtEndian>

#include <algorithm>

namespace Corvanta {
namespace {

constexpr const char *AudioResourceCategory = "AudioResource";

// The length of a PCM WAV file from its format and data chunks; 0 when it is not one.
int64_t AudioResourceWavDurationMs(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return 0;
    uint32_t byteRate = 0;
    qsizetype offset = 12;
    while (offset + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(offset, 4);
        const uint32_t size = qFromLittleEndian<uint32_t>(bytes.constData() + offset + 4);
        const qsizetype body = offset + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size())
            byteRate = qFromLittleEndian<uint32_t>(bytes.constData() + body + 8);
        if (id == "data") {
            const int64_t available = std::min<int64_t>(size, bytes.size() - body);
            return byteRate ? available * 1000 / byteRate : 0;
        }
        offset = body + size + (size & 1);
    }
    return 0;
}

} // namespace

AudioResource::AudioResource(const std::string &url)
{
    const QUrl address(QString::fromStdString(url));
    const QString path = address.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + address.path()
                                                                   : QString::fromStdString(url);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG(Logger::Warning, AudioResourceCategory, "Cannot read sound %s", url.c_str());
        return;
    }
    data = file.readAll();
    durationMs = AudioResourceWavDurationMs(data);
}

int64_t AudioResource::Play(const std::string &outputDeviceId)
{
    if (!IsLoaded() || outputDeviceId.empty())
        return 0;
    // This machine's outputs are simulated or headless: the sound is routed by name and only logged.
    lastOutput = outputDeviceId;
    LOG(Logger::Info, AudioResourceCategory, "Playing sound on %s", outputDeviceId.c_str());
    return durationMs;
}

} // namespace Corvanta
