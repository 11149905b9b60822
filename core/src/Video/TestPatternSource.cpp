/*
 * Produces numbered test pictures on its own thread and hands them to a callback. The constructor
 * paints colour bars and a grey ramp once into a background; a frame is a copy of it with a moving
 * box and its number on top. Painter turns R'G'B' colours into the sample codes of the picture, so
 * the drawing code is the same for all formats. Start launches Run, which sleeps until the next
 * frame is due, and Stop wakes and joins it through a flag guarded by the mutex.
 */
#include "Corvanta/TestPatternSource.h"

#include "Corvanta/PlanarYUVFrameBuffer.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Corvanta/VideoUtils.h"
#include "Video/ColorMath.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace Corvanta {
namespace {

using Video::Vector3;

// FromJson casts numbers to the enum unchecked, so a value outside it can arrive here and ends in
// nullptr. The source then has no background and makes no frames.
std::shared_ptr<VideoFrameBuffer> CreateFrame(const TestPatternSettings &settings)
{
    switch (settings.pixelFormat) {
    case PixelFormat::RGB8: return RGBFrameBuffer::Create(settings.width, settings.height);
    case PixelFormat::YUV420P8:
    case PixelFormat::YUV422P8:
    case PixelFormat::YUV444P8: return YUV8FrameBuffer::Create(settings.width, settings.height, settings.pixelFormat);
    case PixelFormat::YUV420P10:
    case PixelFormat::YUV422P10:
    case PixelFormat::YUV444P10: return YUV16FrameBuffer::Create(settings.width, settings.height, settings.pixelFormat);
    }
    return nullptr;
}

// Paints rectangles of one R'G'B' colour into a picture, encoded as the picture's colour description says.
class Painter {
public:
    explicit Painter(VideoFrameBuffer &frame) : frame(frame)
    {
        // Read once at construction, so the colour description must be set on the frame before a
        // Painter is made for it.
        const auto &color = frame.GetColorCharacteristics();
        range = Video::GetCodeRange(frame.GetBitDepth(), color.range == VideoRange::Full);
        toLumaChroma = Video::RGBToLumaChromaMatrix(Video::GetLumaCoefficients(color.matrix));
        identity = color.matrix == LumaChromaMatrix::Identity;
        GetPixelFormatChromaShifts(frame.GetPixelFormat(), shiftX, shiftY);
    }

    void Fill(int32_t x, int32_t y, int32_t width, int32_t height, const Vector3 &rgb)
    {
        // The position is settled before the size, because the room left to the right and bottom
        // edges is measured from it.
        x = std::max(x, 0);
        y = std::max(y, 0);
        width = std::min(width, frame.GetWidth() - x);
        height = std::min(height, frame.GetHeight() - y);
        if (width <= 0 || height <= 0)
            return;
        if (auto *rgbFrame = dynamic_cast<RGBFrameBuffer *>(&frame)) {
            // RGB pictures take full-range bytes whatever range the description names: 0.75
            // becomes 191. The fourth byte is opaque alpha.
            const uint8_t pixel[4] = {Byte(rgb[0]), Byte(rgb[1]), Byte(rgb[2]), 255};
            for (int32_t row = y; row < y + height; ++row)
                for (int32_t col = x; col < x + width; ++col)
                    std::copy(pixel, pixel + 4, rgbFrame->GetData() + size_t(row) * rgbFrame->GetStride() + size_t(col) * 4);
            return;
        }
        const Vector3 ycc = identity ? rgb : Video::Multiply(toLumaChroma, rgb);
        // In 8-bit narrow range, white gives 16 + 219 = 235 with both chroma codes at 128.
        const double codes[3] = {range.lumaOffset + ycc[0] * range.lumaScale,
                                 range.chromaOffset + ycc[1] * range.chromaScale,
                                 range.chromaOffset + ycc[2] * range.chromaScale};
        if (auto *yuv8 = dynamic_cast<YUV8FrameBuffer *>(&frame))
            FillPlanes<uint8_t>({yuv8->GetDataY(), yuv8->GetDataU(), yuv8->GetDataV()}, *yuv8, codes, x, y, width, height);
        else if (auto *yuv16 = dynamic_cast<YUV16FrameBuffer *>(&frame))
            FillPlanes<uint16_t>({yuv16->GetDataY(), yuv16->GetDataU(), yuv16->GetDataV()}, *yuv16, codes, x, y, width, height);
    }

private:
    static uint8_t Byte(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value * 255), 0L, 255L)); }

    template<typename Sample>
    void FillPlanes(std::array<Sample *, 3> planes, const PlanarYUVFrameBuffer &yuv, const double codes[3], int32_t x,
                    int32_t y, int32_t width, int32_t height)
    {
        for (int plane = 0; plane < 3; ++plane) {
            // Plane 0 is luma at full size; the other two use the chroma shifts.
            const int sx = plane ? shiftX : 0, sy = plane ? shiftY : 0;
            // Strides count samples, not bytes, as they are added to a Sample pointer. V is
            // written with the stride of U, so the two must match.
            const int32_t stride = plane ? yuv.GetStrideU() : yuv.GetStrideY();
            // The clamp matters in full range: a chroma of 0.5 at 8 bits is 128 + 127.5, which
            // rounds to 256 and would wrap to 0 in a byte.
            const auto value = static_cast<Sample>(std::clamp(std::lround(codes[plane]), 0L, static_cast<long>(range.maximum)));
            // Shifts the first and last pixel rather than the size, so each chroma sample the
            // rectangle touches is painted. Columns 3 and 4 at shift 1 touch samples 1 and 2,
            // while a width of 2 shifted would give just one.
            for (int32_t row = y >> sy; row <= (y + height - 1) >> sy; ++row)
                std::fill_n(planes[plane] + size_t(row) * stride + (x >> sx), ((x + width - 1) >> sx) - (x >> sx) + 1, value);
        }
    }

    VideoFrameBuffer &frame;
    Video::CodeRange range;
    Video::Matrix3 toLumaChroma{};
    bool identity = false;
    int shiftX = 0;
    int shiftY = 0;
};

// The casts of `to` are unchecked: both pictures must have the same type and size, which holds
// when both come from CreateFrame with the same settings. Just the samples are copied, so
// MakeFrame sets the colour description itself.
void CopyPicture(const VideoFrameBuffer &from, VideoFrameBuffer &to)
{
    if (auto *rgb = dynamic_cast<const RGBFrameBuffer *>(&from)) {
        auto &target = static_cast<RGBFrameBuffer &>(to);
        // Copies whole rows of stride bytes, padding included.
        VideoUtils::CopyPlane8(rgb->GetData(), rgb->GetStride(), target.GetData(), target.GetStride(), rgb->GetStride(),
                               rgb->GetHeight());
    } else if (auto *yuv8 = dynamic_cast<const YUV8FrameBuffer *>(&from)) {
        auto &target = static_cast<YUV8FrameBuffer &>(to);
        VideoUtils::CopyPlane8(yuv8->GetDataY(), yuv8->GetStrideY(), target.GetDataY(), target.GetStrideY(),
                               yuv8->GetWidth(), yuv8->GetHeight());
        VideoUtils::CopyPlane8(yuv8->GetDataU(), yuv8->GetStrideU(), target.GetDataU(), target.GetStrideU(),
                               yuv8->GetChromaWidth(), yuv8->GetChromaHeight());
        VideoUtils::CopyPlane8(yuv8->GetDataV(), yuv8->GetStrideV(), target.GetDataV(), target.GetStrideV(),
                               yuv8->GetChromaWidth(), yuv8->GetChromaHeight());
    } else if (auto *yuv16 = dynamic_cast<const YUV16FrameBuffer *>(&from)) {
        auto &target = static_cast<YUV16FrameBuffer &>(to);
        VideoUtils::CopyPlane16(yuv16->GetDataY(), yuv16->GetStrideY(), target.GetDataY(), target.GetStrideY(),
                                yuv16->GetWidth(), yuv16->GetHeight());
        VideoUtils::CopyPlane16(yuv16->GetDataU(), yuv16->GetStrideU(), target.GetDataU(), target.GetStrideU(),
                                yuv16->GetChromaWidth(), yuv16->GetChromaHeight());
        VideoUtils::CopyPlane16(yuv16->GetDataV(), yuv16->GetStrideV(), target.GetDataV(), target.GetStrideV(),
                                yuv16->GetChromaWidth(), yuv16->GetChromaHeight());
    }
}

// Digits of a 3 × 5 pixel font, one bit per pixel, rows top to bottom.
constexpr uint16_t DigitGlyphs[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

// The number stands at the right edge, a third of the way down: a tile lays its name chip over the
// top-left corner, its menu button over the top-right one and its play bar and status icons along the
// bottom, and the moving box crosses the middle.
void PaintNumber(Painter &painter, int64_t number, int32_t width, int32_t height)
{
    // At 1920×1080 the scale is 9, so "123" gets a box of 3 * 36 + 9 = 117 by 63 pixels at x =
    // 1794, y = 337.
    const int32_t scale = std::max(height / 120, 2);
    const std::string text = std::to_string(number);
    // Three glyph columns and one column of space; the extra scale in boxWidth is the margin on
    // the left.
    const int32_t cell = 4 * scale;
    const int32_t boxWidth = int32_t(text.size()) * cell + scale;
    const int32_t left = width - scale - boxWidth;
    const int32_t top = height * 5 / 16;
    painter.Fill(left, top, boxWidth, 7 * scale, {0, 0, 0});
    for (size_t i = 0; i < text.size(); ++i) {
        // Works for digits alone, so the number must not be negative.
        const uint16_t glyph = DigitGlyphs[text[i] - '0'];
        // Bit 14 is the top-left pixel and bits go down along each row: row 1, column 2 reads bit
        // 9.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph & (1 << (14 - row * 3 - col)))
                    painter.Fill(left + scale + int32_t(i) * cell + col * scale, top + scale + row * scale, scale,
                                 scale, {1, 1, 1});
    }
}

} // namespace

TestPatternSettings TestPatternSettings::FromJson(const std::string &text)
{
    TestPatternSettings settings;
    // With exceptions turned off, malformed text yields a value that is not an object, so the
    // defaults are returned. Missing keys keep their defaults too, but value() throws when a key
    // holds the wrong type.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return settings;
    settings.width = json.value("width", settings.width);
    settings.height = json.value("height", settings.height);
    settings.pixelFormat = static_cast<PixelFormat>(json.value("pixelFormat", static_cast<int>(settings.pixelFormat)));
    settings.frameRate = json.value("frameRate", settings.frameRate);
    auto &color = settings.colorCharacteristics;
    color.primaries = static_cast<ColorSpacePrimaries>(json.value("primaries", static_cast<int>(color.primaries)));
    color.transfer = static_cast<TransferCharacteristic>(json.value("transfer", static_cast<int>(color.transfer)));
    color.matrix = static_cast<LumaChromaMatrix>(json.value("matrix", static_cast<int>(color.matrix)));
    color.range = static_cast<VideoRange>(json.value("range", static_cast<int>(color.range)));
    return settings;
}

TestPatternSource::TestPatternSource(const TestPatternSettings &settings) : settings(settings)
{
    background = CreateFrame(settings);
    if (!background)
        return;
    background->SetColorCharacteristics(settings.colorCharacteristics);
    Painter painter(*background);
    // Bars at 75 % level, ordered from the brightest to the darkest luma.
    static const Vector3 bars[7] = {{0.75, 0.75, 0.75}, {0.75, 0.75, 0}, {0, 0.75, 0.75}, {0, 0.75, 0},
                                    {0.75, 0, 0.75},    {0.75, 0, 0},    {0, 0, 0.75}};
    const int32_t barsHeight = settings.height * 3 / 4;
    for (int i = 0; i < 7; ++i) {
        // Both edges come from the same rounded formula, so neighbouring bars meet without a gap
        // and the last ends at the full width. At 1920 the first edges are 0, 274 and 548.
        const int32_t left = settings.width * i / 7;
        painter.Fill(left, 0, settings.width * (i + 1) / 7 - left, barsHeight, bars[i]);
    }
    for (int32_t x = 0; x < settings.width; ++x) {
        // Dividing by width - 1 lets the last column reach full white; a width of 1 would divide
        // by zero. Columns that share a chroma sample do not disturb each other, since all greys
        // have the same chroma.
        const double level = settings.width > 1 ? double(x) / (settings.width - 1) : 0;
        painter.Fill(x, barsHeight, 1, settings.height - barsHeight, {level, level, level});
    }
}

TestPatternSource::~TestPatternSource()
{
    // Destroying a std::thread that is still joinable ends the program, and Run uses the members
    // of this object.
    Stop();
}

std::shared_ptr<VideoFrameBuffer> TestPatternSource::MakeFrame(int64_t frameNumber) const
{
    if (!background)
        return nullptr;
    auto frame = CreateFrame(settings);
    // Copying spares each frame the ramp, which takes one Fill per column.
    CopyPicture(*background, *frame);
    frame->SetColorCharacteristics(settings.colorCharacteristics);
    frame->SetFrameNumber(frameNumber);
    Painter painter(*frame);
    const int32_t box = std::max(settings.height / 8, 2);
    // At least 1, so the modulo below never divides by zero.
    const int32_t travel = std::max(settings.width - box, 1);
    // The box moves 8 pixels a frame and bounces: positions past travel are mirrored. At 1920×1080
    // travel is 1785, so frame 300 gives 2400 and is drawn at 3570 - 2400 = 1170, on its way back.
    const int32_t position = static_cast<int32_t>((frameNumber * 8) % (2 * travel));
    painter.Fill(position < travel ? position : 2 * travel - position, settings.height / 2 - box / 2, box, box, {1, 1, 1});
    // Painted last so that the number stays readable if the box crosses it.
    PaintNumber(painter, frameNumber, settings.width, settings.height);
    return frame;
}

void TestPatternSource::Start(FrameCallback callback)
{
    // The old thread must be joined before the flag is cleared, or it could miss the request to
    // stop; assigning over a joinable thread would also end the program.
    Stop();
    {
        std::lock_guard lock(mutex);
        stopping = false;
    }
    thread = std::thread(&TestPatternSource::Run, this, std::move(callback));
}

// Must not be called from the frame callback, which runs on the very thread joined here. Calling
// it before Start or twice in a row does nothing more than set the flag.
void TestPatternSource::Stop()
{
    {
        // Setting the flag under the mutex keeps the wake-up from slipping in between Run's check
        // of it and its wait.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable())
        thread.join();
}

void TestPatternSource::Run(FrameCallback callback)
{
    using Clock = std::chrono::steady_clock;
    // The floor of 0.1 keeps a zero or negative rate from breaking the division and limits the
    // wait to 10 seconds.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(settings.frameRate, 0.1)));
    const auto start = Clock::now();
    for (int64_t number = 1;; ++number) {
        {
            std::unique_lock lock(mutex);
            // Due times count from the start, so delays do not add up: at 25 frames per second,
            // frame 26 is due after exactly one second. After a slow callback the wait returns at
            // once until the schedule is caught up. It yields true just for a stop, and the lock
            // is released before the frame is made, so Stop can set the flag meanwhile.
            if (wake.wait_until(lock, start + period * (number - 1), [this] { return stopping; }))
                return;
        }
        if (auto frame = MakeFrame(number))
            callback(frame);
        ++framesDelivered;
    }
}

} // namespace Corvanta
