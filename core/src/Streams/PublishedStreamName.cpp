/*
 * Finds the display name of a published stream in two steps. The concrete settings class is found
 * by dynamic_cast and asked for a name of its own, and an empty answer then falls back to the text
 * of the stream type. The empty string is thus the internal sign for "no name here". The work
 * rests on the arguments alone except for an editing-application source, whose name is looked up
 * among the captures at the time of the call.
 */
#include "Streams/PublishedStreamName.h"

#include "Corvanta/DeckLinkStreamSettings.h"
#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/FileStreamSettings.h"
#include "Corvanta/LodestarStreamSettings.h"
#include "Corvanta/NDIStreamSettings.h"
#include "Corvanta/ScreenshareSettings.h"
#include "Corvanta/StreamTypeText.h"
#include "Streams/DeviceStreamNames.h"
#include "Streams/LodestarCaptures.h"

#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace Corvanta {
namespace {

std::string SourceName(const StreamSettings &settings, const std::string &ownerDisplayName)
{
    if (const auto *file = dynamic_cast<const FileStreamSettings *>(&settings)) {
        const auto &parameters = file->GetParameters();
        return parameters.streamName.empty() ? FileLocationName(parameters.location.path, parameters.isUrl != 0)
                                             : parameters.streamName;
    }
    // Without an owner name the result stays empty, so the caller shows the stream type rather
    // than a bare "'s screen".
    if (dynamic_cast<const ScreenshareSettings *>(&settings) || dynamic_cast<const RemoteAppStreamSettings *>(&settings))
        return ownerDisplayName.empty() ? std::string() : ownerDisplayName + "'s screen";
    if (const auto *device = dynamic_cast<const DeviceStreamSettings *>(&settings)) {
        // A microphone alone goes by the microphone's name.
        const std::string video = DeviceStreamVideoName(device->GetParameters());
        return video.empty() ? DeviceStreamAudioName(device->GetParameters()) : video;
    }
    if (const auto *deckLink = dynamic_cast<const DeckLinkStreamSettings *>(&settings))
        return deckLink->GetDeviceName();
    if (const auto *ndi = dynamic_cast<const NDIStreamSettings *>(&settings))
        return ndi->GetParameters().sourceName;
    if (const auto *lodestar = dynamic_cast<const LodestarStreamSettings *>(&settings)) {
        // The settings carry only an id, so an id that the lookup does not find gives no name.
        const auto source = LodestarCaptures::Instance().FindSource(lodestar->GetParameters().sourceId);
        return source ? source->name : std::string();
    }
    return {};
}

} // namespace

std::string FileLocationName(const std::string &path, bool isUrl)
{
    const QString location = QString::fromStdString(path);
    // Parsing as a URL drops the query and decodes escapes: "clips/My%20Clip.mp4?x=1" gives "My
    // Clip.mp4". A path ending in a slash gives an empty name.
    if (isUrl)
        return QUrl(location, QUrl::TolerantMode).fileName(QUrl::FullyDecoded).toStdString();
    return QFileInfo(location).fileName().toStdString();
}

std::string PublishedStreamName(const StreamSettings &settings, const std::string &ownerDisplayName)
{
    std::string name = SourceName(settings, ownerDisplayName);
    return name.empty() ? StreamTypeToString(settings.GetStreamType()) : name;
}

} // namespace Corvanta
