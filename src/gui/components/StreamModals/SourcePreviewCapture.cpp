/*
 * Ends a preview's running capture: video off first, then, while the capture id is still set, the
 * audio meter, the metadata observer and the capture itself, with the id cleared last.
 */
#include "SourcePreviewCapture.h"

#include "components/StreamModals/SourcePreview/SourcePreview.h"

#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/VideoRoom.h>

void EndSourcePreviewCapture(SourcePreview *preview)
{
    if (!preview)
        return;
    preview->SetIsVideoEnabled(false);
    const std::string running = preview->GetCaptureId();
    if (!running.empty()) {
        preview->UnsubscribeFromAudioMeter();
        preview->StopMetadataObserver();
        Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->EndCapture(running, true);
    }
    preview->SetCaptureId(QString());
}
