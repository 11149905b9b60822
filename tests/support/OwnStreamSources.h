#pragma once

#include <Corvanta/DeckLinkStreamSettings.h>
#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/FileStreamSettings.h>
#include <Corvanta/LodestarStreamSettings.h>
#include <Corvanta/NDIStreamSettings.h>
#include <Corvanta/ScreenshareSettings.h>
#include <Corvanta/StreamSourceUtils.h>

#include "../core/Media/ProbeTestMedia.h"
#include "PrivateXServer.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

using OwnStreamSettings = std::shared_ptr<const Corvanta::StreamSettings>;
Q_DECLARE_METATYPE(OwnStreamSettings)

// The media files of the rows below: a minute of small pictures, so that a file plays on while the room
// announces it, named "clip.mkv" and "take two.mkv".
struct OwnStreamMedia {
    bool Write()
    {
        ProbeTestMedia clip;
        clip.width = 160;
        clip.height = 90;
        clip.pictures = 24 * 60;
        return folder.isValid() && WriteProbeTestMedia(Clip(), clip) && QFile::copy(Clip(), TakeTwo());
    }
    QString Clip() const { return folder.filePath("clip.mkv"); }
    QString TakeTwo() const { return folder.filePath("take two.mkv"); }

    QTemporaryDir folder;
};

// One source of each kind a participant publishes besides the camera, from the demo data's devices, and
// the name the stream goes by: the columns "settings", "screen" (the source is a screen, which needs an
// X server) and "name".
inline void AddOwnStreamSourceRows(const OwnStreamMedia &media, const std::string &ownerName)
{
    QTest::addColumn<OwnStreamSettings>("settings");
    QTest::addColumn<bool>("screen");
    QTest::addColumn<QString>("name");
    const auto row = [](const char *title, OwnStreamSettings settings, const std::string &name, bool screen = false) {
        QTest::newRow(title) << settings << screen << QString::fromStdString(name);
    };

    Corvanta::FileStreamParameters file;
    file.isUrl = 0;
    file.location.path = media.Clip().toStdString();
    file.streamName = "Dailies, reel 3";
    row("file with a name of its own", std::make_shared<Corvanta::FileStreamSettings>(file), "Dailies, reel 3");
    file.streamName.clear();
    row("file without one", std::make_shared<Corvanta::FileStreamSettings>(file), "clip.mkv");
    file.isUrl = 1;
    file.location.path = media.TakeTwo().toStdString();
    row("address without one", std::make_shared<Corvanta::FileStreamSettings>(file), "take two.mkv");

    Corvanta::ScreenshareParameters screen;
    row("screen", std::make_shared<Corvanta::ScreenshareSettings>(screen), ownerName + "'s screen", true);

    Corvanta::DeviceStreamParameters device;
    if (const auto camera = Corvanta::StreamSourceUtils::GetVideoCaptureDeviceWithName("Demo Camera"))
        device.videoDevice = camera->index;
    row("camera", std::make_shared<Corvanta::DeviceStreamSettings>(device), "Demo Camera");
    device.videoDevice = -1;
    if (const auto microphone = Corvanta::StreamSourceUtils::GetAudioCaptureDeviceWithName("Demo Microphone"))
        device.media.audioInputDevice = microphone->index;
    row("microphone alone", std::make_shared<Corvanta::DeviceStreamSettings>(device), "Demo Microphone");

    Corvanta::DeckLinkStreamParameters card;
    card.deviceId = 101;
    row("capture card", std::make_shared<Corvanta::DeckLinkStreamSettings>(card), "DeckLink Duo 2 (1)");
    card.deviceId = 999;
    row("capture card that is not there", std::make_shared<Corvanta::DeckLinkStreamSettings>(card), "DeckLink");

    Corvanta::NDIStreamParameters ndi;
    ndi.sourceName = "EDIT-BAY-1 (Program Out)";
    row("NDI source", std::make_shared<Corvanta::NDIStreamSettings>(ndi), "EDIT-BAY-1 (Program Out)");

    Corvanta::LodestarStreamParameters lodestar;
    lodestar.sourceId = "ls-program";
    row("editing application", std::make_shared<Corvanta::LodestarStreamSettings>(lodestar), "Timeline 1 - Program");
}

// The row a test of those rows runs, with the X server whose screen a screen row shares (none for the
// other rows), which lives as long as the row.
struct OwnStreamRow {
    OwnStreamSettings settings;
    std::string name;
    std::unique_ptr<PrivateXServer> display;

    bool DisplayReady() const { return !display || display->IsRunning(); }
};

inline OwnStreamRow FetchOwnStreamRow()
{
    QFETCH(OwnStreamSettings, settings);
    QFETCH(bool, screen);
    QFETCH(QString, name);
    return {settings, name.toStdString(), screen ? std::make_unique<PrivateXServer>() : nullptr};
}
