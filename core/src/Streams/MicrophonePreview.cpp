/*
 * Runs one microphone for a preview under a stream id. Start keeps the capture when the same
 * device is named again and otherwise replaces it. The sound passes through the caller's switch
 * or, without one, through the preview's own, which is the one SetEnabled acts on.
 */
#include "Corvanta/Stream/MicrophonePreview.h"

#include "Corvanta/StreamCapture.h"
#include "Corvanta/StreamSourceUtils.h"
#include "Streams/MicrophoneCapture.h"
#include "Streams/StreamAudio.h"

namespace Corvanta::Stream {

MicrophonePreview::MicrophonePreview(std::string streamId)
    : streamId(std::move(streamId)), ownSwitch(std::make_shared<StreamCapture>(0, false, true))
{
}

MicrophonePreview::~MicrophonePreview()
{
    Stop();
}

bool MicrophonePreview::Start(const std::string &microphoneName, std::shared_ptr<StreamCapture> capture)
{
    const auto source = StreamSourceUtils::GetAudioCaptureDeviceWithName(microphoneName);
    // Declared ahead of the lock and so destroyed after it: the replaced capture is stopped with
    // the mutex already released.
    std::unique_ptr<MicrophoneCapture> ended;
    std::lock_guard lock(mutex);
    if (!source || !microphone || microphone->GetDeviceId() != source->GetID()) {
        ended = std::move(microphone);
        microphone = source ? MicrophoneCapture::ForDevice(source->GetID()) : nullptr;
    }
    // An unknown name still ends the microphone that ran before.
    if (!microphone)
        return false;
    // Started again with the new switch: a microphone that runs on only changes where its sound may go.
    microphone->Start(OutgoingAudio(streamId, capture ? capture : ownSwitch, {}, false));
    return true;
}

void MicrophonePreview::Stop()
{
    std::unique_ptr<MicrophoneCapture> ended;
    {
        std::lock_guard lock(mutex);
        ended = std::move(microphone);
    }
    if (ended)
        ended->Stop();
    EndStreamAudio(streamId);
}

bool MicrophonePreview::IsRunning() const
{
    std::lock_guard lock(mutex);
    return microphone != nullptr;
}

void MicrophonePreview::SetEnabled(bool on)
{
    ownSwitch->SetAudioCaptureEnabled(on);
}

} // namespace Corvanta::Stream
