// The worker's CPU colour conversion, for pictures whose encoding the window's shaders cannot show.
#include "VideoFrameController.h"
#include "VideoFrameColours.h"

#include "modules/Renderer/VulkanWindow/WindowOutputFormat.h"

#include "Corvanta/ColorUtils.h"
#include "Corvanta/Logger.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Corvanta/VideoFrameTransformer.h"

#include <algorithm>

namespace {

// The matrices the video shaders decode: identity, BT.709, BT.601 and BT.2020 NCL.
bool ShadersDecodeMatrix(Corvanta::LumaChromaMatrix matrix)
{
    using Matrix = Corvanta::LumaChromaMatrix;
    // BT470BG and SMPTE170M carry the same BT.601 coefficients under two names, so both are
    // accepted.
    return matrix == Matrix::Identity || matrix == Matrix::BT709 || matrix == Matrix::BT470BG
        || matrix == Matrix::SMPTE170M || matrix == Matrix::BT2020NCL;
}

} // namespace

// Also handed to the input as its test, so it may run on a delivering thread as well as on the
// worker. It touches no member; the static list is initialised once even if two threads arrive
// together.
bool VideoFrameController::NeedsCpuConversion(const Corvanta::VideoFrameBuffer &frame)
{
    const Corvanta::VideoColorCharacteristics &source = frame.GetColorCharacteristics();
    // Asked for every picture; the list is fixed.
    static const auto formats = WindowOutputFormat::GetSupportedRenderFormats();
    // Primaries and transfer must match within one and the same format: primaries found in one
    // entry and a transfer found in another do not count.
    const bool outputExists = std::any_of(formats.begin(), formats.end(), [&](const auto &format) {
        return format.primaries == source.primaries && format.transfer == source.transfer;
    });
    // Either reason suffices: a picture whose primaries and transfer have an output still needs
    // the CPU when its matrix is not one the shaders decode.
    return !outputExists || !ShadersDecodeMatrix(source.matrix);
}

// Worker thread only, which is why the remembered source, target and format need no lock. A null
// result means the conversion gave no picture, and WorkerLoop drops it.
std::shared_ptr<Corvanta::VideoFrameBuffer>
VideoFrameController::ConvertColorIfNeeded(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    if (!NeedsCpuConversion(*frame))
        return frame;
    const Corvanta::VideoColorCharacteristics &source = frame->GetColorCharacteristics();

    // The flag covers the first picture, when lastCpuSource still holds its default and might
    // equal the source by chance. After that the format is selected again only when the source's
    // colour changes.
    const bool sourceChanged = !cpuConversionLogged || source != colours->lastCpuSource;
    if (sourceChanged)
        cpuTargetFormat = WindowOutputFormat::SelectRenderFormat(source);
    Corvanta::VideoColorCharacteristics target;
    target.primaries = cpuTargetFormat.primaries;
    target.transfer = cpuTargetFormat.transfer;
    // The matrix follows the target's primaries and not the source's matrix, which may be the very
    // reason for converting.
    target.matrix = Corvanta::GetLumaChromaMatrixForPrimaries(cpuTargetFormat.primaries);
    target.range = Corvanta::VideoRange::Legal;
    if (sourceChanged || target != colours->lastCpuTarget) {
        LOG(Corvanta::Logger::Debug, "Render", "Using CPU to convert color from [%s] to [%s]",
            source.GetShortDescription().c_str(), target.GetShortDescription().c_str());
        colours->lastCpuSource = source;
        colours->lastCpuTarget = target;
        cpuConversionLogged = true;
    }
    // Size and pixel format stay as they were; only the colour description changes.
    return transformer->ConvertFrame(frame, frame->GetWidth(), frame->GetHeight(), frame->GetPixelFormat(), target);
}
