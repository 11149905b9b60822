// A decoded picture becomes a frame of the core without a copy of its planes: the frame reads the
// decoder's buffer, which stays alive exactly as long as a frame does.
#include "Corvanta/PlanarYUVFrameBuffer.h"
#include "Janus/GstFrames.h"

#include <QtTest>

#include <gst/video/video.h>

using namespace Corvanta;

namespace {

// An I420 picture whose every sample tells its plane, row and column apart, with rows padded past the
// width (as decoders do) so that a reader of the wrong stride shows.
struct Picture {
    // Describes a plain I420 picture without the padding; the real strides and offsets travel in
    // the buffer's video meta.
    GstVideoInfo info;
    // Owned here until Take() passes it on.
    GstBuffer *buffer = nullptr;

    Picture(int width, int height, int padding, bool splitPlanes)
    {
        gst_video_info_set_format(&info, GST_VIDEO_FORMAT_I420, guint(width), guint(height));
        // The meta reads GST_VIDEO_MAX_PLANES of each.
        gsize offsets[GST_VIDEO_MAX_PLANES] = {};
        // Chroma sides are rounded up: 321 wide with 24 of padding gives strides of 345, 185 and
        // 185, and 181 rows give 91 of chroma.
        gint strides[GST_VIDEO_MAX_PLANES] = {width + padding, (width + 1) / 2 + padding, (width + 1) / 2 + padding};
        const int rows[3] = {height, (height + 1) / 2, (height + 1) / 2};
        gsize size = 0;
        for (int plane = 0; plane < 3; ++plane) {
            // Offsets run through the whole buffer, across its memories, so the same values hold
            // whether the planes share one memory or have one each.
            offsets[plane] = size;
            size += gsize(strides[plane]) * gsize(rows[plane]);
        }
        if (splitPlanes) {
            buffer = gst_buffer_new();
            for (int plane = 0; plane < 3; ++plane)
                gst_buffer_append_memory(buffer, gst_allocator_alloc(nullptr, gsize(strides[plane]) * gsize(rows[plane]), nullptr));
        } else {
            buffer = gst_buffer_new_allocate(nullptr, size, nullptr);
        }
        // Has to be attached before the mapping below, which takes strides and offsets from it;
        // without it the rows would be written at the unpadded strides of `info`.
        gst_buffer_add_video_meta_full(buffer, GST_VIDEO_FRAME_FLAG_NONE, GST_VIDEO_FORMAT_I420, guint(width),
                                       guint(height), 3, offsets, strides);
        GstVideoFrame frame;
        QVERIFY(gst_video_frame_map(&frame, &info, buffer, GST_MAP_WRITE));
        for (guint plane = 0; plane < 3; ++plane) {
            auto *data = static_cast<uint8_t *>(GST_VIDEO_FRAME_PLANE_DATA(&frame, plane));
            const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, plane);
            // Fills the padding too, continuing each row's pattern, so a reader that steps by the
            // width instead of the stride meets values that do not belong there.
            for (int row = 0; row < rows[plane]; ++row)
                for (int column = 0; column < stride; ++column)
                    data[row * stride + column] = Sample(int(plane), row, column);
        }
        gst_video_frame_unmap(&frame);
    }

    // Plane 1, row 2, column 3 gives 80 + 14 + 9 = 103. Larger sums wrap at 256.
    static uint8_t Sample(int plane, int row, int column) { return uint8_t(plane * 80 + row * 7 + column * 3); }

    // Hands the picture over as a sample, which the caller must unref. Call it once only, as the
    // buffer is gone from here afterwards. Another format changes just the caps; the bytes and the
    // meta stay I420.
    GstSample *Take(GstVideoFormat format = GST_VIDEO_FORMAT_I420)
    {
        GstVideoInfo described = info;
        if (format != GST_VIDEO_FORMAT_I420)
            gst_video_info_set_format(&described, format, guint(info.width), guint(info.height));
        GstCaps *caps = gst_video_info_to_caps(&described);
        GstSample *sample = gst_sample_new(buffer, caps, nullptr, nullptr);
        gst_caps_unref(caps);
        // The sample holds its own reference, so dropping this one leaves it the buffer's only
        // owner.
        gst_buffer_unref(buffer);
        buffer = nullptr;
        return sample;
    }
};

// Compares the visible samples of each plane through the frame's own strides and leaves the
// padding out.
bool Shows(const YUV8FrameBuffer &frame)
{
    const uint8_t *planes[3] = {frame.GetDataY(), frame.GetDataU(), frame.GetDataV()};
    const int strides[3] = {frame.GetStrideY(), frame.GetStrideU(), frame.GetStrideV()};
    for (int plane = 0; plane < 3; ++plane) {
        const int width = plane ? frame.GetChromaWidth() : frame.GetWidth();
        const int height = plane ? frame.GetChromaHeight() : frame.GetHeight();
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                if (planes[plane][row * strides[plane] + column] != Picture::Sample(plane, row, column))
                    return false;
    }
    return true;
}

} // namespace

class TestGstFrames : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before the other tests, which all need GStreamer initialised.
    void initTestCase() { gst_init(nullptr, nullptr); }

    void decodedPictureIsReadInPlace_data();
    void decodedPictureIsReadInPlace();
    void otherPicturesAreRefused_data();
    void otherPicturesAreRefused();
    void appsinkTakesPlaneLayouts();
};

void TestGstFrames::decodedPictureIsReadInPlace_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("splitPlanes");
    QTest::newRow("720p, one memory") << 1280 << 720 << false;
    // The chroma planes are 161x91 here, so rounding down would lose a column and a row.
    QTest::newRow("odd size, one memory") << 321 << 181 << false;
    QTest::newRow("planes in three memories are copied") << 320 << 180 << true;
}

void TestGstFrames::decodedPictureIsReadInPlace()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, splitPlanes);
    Picture picture(width, height, 24, splitPlanes);
    bool released = false;
    // Called when the buffer is freed. It is registered before Take(), which clears the pointer.
    // The lambda captures nothing so that it can serve as a C callback, and gets the flag as its
    // user data.
    gst_mini_object_weak_ref(GST_MINI_OBJECT(picture.buffer), [](gpointer released, GstMiniObject *) {
        *static_cast<bool *>(released) = true;
    }, &released);
    // Where the luma plane lies: in the buffer's first memory however the planes are spread.
    GstMemory *first = gst_buffer_peek_memory(picture.buffer, 0);
    GstMapInfo memory;
    QVERIFY(gst_memory_map(first, &memory, GST_MAP_READ));
    // Kept past the unmapping because these addresses are only compared with the frame's, never
    // read through.
    const uint8_t *start = memory.data, *end = memory.data + memory.size;
    gst_memory_unmap(first, &memory);

    GstSample *sample = picture.Take();
    auto frame = std::dynamic_pointer_cast<YUV8FrameBuffer>(Janus::FrameOfSample(sample));
    // Given up before the frame is read, so the frame has to keep the buffer alive by itself.
    gst_sample_unref(sample);
    QVERIFY(frame);
    QCOMPARE(frame->GetWidth(), width);
    QCOMPARE(frame->GetHeight(), height);
    QVERIFY(Shows(*frame));
    const bool inPlace = frame->GetDataY() >= start && frame->GetDataY() < end;
    // Planes in separate memories are copied, so their frame points outside the first memory and
    // the buffer is already free once the sample is gone.
    QCOMPARE(inPlace, !splitPlanes);
    // The decoder's buffer lives as long as a frame reads it, and not longer.
    QCOMPARE(released, splitPlanes);
    // A second owner of the same frame: dropping the first must not release the buffer, dropping
    // this one must.
    auto copy = frame;
    frame.reset();
    QCOMPARE(released, splitPlanes);
    copy.reset();
    QVERIFY(released);
}

void TestGstFrames::otherPicturesAreRefused_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("format");
    QTest::newRow("NV12") << 64 << 32 << int(GST_VIDEO_FORMAT_NV12);
    // Two samples past 7680x4320 on each side, and still even, so that only the size can be the
    // reason.
    QTest::newRow("larger than 8K") << 7682 << 4322 << int(GST_VIDEO_FORMAT_I420);
}

void TestGstFrames::otherPicturesAreRefused()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, format);
    Picture picture(width, height, 0, false);
    GstSample *sample = picture.Take(GstVideoFormat(format));
    // Reading in place and copying must both refuse. The sample stays the caller's either way,
    // hence the unref below.
    QVERIFY(!Janus::FrameOfSample(sample));
    QVERIFY(!Janus::CopyOfSample(sample));
    gst_sample_unref(sample);
}

// A decoder asks downstream whether its pictures may keep their own strides and plane offsets; only
// then does it hand on the buffer it decoded into instead of packing a copy.
void TestGstFrames::appsinkTakesPlaneLayouts()
{
    GstElement *sink = gst_element_factory_make("appsink", nullptr);
    QVERIFY(sink);
    // Must come before the query, whose answer it changes.
    Janus::AcceptPlaneLayouts(sink);
    GstPad *input = gst_element_get_static_pad(sink, "sink");
    GstVideoInfo info;
    gst_video_info_set_format(&info, GST_VIDEO_FORMAT_I420, 64, 32);
    GstCaps *caps = gst_video_info_to_caps(&info);
    GstQuery *query = gst_query_new_allocation(caps, TRUE);
    // Sent to the sink pad as a decoder upstream would send it; the answer is written into the
    // query itself, where the next line looks for the video meta.
    gst_pad_query(input, query);
    QVERIFY(gst_query_find_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr));
    gst_query_unref(query);
    gst_caps_unref(caps);
    // The static pad came with a reference of its own, given back before the sink's.
    gst_object_unref(input);
    gst_object_unref(sink);
}

QTEST_GUILESS_MAIN(TestGstFrames)
#include "tst_gstframes.moc"
