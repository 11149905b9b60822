/*
 * Converts a picture from its own colour characteristics to a target's, keeping size and pixel
 * format. ConvertFrame has Prepare build the lookup tables and gamut matrix, and keeps them until
 * the source or target changes. Pixels then pass through ConvertRGB, which decodes to linear
 * light, changes primaries and encodes again; planar pictures are turned into RGB and back around
 * that step. The tables are rewritten without a lock, so calls on one transformer must not
 * overlap.
 */
#include "Corvanta/VideoFrameTransformer.h"

#include "Corvanta/PlanarYUVFrameBuffer.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Video/ColorMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Corvanta {
namespace {

using Video::Matrix3;
using Video::Vector3;

// Decoding and encoding through tables with linear interpolation: the transfer functions are the
// costly part of a conversion and are evaluated once per table, not once per sample.
constexpr int TableSize = 4096;
// Encoding tables are indexed by (linear / peak)^(1/2.4), which spends their entries where the
// transfer functions bend.
constexpr double EncodeIndexPower = 2.4;

// Everything one source and target pair needs. The two characteristics are kept as the key by
// which ConvertFrame tells whether the tables still fit.
struct Conversion {
    VideoColorCharacteristics source;
    VideoColorCharacteristics target;
    std::vector<float> decode;
    std::vector<float> encode;
    double targetPeak = 1;
    Matrix3 gamut{};
};

// Interpolates between the two entries around a position in 0..1; positions outside are clamped to
// the ends. Position 0.5 gives x = 2047.5, halfway between entries 2047 and 2048.
float Lookup(const std::vector<float> &table, double position)
{
    const double x = std::clamp(position, 0.0, 1.0) * (TableSize - 1);
    // Stops one short of the last entry so that index + 1 exists: position 1 gives index 4094 with
    // fraction 1, which is exactly entry 4095.
    const int index = std::min(static_cast<int>(x), TableSize - 2);
    const double fraction = x - index;
    return static_cast<float>(table[index] + (table[index + 1] - table[index]) * fraction);
}

void Prepare(Conversion &conversion, const VideoColorCharacteristics &source, const VideoColorCharacteristics &target)
{
    conversion.source = source;
    conversion.target = target;
    conversion.decode.resize(TableSize);
    conversion.encode.resize(TableSize);
    conversion.targetPeak = Video::LinearPeak(target.transfer);
    for (int i = 0; i < TableSize; ++i) {
        const double t = double(i) / (TableSize - 1);
        conversion.decode[i] = static_cast<float>(Video::ToLinear(source.transfer, t));
        // Entry i holds the code for the light peak * t^2.4, and ConvertRGB has to undo the same
        // power when it looks up. Since 0.5^2.4 is about 0.19, half of the entries serve the
        // darkest 19 percent of the range.
        conversion.encode[i] = static_cast<float>(
            Video::FromLinear(target.transfer, conversion.targetPeak * std::pow(t, EncodeIndexPower)));
    }
    conversion.gamut = Video::PrimariesConversion(source.primaries, target.primaries);
}

// Non-linear source RGB to non-linear target RGB.
Vector3 ConvertRGB(const Conversion &c, const Vector3 &rgb)
{
    // RGB decoded from YUV can lie outside 0..1; Lookup clamps it here.
    const Vector3 linear{Lookup(c.decode, rgb[0]), Lookup(c.decode, rgb[1]), Lookup(c.decode, rgb[2])};
    const Vector3 mapped = Video::Multiply(c.gamut, linear);
    Vector3 result{};
    for (int i = 0; i < 3; ++i) {
        // Colours outside the target's gamut can come out negative and highlights can exceed its
        // peak; both are clipped. The lower bound also keeps the fractional power below from
        // producing NaN.
        const double normalised = std::clamp(mapped[i] / c.targetPeak, 0.0, 1.0);
        result[i] = Lookup(c.encode, std::pow(normalised, 1 / EncodeIndexPower));
    }
    return result;
}

std::shared_ptr<VideoFrameBuffer> ConvertRGBFrame(const Conversion &c, const RGBFrameBuffer &source)
{
    auto result = RGBFrameBuffer::Create(source.GetWidth(), source.GetHeight());
    const size_t pixels = size_t(source.GetWidth()) * size_t(source.GetHeight());
    const uint8_t *in = source.GetData();
    uint8_t *out = result->GetData();
    // A single run over all pixels is enough because RGB frames have no row padding.
    for (size_t i = 0; i < pixels; ++i, in += 4, out += 4) {
        const Vector3 rgb = ConvertRGB(c, {in[0] / 255.0, in[1] / 255.0, in[2] / 255.0});
        // Rounds to the nearest code, as a bare cast would truncate: 0.5 * 255 = 127.5 becomes
        // 128, not 127.
        for (int channel = 0; channel < 3; ++channel)
            out[channel] = static_cast<uint8_t>(std::lround(rgb[channel] * 255));
        // The fourth byte is not a colour channel and passes through unconverted.
        out[3] = in[3];
    }
    return result;
}

// Plane pointers typed by sample, with strides in samples, so that one ConvertPlanar serves both
// 8-bit and 16-bit frames.
template<typename Sample>
struct PlaneView {
    Sample *y;
    Sample *u;
    Sample *v;
    int32_t strideY;
    int32_t strideC;
};

// The const_cast lets a const source frame use the same view type as the output; ConvertPlanar
// only reads through its input view.
template<typename Frame, typename Sample>
PlaneView<Sample> Planes(Frame &frame)
{
    return {const_cast<Sample *>(frame.GetDataY()), const_cast<Sample *>(frame.GetDataU()),
            const_cast<Sample *>(frame.GetDataV()), frame.GetStrideY(), frame.GetStrideU()};
}

// The same chroma block structure on both sides, since the format is kept: each source chroma sample
// decodes the luma samples it covers, and the target chroma sample is the mean of theirs.
template<typename Sample>
void ConvertPlanar(const Conversion &c, const PlanarYUVFrameBuffer &frame, PlaneView<Sample> in,
                   PlaneView<Sample> out)
{
    int shiftX = 0, shiftY = 0;
    GetPixelFormatChromaShifts(frame.GetPixelFormat(), shiftX, shiftY);
    const int bitDepth = frame.GetBitDepth();
    const Video::CodeRange sourceRange = Video::GetCodeRange(bitDepth, c.source.range == VideoRange::Full);
    const Video::CodeRange targetRange = Video::GetCodeRange(bitDepth, false);
    const bool identity = c.source.matrix == LumaChromaMatrix::Identity;
    const Matrix3 decode = Video::LumaChromaToRGBMatrix(Video::GetLumaCoefficients(c.source.matrix));
    const Matrix3 encode = Video::RGBToLumaChromaMatrix(Video::GetLumaCoefficients(c.target.matrix));
    // Rounds first and clamps second, so a value beyond the code range saturates instead of
    // wrapping in the cast. The long bounds match the type that lround returns.
    const auto quantise = [&](double value) {
        return static_cast<Sample>(std::clamp(std::lround(value), 0L, static_cast<long>(targetRange.maximum)));
    };

    // A shift of 1 in both directions gives 2x2 blocks, as in 4:2:0; shifts of 0 give single
    // pixels.
    const int32_t blockWidth = 1 << shiftX, blockHeight = 1 << shiftY;
    for (int32_t cy = 0; cy < frame.GetChromaHeight(); ++cy) {
        for (int32_t cx = 0; cx < frame.GetChromaWidth(); ++cx) {
            const double cb = (in.u[size_t(cy) * in.strideC + cx] - sourceRange.chromaOffset) / sourceRange.chromaScale;
            const double cr = (in.v[size_t(cy) * in.strideC + cx] - sourceRange.chromaOffset) / sourceRange.chromaScale;
            double sumCb = 0, sumCr = 0;
            for (int32_t dy = 0; dy < blockHeight; ++dy) {
                for (int32_t dx = 0; dx < blockWidth; ++dx) {
                    // With 2x2 blocks, the chroma sample at cx = 3, cy = 2 covers luma columns 6
                    // and 7 in rows 4 and 5.
                    const size_t index = size_t(cy * blockHeight + dy) * in.strideY + size_t(cx * blockWidth + dx);
                    const double y = (in.y[index] - sourceRange.lumaOffset) / sourceRange.lumaScale;
                    const Vector3 rgb = identity ? Vector3{y, cb, cr} : Video::Multiply(decode, Vector3{y, cb, cr});
                    // The transfer curves are not linear, so pixels that share a chroma sample but
                    // differ in luma end up with different chroma. That is why the results are
                    // summed for averaging.
                    const Vector3 ycc = Video::Multiply(encode, ConvertRGB(c, rgb));
                    const size_t outIndex = size_t(cy * blockHeight + dy) * out.strideY + size_t(cx * blockWidth + dx);
                    out.y[outIndex] = quantise(targetRange.lumaOffset + ycc[0] * targetRange.lumaScale);
                    sumCb += ycc[1];
                    sumCr += ycc[2];
                }
            }
            const double count = blockWidth * blockHeight;
            out.u[size_t(cy) * out.strideC + cx] = quantise(targetRange.chromaOffset + sumCb / count * targetRange.chromaScale);
            out.v[size_t(cy) * out.strideC + cx] = quantise(targetRange.chromaOffset + sumCr / count * targetRange.chromaScale);
        }
    }
}

} // namespace

// The flag is needed beside the key because default-constructed characteristics could equal the
// requested ones while the tables are still empty.
struct VideoFrameTransformer::Tables {
    Conversion conversion;
    bool prepared = false;
};

VideoFrameTransformer::VideoFrameTransformer() : tables(std::make_unique<Tables>()) {}

// Defined here, where Tables is complete, since the unique_ptr has to delete it.
VideoFrameTransformer::~VideoFrameTransformer() = default;

// Returns a new frame and leaves the input untouched, even when source and target agree. Width,
// height and format must repeat the frame's own: nothing is scaled or repacked, and a mismatch or
// a null frame gives null.
std::shared_ptr<VideoFrameBuffer> VideoFrameTransformer::ConvertFrame(const std::shared_ptr<VideoFrameBuffer> &frame,
                                                                      int32_t width, int32_t height, PixelFormat format,
                                                                      const VideoColorCharacteristics &target)
{
    if (!frame || frame->GetWidth() != width || frame->GetHeight() != height || frame->GetPixelFormat() != format)
        return nullptr;
    Conversion &conversion = tables->conversion;
    const VideoColorCharacteristics &source = frame->GetColorCharacteristics();
    // Rebuilding evaluates the transfer functions for all 4096 entries of both tables, so a stream
    // with steady characteristics pays for it only on its first frame.
    if (!tables->prepared || conversion.source != source || conversion.target != target) {
        Prepare(conversion, source, target);
        tables->prepared = true;
    }

    std::shared_ptr<VideoFrameBuffer> result;
    if (auto rgb = std::dynamic_pointer_cast<RGBFrameBuffer>(frame)) {
        result = ConvertRGBFrame(conversion, *rgb);
    } else if (auto yuv8 = std::dynamic_pointer_cast<YUV8FrameBuffer>(frame)) {
        auto converted = YUV8FrameBuffer::Create(width, height, format);
        ConvertPlanar(conversion, *yuv8, Planes<const YUV8FrameBuffer, uint8_t>(*yuv8),
                      Planes<YUV8FrameBuffer, uint8_t>(*converted));
        result = converted;
    } else if (auto yuv16 = std::dynamic_pointer_cast<YUV16FrameBuffer>(frame)) {
        auto converted = YUV16FrameBuffer::Create(width, height, format);
        ConvertPlanar(conversion, *yuv16, Planes<const YUV16FrameBuffer, uint16_t>(*yuv16),
                      Planes<YUV16FrameBuffer, uint16_t>(*converted));
        result = converted;
    }
    // Reached without a result when the frame is none of the three classes tried above.
    if (!result)
        return nullptr;
    result->SetFrameNumber(frame->GetFrameNumber());
    // The new frame was created with the BT.709 default, so it must be relabelled to match its
    // converted samples.
    result->SetColorCharacteristics(target);
    return result;
}

} // namespace Corvanta
