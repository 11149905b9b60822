/*
 * Builds the three device lists and hands each to its MainDeviceChoice, which takes ownership of
 * the entries. The Read methods can be called directly at any time; Follow additionally ties them
 * to the system's change notices, and the matching signal goes out once the new list is in place.
 * The choices are held by reference, so they must outlive this object.
 */
#include "MainDeviceLists.h"

#include "MainDeviceChoice.h"
#include "room/MainDeviceIds.h"

#include <Corvanta/Logger.h>
#include <Corvanta/Stream/AudioPlaybackDeviceManager.h>
#include <Corvanta/StreamSourceUtils.h>

#include <QMediaDevices>

namespace {

constexpr const char *MainDeviceListsCategory = "MainDeviceSettings";

// A camera or microphone list: None, Default (which always has a name), then the core's devices.
QList<DeviceInfo *> MainDeviceListsInputs(const char *kind, const char *title, const QString &defaultName,
                                          const std::vector<Corvanta::DeviceCaptureSource> &devices)
{
    // `kind` and `title` serve the log lines alone; the entries come from the default name and the
    // devices.
    LOG(Corvanta::Logger::Debug, MainDeviceListsCategory, "Updating %s input list", kind);
    QList<DeviceInfo *> list;
    list.append(new DeviceInfo(MainDeviceIds::None, QStringLiteral("None")));
    LOG(Corvanta::Logger::Info, MainDeviceListsCategory, "Default %s input: %s", kind, qPrintable(defaultName));
    // Added without a check for an empty name, unlike the speaker defaults below.
    list.append(new DeviceInfo(MainDeviceIds::Default, defaultName));
    for (const auto &device : devices) {
        LOG(Corvanta::Logger::Info, MainDeviceListsCategory, "%s input: %d | %s | %s", title, device.index,
            device.GetName().c_str(), device.GetID().c_str());
        // The entry's id is the index the core gives the device, not its position in this list,
        // which the pseudo entries in front shift.
        list.append(new DeviceInfo(device.index, QString::fromStdString(device.GetName())));
    }
    return list;
}

} // namespace

MainDeviceLists::MainDeviceLists(MainDeviceChoice &cameras, MainDeviceChoice &mics, MainDeviceChoice &speakers,
                                 QObject *parent)
    : QObject(parent), cameras(cameras), mics(mics), speakers(speakers)
{
}

MainDeviceLists::~MainDeviceLists() = default;

void MainDeviceLists::ReadCameras()
{
    // Asking for the name of the Default pseudo id yields the text shown for the system's default
    // camera.
    cameras.Replace(MainDeviceListsInputs("video", "Video", MainDeviceIds::CameraNameForId(MainDeviceIds::Default),
                                          Corvanta::StreamSourceUtils::GetVideoCaptureDevices()));
}

void MainDeviceLists::ReadMics()
{
    mics.Replace(MainDeviceListsInputs("audio", "Audio", MainDeviceIds::MicNameForId(MainDeviceIds::Default),
                                       Corvanta::StreamSourceUtils::GetAudioCaptureDevices()));
}

void MainDeviceLists::ReadSpeakers()
{
    // Speakers are built apart from the inputs because their default may be missing and they have
    // a second pseudo entry for communication.
    LOG(Corvanta::Logger::Debug, MainDeviceListsCategory, "Updating audio output list");
    QList<DeviceInfo *> list;
    list.append(new DeviceInfo(MainDeviceIds::None, QStringLiteral("None")));
    const QString defaultName = MainDeviceIds::SpeakerNameForId(MainDeviceIds::Default);
    // An empty name means there is no such output to offer, so the entry is left out; with neither
    // default nor communication output the list is None followed by the core's devices.
    if (!defaultName.isEmpty()) {
        LOG(Corvanta::Logger::Info, MainDeviceListsCategory, "Default audio output: %s", qPrintable(defaultName));
        list.append(new DeviceInfo(MainDeviceIds::Default, defaultName));
    }
    const QString communicationName = MainDeviceIds::SpeakerNameForId(MainDeviceIds::Communication);
    if (!communicationName.isEmpty()) {
        LOG(Corvanta::Logger::Info, MainDeviceListsCategory, "Communication audio output: %s",
            qPrintable(communicationName));
        list.append(new DeviceInfo(MainDeviceIds::Communication, communicationName));
    }
    for (const auto &output : Corvanta::Stream::AudioPlaybackDeviceManager::Instance()->GetDevices()) {
        LOG(Corvanta::Logger::Info, MainDeviceListsCategory, "Audio output: %d | %s | %s", output.index,
            output.name.c_str(), output.id.c_str());
        list.append(new DeviceInfo(output.index, QString::fromStdString(output.name)));
    }
    // The list is handed over once complete, so the choice is never left with a half-built one.
    speakers.Replace(std::move(list));
}

void MainDeviceLists::Follow()
{
    // A second call would otherwise replace the watcher and connect everything again; the pointer
    // doubles as the "following" flag.
    if (devices)
        return;
    // A child, so that the system's notices reach it on this object's thread.
    devices = std::make_unique<QMediaDevices>(this);
    // The list is read before the signal is emitted, so a receiver that looks its device up again
    // finds it in the new list. The microphone and speaker handlers keep the same order.
    connect(devices.get(), &QMediaDevices::videoInputsChanged, this, [this] {
        LOG(Corvanta::Logger::Info, MainDeviceListsCategory, "Video inputs changed");
        ReadCameras();
        emit CamerasChanged();
    });
    connect(devices.get(), &QMediaDevices::audioInputsChanged, this, [this] {
        LOG(Corvanta::Logger::Info, MainDeviceListsCategory, "Audio inputs changed");
        ReadMics();
        emit MicsChanged();
    });
    connect(devices.get(), &QMediaDevices::audioOutputsChanged, this, [this] {
        LOG(Corvanta::Logger::Info, MainDeviceListsCategory, "Audio outputs changed");
        ReadSpeakers();
        emit SpeakersChanged();
    });
}

void MainDeviceLists::Stop()
{
    // Destroying the watcher drops its connections, so no more notices arrive. The lists stay as
    // last read, and Follow can begin again.
    devices.reset();
}
