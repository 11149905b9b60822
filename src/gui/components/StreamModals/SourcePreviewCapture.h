#pragma once

#include "components/StreamModals/SourcePreview/SourcePreview.h"

#include <Corvanta/OutgoingStreamManager.h>

#include <memory>
#include <string>

// Ends what a dialog's preview capture runs (video, audio meter, metadata observer and the capture
// itself, in the engine's outgoing streams that run it) and leaves the preview without a capture id;
// nothing for a null preview, and no capture to end without the streams.
inline void EndSourcePreviewCapture(SourcePreview *preview,
                                    const std::shared_ptr<Corvanta::OutgoingStreamManager> &streams)
{
    if (!preview)
        return;
    preview->SetIsVideoEnabled(false);
    const std::string running = preview->GetCaptureId();
    if (!running.empty()) {
        preview->GetAudioMeter().Unsubscribe();
        preview->GetMetadata().StopObserver();
        if (streams)
            streams->EndCapture(running, true);
    }
    preview->SetCaptureId({});
}
