#include "ConsoleApp.h"

#include "ConsoleOutput.h"
#include "FinishOnce.h"
#include "StreamNames.h"

#include <Corvanta/AudioUtils.h>
#include <Corvanta/ColorUtils.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamSourceUtils.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/VideoRoom.h>

#include <stdexcept>

namespace {

constexpr int LodestarListingMs = 1000;
constexpr int NDIListingMs = 5000;

// Lines 2 to 10 of a source's block; `hertzSuffix` is what follows the sample rate.
void PrintLodestarDetails(const Corvanta::LodestarSourceInfo &source, const std::string &hertzSuffix)
{
    const auto &colors = source.colorCharacteristics;
    PrintLine(DescriptionLine("Resolution:", std::to_string(source.width) + "\u00d7" + std::to_string(source.height)));
    PrintLine(DescriptionLine("Frame rate:", FrameRateText(source.frameRate) + " fps"));
    PrintLine(DescriptionLine("Pixel format:", LodestarPixelFormatName(source.pixelFormat)));
    PrintLine(DescriptionLine("Color space:", colors.GetColorSpacePrimariesString()));
    PrintLine(DescriptionLine("Transfer characteristic:", colors.GetTransferCharacteristicString()));
    PrintLine(DescriptionLine("Luma/chroma matrix:", colors.GetLumaChromaMatrixString()));
    PrintLine(DescriptionLine("Video range:", colors.GetVideoRangeString()));
    PrintLine(DescriptionLine("Audio sample rate:", std::to_string(source.audioSampleRate) + hertzSuffix));
    PrintLine(DescriptionLine("Audio channel layout:", ChannelLayoutName(source.audioChannelLayout)));
}

std::shared_ptr<Corvanta::OutgoingStreamManager> OutgoingStreams()
{
    return Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
}

} // namespace

QFuture<void> ConsoleApp::ListLodestarSources()
{
    listingPromise = QPromise<void>();
    listingPromise.start();
    const uint64_t handle = lodestarDiscovery = OutgoingStreams()->StartLodestarSourceDiscovery([](const auto &sources) {
        for (const auto &source : sources) {
            PrintLine(source.id + " | " + source.name);
            PrintLodestarDetails(source, "Hz");
            PrintLine({});
        }
    });
    QTimer::singleShot(LodestarListingMs, this, [this, handle] {
        OutgoingStreams()->StopLodestarSourceDiscovery(handle);
        listingPromise.finish();
    });
    return listingPromise.future();
}

QFuture<void> ConsoleApp::ListNDISources()
{
    listingPromise = QPromise<void>();
    listingPromise.start();
    const uint64_t handle = ndiDiscovery = OutgoingStreams()->StartNDISourceDiscovery([](const auto &sources) {
        for (const auto &source : sources)
            PrintLine(source.machine + " | " + source.label + " | " + source.name);
    });
    QTimer::singleShot(NDIListingMs, this, [this, handle] {
        OutgoingStreams()->StopNDISourceDiscovery(handle);
        listingPromise.finish();
    });
    return listingPromise.future();
}

QFuture<Corvanta::LodestarSourceInfo> ConsoleApp::FindLodestarSource(const std::string &sourceId)
{
    lodestarLookupPromise = QPromise<Corvanta::LodestarSourceInfo>();
    lodestarLookupPromise.start();
    // The discovery reports on its own thread; the match is settled on this object's, as the time-out
    // is, since the caller attaches its continuation as this returns (see ConnectRoomHandler).
    const uint64_t handle = lodestarDiscovery = OutgoingStreams()->StartLodestarSourceDiscovery([this, sourceId](const auto &sources) {
        for (const auto &source : sources)
            if (source.id == sourceId) {
                QMetaObject::invokeMethod(
                    this, [this, source] { FinishOnceWith(lodestarLookupPromise, source); }, Qt::QueuedConnection);
                return;
            }
    });
    QTimer::singleShot(sourceLookupTime, this, [this, handle] {
        // Once stopped, the discovery delivers nothing more; a match it delivered before is already
        // posted to this object, so the empty finish goes behind it rather than ahead.
        OutgoingStreams()->StopLodestarSourceDiscovery(handle);
        QMetaObject::invokeMethod(this, [this] { FinishOnce(lodestarLookupPromise); }, Qt::QueuedConnection);
    });
    return lodestarLookupPromise.future();
}

QFuture<Corvanta::NDISource> ConsoleApp::FindNDISource(const std::string &sourceId)
{
    ndiLookupPromise = QPromise<Corvanta::NDISource>();
    ndiLookupPromise.start();
    const uint64_t handle = ndiDiscovery = OutgoingStreams()->StartNDISourceDiscovery([this, sourceId](const auto &sources) {
        for (const auto &source : sources)
            if (source.name == sourceId) {
                QMetaObject::invokeMethod(
                    this, [this, source] { FinishOnceWith(ndiLookupPromise, source); }, Qt::QueuedConnection);
                return;
            }
    });
    QTimer::singleShot(sourceLookupTime, this, [this, handle] {
        // Once stopped, the discovery delivers nothing more; a match it delivered before is already
        // posted to this object, so the empty finish goes behind it rather than ahead.
        OutgoingStreams()->StopNDISourceDiscovery(handle);
        QMetaObject::invokeMethod(this, [this] { FinishOnce(ndiLookupPromise); }, Qt::QueuedConnection);
    });
    return ndiLookupPromise.future();
}

QFuture<int> ConsoleApp::FindScreen(int screenId)
{
    return Corvanta::StreamSourceUtils::GetAvailableScreenshareSources(Corvanta::ScreenshareSource::Screens)
        .then(QtFuture::Launch::Sync, [screenId](const std::vector<std::pair<int32_t, std::string>> &screens) {
            const std::pair<int32_t, std::string> *chosen = nullptr;
            if (screenId < 0) {
                if (screens.empty())
                    throw std::runtime_error("No screen available for capture");
                chosen = &screens.front();
            } else {
                for (const auto &screen : screens)
                    if (screen.first == screenId) {
                        chosen = &screen;
                        break;
                    }
                if (!chosen)
                    throw std::runtime_error("Invalid screen ID");
            }
            PrintLine("Found screen " + std::to_string(chosen->first) + " (" + chosen->second + ")");
            return int(chosen->first);
        });
}

QFuture<void> ConsoleApp::FindAndStartLodestarStream(const JoinInfo &joinInfo, const std::string &sourceId,
                                                     const VideoStreamSettings &, const AudioStreamSettings &,
                                                     int bitRate)
{
    return FindLodestarSource(sourceId)
        .then(QtFuture::Launch::Sync,
              [this, joinInfo, sourceId, bitRate](QFuture<Corvanta::LodestarSourceInfo> lookup) {
                  if (lookup.resultCount() == 0)
                      throw std::runtime_error("Lodestar source not found");
                  const Corvanta::LodestarSourceInfo source = lookup.result();
                  PrintLine("Found Lodestar source: " + source.id + " | " + source.name);
                  PrintLodestarDetails(source, " Hz");
                  VideoStreamSettings video;
                  video.resolution = Corvanta::StreamUtils::GetNearestResolutionForDimensions(
                      static_cast<int32_t>(source.width), static_cast<int32_t>(source.height));
                  video.frameRate = source.frameRate;
                  video.pixelFormat =
                      static_cast<int>(Corvanta::LodestarUtils::GetStreamPixelFormat(source.pixelFormat));
                  video.colorCharacteristics = source.colorCharacteristics;
                  video.colorCharacteristics.matrix =
                      Corvanta::GetLumaChromaMatrixForPrimaries(source.colorCharacteristics.primaries);
                  AudioStreamSettings audio;
                  audio.sampleRate =
                      static_cast<int>(Corvanta::AudioUtils::GetClosestSupportedSampleRate(source.audioSampleRate));
                  audio.channelLayout = source.audioChannelLayout;
                  return StartLodestarStream(joinInfo, sourceId, video, audio, bitRate);
              })
        .unwrap();
}

QFuture<void> ConsoleApp::FindAndStartNDIStream(const JoinInfo &joinInfo, const std::string &sourceId,
                                                const VideoStreamSettings &video, const AudioStreamSettings &audio,
                                                int bitRate)
{
    return FindNDISource(sourceId)
        .then(QtFuture::Launch::Sync,
              [this, joinInfo, sourceId, video, audio, bitRate](QFuture<Corvanta::NDISource> lookup) {
                  if (lookup.resultCount() == 0)
                      throw std::runtime_error("NDI source not found");
                  return StartNDIStream(joinInfo, sourceId, video, audio, bitRate);
              })
        .unwrap();
}

QFuture<void> ConsoleApp::FindAndStartScreenshare(const JoinInfo &joinInfo, int screenId,
                                                  const VideoStreamSettings &video, int audioInputId,
                                                  const AudioStreamSettings &audio, int bitRate, bool hideCursor,
                                                  bool enableRemoteControl, bool disableBrowserHotkeys)
{
    return FindScreen(screenId)
        .then(QtFuture::Launch::Sync,
              [this, joinInfo, video, audioInputId, audio, bitRate, hideCursor, enableRemoteControl,
               disableBrowserHotkeys](int chosen) {
                  return StartScreenshare(joinInfo, chosen, video, audioInputId, audio, bitRate, hideCursor,
                                          enableRemoteControl, disableBrowserHotkeys);
              })
        .unwrap();
}
