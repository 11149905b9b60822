/*
 * Turns a source chosen on the command line into stream settings and publishes them in a room. A
 * start method fills in the settings of its kind and passes them to ConnectAndPublish, which
 * prepares the room, works out the stream's id and hands on a provider that applies the settings
 * when it is called. A failed preparation or connection comes back in the returned future. For a
 * file or URL the id is also kept in fileStreamId, and with it WatchFileEnd and CheckFileEnd
 * follow the playback until its end has been told once.
 */
#include "ConsoleApp.h"

#include "ConsoleOutput.h"
#include "StreamNames.h"

#include <Corvanta/Async.h>
#include <Corvanta/FilePlayback.h>
#include <Corvanta/FileStreamSettings.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/ScreenshareSettings.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/VideoFileMetadata.h>
#include <Corvanta/VideoRoom.h>
#include <Corvanta/VideoRoomDelegate.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// Used for a screenshare whose frame rate is given as 0; other rates pass through unchanged.
constexpr double DefaultScreenFrameRate = 24.0;
// How often a published file's timeline is looked at for its end.
constexpr auto FileEndPollInterval = std::chrono::milliseconds(250);

// Zero and negative both mean that no rate was given: -1 yields the library's default for the
// format and height, while 6000 is returned as it is. Rates here are still in kilobits per second.
int BitRateOrDefault(int bitRate, Corvanta::StreamPixelFormat pixelFormat, int32_t height)
{
    return bitRate > 0 ? bitRate : Corvanta::StreamUtils::GetDefaultBitRateForFormat(pixelFormat, height);
}

// The records carry bits per second in 32 bits; a rate beyond that range is capped, not wrapped.
int32_t BitsPerSecond(int kilobitsPerSecond)
{
    // The product is formed in 64 bits before it is compared, since an int could already have
    // overflowed: 6000 becomes 6,000,000, while 3,000,000 gives 3,000,000,000 and is cut to
    // 2,147,483,647.
    return static_cast<int32_t>(std::min<int64_t>(int64_t(kilobitsPerSecond) * 1000, INT32_MAX));
}

// The file name of a path or URL: what follows its last slash or backslash; empty without either.
std::string FileNameOf(const std::string &location)
{
    // "/clips/a.mp4" gives "a.mp4"; a location ending in a separator gives an empty name. A query
    // after a URL's file name stays in, so the caller redacts the result before showing it.
    const auto separator = location.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : location.substr(separator + 1);
}

void PrintStreamDescription(const VideoStreamSettings &video, const AudioStreamSettings &audio)
{
    const auto &colors = video.colorCharacteristics;
    PrintLine(DescriptionLine("Resolution:", ResolutionName(static_cast<int32_t>(video.resolution))));
    PrintLine(DescriptionLine("Frame rate:", FrameRateText(video.frameRate) + " fps"));
    PrintLine(DescriptionLine("Pixel format:", PixelFormatName(video.pixelFormat)));
    PrintLine(DescriptionLine("Color space:", colors.GetColorSpacePrimariesString()));
    PrintLine(DescriptionLine("Transfer characteristic:", colors.GetTransferCharacteristicString()));
    PrintLine(DescriptionLine("Luma/chroma matrix:", colors.GetLumaChromaMatrixString()));
    PrintLine(DescriptionLine("Video range:", colors.GetVideoRangeString()));
    PrintLine(DescriptionLine("Audio sample rate:", std::to_string(audio.sampleRate) + " Hz"));
    PrintLine(DescriptionLine("Audio channel layout:", ChannelLayoutName(audio.channelLayout)));
}

// The block of a source whose video the command line describes.
Corvanta::StreamMediaParameters MediaFromCommandLine(const VideoStreamSettings &video,
                                                     const AudioStreamSettings &audio, int bitRate)
{
    Corvanta::StreamMediaParameters media;
    media.resolution = video.resolution;
    media.frameRate = video.frameRate;
    media.pixelFormat = static_cast<Corvanta::StreamPixelFormat>(video.pixelFormat);
    media.colorCharacteristics = video.colorCharacteristics;
    media.channelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(audio.channelLayout);
    // The default must already be filled in by the caller: a -1 would go on as -1000 bits per
    // second.
    media.bitRate = BitsPerSecond(bitRate);
    return media;
}

// In a room on a Janus server a shared application's stream carries the application's id, by which
// the members ask for its control and aim their input at it.
std::string StreamIdOf(const Corvanta::StreamSettings &settings, const JoinInfo &joinInfo)
{
    // A shared application in another type of room gets the ordinary generated id. The user id
    // must be known by now, because both forms are built from it.
    if (joinInfo.roomType == RoomType::Janus && !joinInfo.remoteAppId.empty() &&
        settings.GetStreamType() == Corvanta::StreamType::RemoteApp)
        return Corvanta::StreamIdentifier(Corvanta::StreamType::RemoteApp, joinInfo.userId, joinInfo.remoteAppId)
            .ToString(true);
    return settings.GenerateStreamID(joinInfo.userId).ToString(true);
}

} // namespace

// A failed preparation skips the connection step and comes out of the returned future as the same
// exception, so the caller has only one future to watch.
QFuture<void> ConsoleApp::ConnectAndPublish(const JoinInfo &joinInfo,
                                            std::shared_ptr<const Corvanta::StreamSettings> settings)
{
    // The room connection starts on this object's thread, whichever thread prepared it.
    return Corvanta::Async::FinishedOnThreadOf(this, PrepareRoomConnection(joinInfo))
        .then(QtFuture::Launch::Sync,
              [this, settings](JoinInfo prepared) {
                  // The id can only be worked out now, as the preparation may have filled in the
                  // user id. It is stored before the connection starts, so that the connection and
                  // the provider use the same one.
                  const std::string streamId = StreamIdOf(*settings, prepared);
                  prepared.streamId = streamId;
                  if (settings->GetStreamType() == Corvanta::StreamType::File)
                      fileStreamId = streamId;
                  // The provider owns a copy of the settings, so it can be called after this step
                  // has returned, and more than once. It gives the manager the full settings
                  // before it returns the basic ones.
                  const auto provider = [streamId, own = settings->Clone()] {
                      Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->ApplyStreamSettings(streamId,
                                                                                                        *own);
                      return own->GetBasicSettings();
                  };
                  // This step returns a future of its own; the unwrap below flattens the two, so
                  // the result finishes with the connection's future and not as soon as that has
                  // been created.
                  return StartRoomConnection(prepared, provider);
              })
        .unwrap();
}

// May be called repeatedly: it does nothing without a file stream, while the watch runs, or once
// the end has been told.
void ConsoleApp::WatchFileEnd()
{
    if (fileStreamId.empty() || fileEndTold || fileEndWatch.isActive())
        return;
    fileEndWatch.start(FileEndPollInterval);
}

// A file is not played again: at its end the stream holds the last picture until the client ends,
// as the owner's presence or the user decides, and the console says so. A live URL has no end.
void ConsoleApp::CheckFileEnd()
{
    // Stream, capture and playback may each be missing, and the watch then simply goes on. With a
    // duration of 10,000 ms, a position of 9,750 keeps it running and 10,000 ends it.
    const auto stream = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(fileStreamId);
    const auto capture = stream ? stream->GetCapture() : nullptr;
    const auto playback = capture ? capture->GetFilePlayback() : nullptr;
    if (!playback || playback->GetDurationMs() <= 0 || playback->GetPositionMs() < playback->GetDurationMs())
        return;
    // Without the flag, the next WatchFileEnd would start the watch again and the line would be
    // printed twice.
    fileEndWatch.stop();
    fileEndTold = true;
    PrintLine("End of file: the stream shows its last picture");
}

// Serves local files and URLs alike. Resolution, frame rate and formats come from the file's
// metadata, so the video and audio settings are ignored and only the bit rate can be set by the
// caller.
QFuture<void> ConsoleApp::StartFileStream(const JoinInfo &joinInfo, const std::string &location,
                                          const VideoStreamSettings &, const AudioStreamSettings &, int bitRate)
{
    std::string failure;
    // Read before the room is prepared, so an unreadable file ends the start without a connection
    // being begun.
    const auto metadata = Corvanta::VideoFileMetadata::Read({location, {}}, false, nullptr, &failure);
    if (!metadata)
        return Corvanta::Async::MakeFailedFuture<void>(std::make_exception_ptr(std::runtime_error(
            failure.empty() ? "Failed to read video metadata" : "Failed to read video metadata (" + failure + ")")));
    // A URL may carry its own access token: the room and the console see the address without it.
    const std::string name = Corvanta::Logger::Redacted(FileNameOf(location));
    PrintLine("Starting file stream from \"" + name + "\" at " + Corvanta::Logger::Redacted(location));

    Corvanta::FileStreamParameters parameters;
    parameters.isUrl = 1;
    parameters.location = {location, {}};
    parameters.streamName = name;
    parameters.threadloomScaling = true;
    auto &media = parameters.media;
    // The stream gets the nearest resolution the library knows, while the default bit rate below
    // is chosen by the file's true height.
    media.resolution = Corvanta::StreamUtils::GetNearestResolutionForDimensions(metadata->width, metadata->height);
    media.frameRate = metadata->frameRate;
    media.pixelFormat = metadata->pixelFormat;
    media.colorCharacteristics = metadata->colorCharacteristics;
    media.audioSampleRate = metadata->audioSampleRate;
    media.channelLayout = metadata->audioChannelLayout;
    media.bitRate = BitsPerSecond(BitRateOrDefault(bitRate, metadata->pixelFormat, metadata->height));
    return ConnectAndPublish(joinInfo, std::make_shared<Corvanta::FileStreamSettings>(parameters));
}

QFuture<void> ConsoleApp::StartLodestarStream(const JoinInfo &joinInfo, const std::string &sourceId,
                                              const VideoStreamSettings &video, const AudioStreamSettings &audio,
                                              int bitRate)
{
    PrintLine("Starting Lodestar stream: " + sourceId);
    const auto pixelFormat = static_cast<Corvanta::StreamPixelFormat>(video.pixelFormat);
    // Settled before the media block is built, which takes the number as it comes.
    bitRate = BitRateOrDefault(bitRate, pixelFormat, Corvanta::StreamUtils::GetResolutionHeight(video.resolution));
    PrintStreamDescription(video, audio);

    Corvanta::LodestarStreamParameters parameters;
    parameters.sourceId = sourceId;
    parameters.media = MediaFromCommandLine(video, audio, bitRate);
    parameters.media.threadloomScaling = true;
    return ConnectAndPublish(joinInfo, std::make_shared<Corvanta::LodestarStreamSettings>(parameters));
}

// The video settings serve only to choose a default bit rate here; the media block is filled with
// fixed values.
QFuture<void> ConsoleApp::StartNDIStream(const JoinInfo &joinInfo, const std::string &sourceId,
                                         const VideoStreamSettings &video, const AudioStreamSettings &, int bitRate)
{
    PrintLine("Starting NDI stream: " + sourceId);
    const auto pixelFormat = static_cast<Corvanta::StreamPixelFormat>(video.pixelFormat);
    bitRate = BitRateOrDefault(bitRate, pixelFormat, Corvanta::StreamUtils::GetResolutionHeight(video.resolution));

    Corvanta::NDIStreamParameters parameters;
    parameters.sourceName = sourceId;
    parameters.bandwidth = Corvanta::NDIBandwidth::Highest;
    auto &media = parameters.media;
    media.resolution = Corvanta::StreamVideoResolution::R1080;
    media.frameRate = 0.0;
    media.pixelFormat = Corvanta::StreamPixelFormat::YUV420P8;
    media.colorCharacteristics = Corvanta::VideoColorCharacteristics::BT709();
    media.threadloomScaling = true;
    media.channelLayout = Corvanta::StreamAudioChannelLayout::Default;
    media.bitRate = BitsPerSecond(bitRate);
    return ConnectAndPublish(joinInfo, std::make_shared<Corvanta::NDIStreamSettings>(parameters));
}

// Also shares a single application: with a remoteAppId the same parameters are wrapped in
// RemoteApp settings, the kind StreamIdOf looks for.
QFuture<void> ConsoleApp::StartScreenshare(const JoinInfo &joinInfo, int screenId, const VideoStreamSettings &video,
                                           int audioInputId, const AudioStreamSettings &audio, int bitRate,
                                           bool hideCursor, bool enableRemoteControl, bool disableBrowserHotkeys)
{
    PrintLine("Starting screenshare...");
    remoteControlEnabled = enableRemoteControl;
    // Set up before the connection starts, so that input from the room finds the handler ready.
    if (enableRemoteControl) {
        // The flag is the owner's leave: nobody is asked, and the room's members may take control.
        Corvanta::RemoteInputHandler::Instance()->Init({false, disableBrowserHotkeys, true});
        Corvanta::RemoteInputHandler::Instance()->SetInputID(joinInfo.remoteAppId);
    }
    const auto pixelFormat = static_cast<Corvanta::StreamPixelFormat>(video.pixelFormat);
    bitRate = BitRateOrDefault(bitRate, pixelFormat, Corvanta::StreamUtils::GetResolutionHeight(video.resolution));

    Corvanta::ScreenshareParameters parameters;
    parameters.sourceKind = 0;
    parameters.sourceId = screenId;
    parameters.captureAudio = true;
    parameters.hideCursor = hideCursor;
    parameters.media = MediaFromCommandLine(video, audio, bitRate);
    parameters.media.captureSource = screenId;
    parameters.media.colorCharacteristics = Corvanta::VideoColorCharacteristics::BT709();
    parameters.media.audioInputDevice = audioInputId;
    if (video.frameRate == 0.0)
        parameters.media.frameRate = DefaultScreenFrameRate;
    if (!joinInfo.remoteAppId.empty())
        return ConnectAndPublish(joinInfo, std::make_shared<Corvanta::RemoteAppStreamSettings>(
                                               Corvanta::RemoteAppStreamParameters{joinInfo.remoteAppId, parameters}));
    return ConnectAndPublish(joinInfo, std::make_shared<Corvanta::ScreenshareSettings>(parameters));
}
