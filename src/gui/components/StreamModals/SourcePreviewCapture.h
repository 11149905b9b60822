#pragma once

class SourcePreview;

// Ends what a dialog's preview capture runs (video, audio meter, metadata observer and the capture
// itself) and leaves the preview without a capture id; nothing for a null preview.
void EndSourcePreviewCapture(SourcePreview *preview);
