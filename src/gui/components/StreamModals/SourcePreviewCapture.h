#pragma once

#include "components/StreamModals/SourcePreview/SourcePreview.h"

#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/VideoRoom.h>

#include <string>

// Ends what a dialog's preview capture runs (video, audio meter, metadata observer and the capture
// itself) and leaves the preview without a capture id; nothing for a null preview.
inline void EndSourcePreviewCapture(SourcePreview *preview)
{
    if (!preview)
        return;
    preview->SetIsVideoEnabled(false);
    const std::string running = preview->GetCaptureId();
    if (!running.empty()) {
        preview->GetAudioMeter().Unsubscribe();
        preview->GetMetadata().StopObserver();
        Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->EndCapture(running, true);
    }
    preview->SetCaptureId({});
}
