#include "Streams/LocalMicrophones.h"

#include "Corvanta/Stream/MicrophonePreview.h"

#include <map>
#include <mutex>

namespace Corvanta::LocalMicrophones {
namespace {

struct Previews {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Stream::MicrophonePreview>> byCapture;
};

Previews &All()
{
    static Previews previews;
    return previews;
}

} // namespace

void Start(const std::string &captureId, const std::string &microphoneName, std::shared_ptr<StreamCapture> capture)
{
    std::shared_ptr<Stream::MicrophonePreview> preview;
    {
        auto &previews = All();
        std::lock_guard lock(previews.mutex);
        auto &slot = previews.byCapture[captureId];
        if (!slot)
            slot = std::make_shared<Stream::MicrophonePreview>(captureId);
        preview = slot;
    }
    if (!microphoneName.empty() && preview->Start(microphoneName, std::move(capture)))
        return;
    End(captureId);
}

void End(const std::string &captureId)
{
    std::shared_ptr<Stream::MicrophonePreview> ended;
    {
        auto &previews = All();
        std::lock_guard lock(previews.mutex);
        const auto it = previews.byCapture.find(captureId);
        if (it == previews.byCapture.end())
            return;
        ended = std::move(it->second);
        previews.byCapture.erase(it);
    }
    ended->Stop();
}

} // namespace Corvanta::LocalMicrophones
