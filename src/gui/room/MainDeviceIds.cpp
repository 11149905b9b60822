/*
 * Translates between saved device names, numeric ids and display names for cameras, microphones
 * and speakers. A name first passes the shared pseudo-name rules and is looked up among the
 * devices only when these give no answer. In the other direction pseudo ids are handled before the
 * index lookup, since they are negative and not list positions. The ReadSaved functions for
 * devices feed the stored name into the first path, and the Resolve functions replace Default with
 * a concrete index for capture.
 */
#include "MainDeviceIds.h"

#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/Stream/AudioPlaybackDeviceManager.h>
#include <Corvanta/StreamSourceUtils.h>

#include <optional>

namespace {

// The rules every device kind shares; nullopt when the name is a real device's.
std::optional<int> MainDeviceIdsPseudoId(const QString &name, bool speaker)
{
    if (name.isEmpty())
        return MainDeviceIds::Default;
    if (name.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0)
        return MainDeviceIds::None;
    const QString lower = name.toLower();
    // A prefix test, so the text the NameForId functions show can be read back: "Default: USB Mic"
    // gives Default, -2, whatever device follows the colon. "None" above must match in full, so
    // "None 2" counts as a device name.
    if (lower.startsWith(QLatin1String("default")))
        return MainDeviceIds::Default;
    // For a camera or microphone such a name goes on to the device lookup.
    if (speaker && lower.startsWith(QLatin1String("communication")))
        return MainDeviceIds::Communication;
    return std::nullopt;
}

template<typename Device>
int MainDeviceIdsIndexOf(const std::optional<Device> &device)
{
    return device ? device->index : MainDeviceIds::None;
}

template<typename Device>
QString MainDeviceIdsNameOf(const std::optional<Device> &device, const QString &missing)
{
    return device ? QString::fromStdString(device->name) : missing;
}

// A camera's or microphone's display name; "None" stands for a missing device.
QString MainDeviceIdsCaptureName(int id, std::optional<Corvanta::DeviceCaptureSource> (*defaultDevice)(),
                                 std::optional<Corvanta::DeviceCaptureSource> (*withIndex)(int))
{
    const QString none = QStringLiteral("None");
    // Without a default device this gives "Default: None", which the name rules still read as
    // Default.
    if (id == MainDeviceIds::Default)
        return QStringLiteral("Default: ") + MainDeviceIdsNameOf(defaultDevice(), none);
    if (id == MainDeviceIds::None)
        return none;
    return MainDeviceIdsNameOf(withIndex(id), none);
}

QString MainDeviceIdsSavedName(const std::string &key)
{
    return QString::fromStdString(Corvanta::Configuration::GetPropertyString(key, {}, {}));
}

} // namespace

namespace MainDeviceIds {

using namespace Corvanta::StreamSourceUtils;
using Corvanta::Stream::AudioPlaybackDeviceManager;

int CameraIdForName(const QString &name)
{
    if (const auto pseudo = MainDeviceIdsPseudoId(name, false))
        return *pseudo;
    return MainDeviceIdsIndexOf(GetVideoCaptureDeviceWithName(name.toStdString()));
}

int MicIdForName(const QString &name)
{
    if (const auto pseudo = MainDeviceIdsPseudoId(name, false))
        return *pseudo;
    return MainDeviceIdsIndexOf(GetAudioCaptureDeviceWithName(name.toStdString()));
}

int SpeakerIdForName(const QString &name)
{
    if (const auto pseudo = MainDeviceIdsPseudoId(name, true))
        return *pseudo;
    return MainDeviceIdsIndexOf(AudioPlaybackDeviceManager::Instance()->GetDeviceWithName(name.toStdString()));
}

QString CameraNameForId(int id)
{
    return MainDeviceIdsCaptureName(id, &GetVideoCaptureDeviceDefault, &GetVideoCaptureDeviceWithIndex);
}

QString MicNameForId(int id)
{
    return MainDeviceIdsCaptureName(id, &GetAudioCaptureDeviceDefault, &GetAudioCaptureDeviceWithIndex);
}

QString SpeakerNameForId(int id)
{
    const auto manager = AudioPlaybackDeviceManager::Instance();
    if (id == Communication) {
        const auto output = manager->GetCommunicationDevice();
        // A missing output leaves out the prefix too, so the result is empty and not a bare
        // "Communication: ".
        return output ? QStringLiteral("Communication: ") + QString::fromStdString(output->name) : QString();
    }
    if (id == Default) {
        const auto output = manager->GetDefaultDevice();
        return output ? QStringLiteral("Default: ") + QString::fromStdString(output->name) : QString();
    }
    if (id == None)
        return QStringLiteral("None");
    return MainDeviceIdsNameOf(manager->GetDeviceWithIndex(id), QString());
}

int ResolveCameraDeviceId(int id)
{
    // Just Default is replaced: with the default camera at index 3, -2 becomes 3, while -1 and 5
    // come back unchanged, even if no device has index 5.
    return id == Default ? MainDeviceIdsIndexOf(GetVideoCaptureDeviceDefault()) : id;
}

int ResolveMicDeviceId(int id)
{
    return id == Default ? MainDeviceIdsIndexOf(GetAudioCaptureDeviceDefault()) : id;
}

int ReadSavedCameraId()
{
    // The name is what is read from the settings, so the index is worked out afresh on each call
    // and follows the current device list.
    return CameraIdForName(MainDeviceIdsSavedName(Corvanta::Settings::DeviceCameraName));
}

int ReadSavedMicId()
{
    return MicIdForName(MainDeviceIdsSavedName(Corvanta::Settings::DeviceMicName));
}

int ReadSavedSpeakerId()
{
    return SpeakerIdForName(MainDeviceIdsSavedName(Corvanta::Settings::DeviceSpeakerName));
}

bool ReadBackgroundBlurSetting()
{
    // The int form is asked first; the bool is read when no int is found.
    if (const auto stored = Corvanta::Configuration::GetPropertyMaybeInt(Corvanta::Settings::CameraBackgroundBlur, {}))
        return *stored != 0;
    return Corvanta::Configuration::GetPropertyBool(Corvanta::Settings::CameraBackgroundBlur, false, {});
}

} // namespace MainDeviceIds
