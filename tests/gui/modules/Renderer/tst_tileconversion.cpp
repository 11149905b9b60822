/*
 * Checks TileConversion, which turns planar YCbCr pictures into 8-bit RGB tiles, against known
 * colours, against a reference in floats and against itself when a tile is cut, banded or reused.
 * Pictures are built as tightly packed planes and described to the converter by a Layout, which
 * says how large the picture is drawn and which part of it the tile holds. Convert then fills a
 * band of tile rows with four bytes per pixel. The reference borrows HalvedPlaneRows for halving,
 * so halving is checked separately with arithmetic of its own.
 */
#include "modules/Renderer/TileConversion.h"

#include "modules/Renderer/PlaneCopierHalving.h"

#include "Corvanta/ColorConstants.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A 4:2:0 picture of one chroma value throughout and the given luma rows.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> y, cb, cr;

    // Inside the initialisers width and height are the parameters, not the members. Both should be
    // even: the chroma planes get half of each, so 2 x 2 luma has a single chroma sample, and a
    // width of 1 would leave none.
    Picture(int width, int height, std::vector<uint8_t> luma, uint8_t blue, uint8_t red)
        : width(width), height(height), y(std::move(luma)), cb(size_t((width / 2) * (height / 2)), blue),
          cr(size_t((width / 2) * (height / 2)), red)
    {
    }
    // The result points into the vectors, so the picture has to outlive its use.
    TileConversion::Planes Planes() const
    {
        TileConversion::Planes planes;
        planes.rows[0] = y.data();
        planes.rows[1] = cb.data();
        planes.rows[2] = cr.data();
        planes.strides[0] = width;
        planes.strides[1] = planes.strides[2] = width / 2;
        return planes;
    }
};

// The layout of a picture drawn over the whole of a tile of `tileWidth` x `tileHeight` at the origin.
TileConversion::Layout Filling(const Picture &picture, int tileWidth, int tileHeight, int halvings = 0)
{
    // The picture's and the tile's offsets are left at their defaults, and so is blueFirst, which
    // the colour checks rely on to find blue in the first byte.
    TileConversion::Layout layout;
    layout.width = picture.width;
    layout.height = picture.height;
    layout.chromaShiftX = layout.chromaShiftY = 1;
    layout.halvings = halvings;
    layout.pictureWidth = tileWidth;
    layout.pictureHeight = tileHeight;
    layout.tileWidth = tileWidth;
    layout.tileHeight = tileHeight;
    return layout;
}

std::vector<uint8_t> Convert(const TileConversion &conversion, const Picture &picture)
{
    const auto &layout = conversion.GetLayout();
    std::vector<uint8_t> pixels(size_t(4 * layout.tileWidth * layout.tileHeight), 0);
    // The last two arguments are the first tile row and the number of rows, here the whole tile in
    // one band.
    conversion.Convert(picture.Planes(), pixels.data(), 4 * layout.tileWidth, 0, layout.tileHeight);
    return pixels;
}


// Planes of random codes, each exactly its samples' size (no padding a row end could read into).
struct RandomPicture {
    int width = 0;
    int height = 0;
    int shiftX = 0;
    int shiftY = 0;
    std::vector<uint8_t> planes[3];

    RandomPicture(QRandomGenerator &random, int width, int height, int shiftX, int shiftY)
        : width(width), height(height), shiftX(shiftX), shiftY(shiftY)
    {
        for (int plane = 0; plane < 3; ++plane) {
            // The shifts are already set here, as Width() and Height() need them.
            planes[plane].resize(size_t(Width(plane) * Height(plane)));
            for (auto &code : planes[plane])
                code = uint8_t(random.bounded(256));
        }
    }
    // Rounds down but never below one sample: 5 columns shifted by 1 give 2, and 1 column gives 1
    // rather than none. Plane 0 is luma and is not shifted.
    int Width(int plane) const { return std::max(plane ? width >> shiftX : width, 1); }
    int Height(int plane) const { return std::max(plane ? height >> shiftY : height, 1); }
    TileConversion::Planes Planes() const
    {
        TileConversion::Planes result;
        for (int plane = 0; plane < 3; ++plane) {
            result.rows[plane] = planes[plane].data();
            result.strides[plane] = Width(plane);
        }
        return result;
    }
};

// The conversion in floats, pixel by pixel: each plane halved as the plane copies halve it, sampled
// bilinearly at the pixel's centre with weights in 256ths, decoded by the matrix; the unrounded R', G'
// and B' of every pixel.
std::vector<float> FloatReference(const RandomPicture &picture, const TileConversion::Layout &layout,
                                  const TileConversion::Decode &decode)
{
    // The three luma weights add up to 1, so green's follows from the other two.
    const double kg = 1.0 - decode.kr - decode.kb;
    // Stretches narrow-range codes to the full 255; full-range codes stay as they are.
    const double chromaScale = decode.fullRange ? 1.0 : 255.0 / CORVANTA_NARROW_CHROMA_SPAN;
    const auto luma = float(decode.fullRange ? 1.0 : 255.0 / CORVANTA_NARROW_LUMA_SPAN);
    const float black = decode.fullRange ? 0.0f : float(CORVANTA_NARROW_BLACK);
    const auto redCr = float(2.0 * (1.0 - decode.kr) * chromaScale);
    const auto blueCb = float(2.0 * (1.0 - decode.kb) * chromaScale);
    // Green has no difference signal of its own. Solving luma = kr R + kg G + kb B for G gives a
    // share of both chroma signals, negative and divided by kg.
    const auto greenCb = float(-2.0 * decode.kb * (1.0 - decode.kb) / kg * chromaScale);
    const auto greenCr = float(-2.0 * decode.kr * (1.0 - decode.kr) / kg * chromaScale);

    std::vector<float> values[3];
    for (int plane = 0; plane < 3; ++plane) {
        const int width = picture.Width(plane), height = picture.Height(plane);
        // Without halvings the plane is sampled as it is.
        std::vector<uint8_t> halved = picture.planes[plane];
        int64_t halvedWidth = width, halvedHeight = height;
        if (layout.halvings > 0) {
            halvedWidth = HalvedPlaneRows::Halved(width, layout.halvings);
            halvedHeight = HalvedPlaneRows::Halved(height, layout.halvings);
            // Working space handed to HalvedPlaneRows; declared first so that it outlives the
            // rows.
            std::vector<uint8_t> levels;
            HalvedPlaneRows rows(picture.planes[plane].data(), width, width, height, 1, 1, layout.halvings, levels);
            // The bytes past the last sample are never read below, as samples are found by
            // halvedWidth and halvedHeight.
            halved.assign(size_t(halvedWidth * halvedHeight + 16), 0);
            for (int64_t row = 0; row < halvedHeight; ++row)
                rows.Write(row, halved.data() + row * halvedWidth, false);
        }
        // The two samples either side of a pixel's centre and the weight of the second.
        struct Between {
            int64_t first, second;
            float weight;
        };
        // Maps a pixel's centre to a position among the samples, whose own centres lie at half
        // steps. With 2 samples over 4 pixels, pixel 0 lands at -0.25 and pixel 1 at 0.25.
        const auto place = [](int at, double start, double extent, int64_t samples) {
            // Rounded to a 256th, the step of the weights being compared with; finer ones would
            // add differences that are not errors.
            const double position = std::round(((at + 0.5 - start) / extent * double(samples) - 0.5) * 256) / 256;
            const auto below = static_cast<int64_t>(std::floor(position));
            const int64_t last = samples - 1;
            // Before the first sample or from the last one on, the weight is 0 and the edge sample
            // is taken alone. Pixels that lie outside the picture repeat its edge in the same way.
            return Between{std::clamp<int64_t>(below, 0, last), std::clamp<int64_t>(below + 1, 0, last),
                           below < 0 || below >= last ? 0.0f : float(position - std::floor(position))};
        };
        for (int y = 0; y < layout.tileHeight; ++y) {
            // tileTop moves the tile within the picture's coordinates, and layout.top is where the
            // picture begins in them.
            const Between down = place(layout.tileTop + y, layout.top, layout.pictureHeight, halvedHeight);
            for (int x = 0; x < layout.tileWidth; ++x) {
                const Between across = place(layout.tileLeft + x, layout.left, layout.pictureWidth, halvedWidth);
                const auto at = [&](int64_t row, int64_t column) { return float(halved[size_t(row * halvedWidth + column)]); };
                // Blends downwards within one column; the line below blends two such columns
                // across.
                const auto column = [&](int64_t which) {
                    return at(down.first, which) + (at(down.second, which) - at(down.first, which)) * down.weight;
                };
                // One value per tile pixel whatever the plane's own size, so one index finds luma
                // and both chroma values of a pixel later on.
                values[plane].push_back(column(across.first) + (column(across.second) - column(across.first)) * across.weight);
            }
        }
    }
    std::vector<float> result;
    for (size_t i = 0; i < values[0].size(); ++i) {
        // Chroma codes are centred on 128, in narrow range as in full. Nothing is clamped here, so
        // that the caller can tell which values ran past the range.
        const float l = (values[0][i] - black) * luma, b = values[1][i] - 128.0f, r = values[2][i] - 128.0f;
        result.insert(result.end(), {l + redCr * r, l + greenCb * b + greenCr * r, l + blueCb * b});
    }
    return result;
}

} // namespace

class TestTileConversion : public QObject {
    Q_OBJECT
private slots:
    // The shader's decode of one colour, in blue-first pixels (each channel within one code of it).
    void decodesColours_data()
    {
        // The type must match what the rows stream in, which is why the matrix numbers below are
        // written as 1u and not 1.
        QTest::addColumn<uint32_t>("matrix");
        QTest::addColumn<bool>("fullRange");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("cb");
        QTest::addColumn<int>("cr");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("narrow black") << 1u << false << 16 << 128 << 128 << 0 << 0 << 0;
        QTest::newRow("narrow white") << 1u << false << 235 << 128 << 128 << 255 << 255 << 255;
        // (4 - 16) * 255 / 219 is about -14, which has to stop at 0 rather than wrap round to a
        // bright value.
        QTest::newRow("below black is held at 0") << 1u << false << 4 << 128 << 128 << 0 << 0 << 0;
        // Luma 63 gives 54.7, and Cr adds 112 * 255 / 224 * 1.5748, about 200.8. The sum is 255.5,
        // so the code is held at 255.
        QTest::newRow("BT.709 narrow red") << 1u << false << 63 << 102 << 240 << 255 << 0 << 0;
        QTest::newRow("BT.709 narrow blue") << 1u << false << 32 << 240 << 118 << 0 << 0 << 255;
        QTest::newRow("BT.601 full green") << 5u << true << 150 << 44 << 21 << 0 << 255 << 0;
        // (126 - 16) * 255 / 219 is 128.1. With both chroma codes at 128 the matrix plays no part,
        // and all channels are alike.
        QTest::newRow("BT.2020 narrow grey") << 9u << false << 126 << 128 << 128 << 128 << 128 << 128;
    }
    void decodesColours()
    {
        QFETCH(uint32_t, matrix);
        QFETCH(bool, fullRange);
        QFETCH(int, y);
        QFETCH(int, cb);
        QFETCH(int, cr);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        // All samples are alike and the tile is as large as the picture, so interpolation cannot
        // alter the colour.
        const Picture picture(2, 2, std::vector<uint8_t>(4, uint8_t(y)), uint8_t(cb), uint8_t(cr));
        const auto decode = TileConversion::DecodeFor(matrix, fullRange);
        // DecodeFor may come back empty, so this has to hold before it is dereferenced.
        QVERIFY(decode);
        const auto pixels = Convert(TileConversion(Filling(picture, 2, 2), *decode), picture);
        // The bytes of a pixel are blue, green, red and an opaque alpha, so red is at offset 2.
        for (int pixel = 0; pixel < 4; ++pixel) {
            QVERIFY2(std::abs(pixels[size_t(4 * pixel + 2)] - red) <= 1, qPrintable(QString::number(pixels[size_t(4 * pixel + 2)])));
            QVERIFY2(std::abs(pixels[size_t(4 * pixel + 1)] - green) <= 1, qPrintable(QString::number(pixels[size_t(4 * pixel + 1)])));
            QVERIFY2(std::abs(pixels[size_t(4 * pixel)] - blue) <= 1, qPrintable(QString::number(pixels[size_t(4 * pixel)])));
            QCOMPARE(pixels[size_t(4 * pixel + 3)], uint8_t(255));
        }
    }

    // Against the conversion in floats over random pictures and placements: every pixel within one code
    // of each channel, and a value past 0 or 255 held there exactly. Odd sizes, tiles of one pixel and
    // pictures of one put row ends where a read of a few samples at once would overrun them.
    void matchesTheFloatConversion_data()
    {
        QTest::addColumn<uint32_t>("matrix");
        QTest::addColumn<bool>("fullRange");
        QTest::addColumn<int>("shiftX");
        QTest::addColumn<int>("shiftY");
        QTest::addColumn<int>("halvings");
        // 4 matrices, 2 ranges, 3 chroma layouts and 3 halving counts make 72 rows.
        for (const uint32_t matrix : {1u, 5u, 6u, 9u})
            for (const bool fullRange : {false, true})
                for (const auto &[shiftX, shiftY, name] : {std::tuple{1, 1, "4:2:0"}, std::tuple{1, 0, "4:2:2"}, std::tuple{0, 0, "4:4:4"}})
                    for (int halvings = 0; halvings <= 2; ++halvings)
                        QTest::addRow("matrix %u %s %s halved %d", matrix, fullRange ? "full" : "narrow", name, halvings)
                            << matrix << fullRange << shiftX << shiftY << halvings;
    }
    void matchesTheFloatConversion()
    {
        QFETCH(uint32_t, matrix);
        QFETCH(bool, fullRange);
        QFETCH(int, shiftX);
        QFETCH(int, shiftY);
        QFETCH(int, halvings);
        const auto decode = *TileConversion::DecodeFor(matrix, fullRange);
        // The layout and halvings part stays below 100, so each row of the table has a seed of its
        // own and draws the same pictures on each run.
        QRandomGenerator random(matrix * 1000 + uint32_t(fullRange) * 100 + uint32_t(shiftX * 20 + shiftY * 10 + halvings));
        float largest = 0;
        int clamped = 0, differing = 0, channelsSeen = 0;
        for (int round = 0; round < 60; ++round) {
            // A few of each: a picture of one pixel, a tile of one, and sizes of every parity.
            const int width = round % 20 == 0 ? 1 : random.bounded(1, 90);
            // The single row comes in other rounds than the single column, so each is seen beside
            // an ordinary size. The upper bounds are exclusive, here 39 at most.
            const int height = round % 20 == 1 ? 1 : random.bounded(1, 40);
            const RandomPicture picture(random, width, height, shiftX, shiftY);
            TileConversion::Layout layout;
            layout.width = width;
            layout.height = height;
            layout.chromaShiftX = shiftX;
            layout.chromaShiftY = shiftY;
            layout.halvings = halvings;
            layout.tileWidth = round % 20 == 2 ? 1 : random.bounded(1, 70);
            layout.tileHeight = round % 20 == 2 ? 1 : random.bounded(1, 30);
            // Edges inside pixels, the picture larger or smaller than the tile, the tile a part of it.
            layout.left = random.bounded(-8.0) + 2.0;
            // A negative bound gives a draw above -4 and up to 0, so the top edge lies above -3
            // and up to 1, mostly at a fraction of a pixel.
            layout.top = random.bounded(-4.0) + 1.0;
            // At least 1, as the reference divides by the drawn size.
            layout.pictureWidth = 1.0 + random.bounded(1.6 * layout.tileWidth);
            layout.pictureHeight = 1.0 + random.bounded(1.6 * layout.tileHeight);
            layout.tileLeft = random.bounded(0, 6);
            layout.tileTop = random.bounded(0, 4);
            // Takes turns, so both byte orders meet all kinds of sizes.
            layout.blueFirst = round % 2 == 0;
            const TileConversion conversion(layout, decode);
            std::vector<uint8_t> pixels(size_t(4 * layout.tileWidth * layout.tileHeight));
            conversion.Convert(picture.Planes(), pixels.data(), 4 * layout.tileWidth, 0, layout.tileHeight);
            const auto expected = FloatReference(picture, layout, decode);
            for (size_t pixel = 0; pixel < expected.size() / 3; ++pixel) {
                const uint8_t *seen = pixels.data() + 4 * pixel;
                // Put back into red, green, blue, the order of the reference.
                const uint8_t channels[3] = {seen[layout.blueFirst ? 2 : 0], seen[1], seen[layout.blueFirst ? 0 : 2]};
                for (int channel = 0; channel < 3; ++channel) {
                    const float value = expected[3 * pixel + size_t(channel)];
                    // Rounds to the nearest code after clamping: 254.7 gives 255 and -3 gives 0.
                    const float code = std::floor(std::clamp(value + 0.5f, 0.0f, 255.0f));
                    largest = std::max(largest, std::abs(channels[channel] - code));
                    differing += channels[channel] != code;
                    ++channelsSeen;
                    // Counted as outside only when more than a code past the range. Closer in, at
                    // -0.4 say, a small difference in arithmetic may still give 1, and the usual
                    // tolerance applies.
                    const bool outside = value < -1.0f || value > 256.0f;
                    clamped += outside;
                    if ((outside && channels[channel] != code) || std::abs(channels[channel] - code) > 1)
                        QFAIL(qPrintable(QStringLiteral("round %1, pixel %2, channel %3: %4 for %5")
                                             .arg(round).arg(pixel).arg(channel).arg(channels[channel]).arg(value)));
                }
                QCOMPARE(seen[3], uint8_t(255));
            }
        }
        // Makes sure the random pictures did reach past the range; otherwise the exact check above
        // would have tested nothing.
        QVERIFY(clamped > 0);
        qInfo("largest difference from the float conversion: %g code (%d of %d channels differ)", double(largest), differing,
              channelsSeen);
    }

    void decodesOnlyPlainMatrices()
    {
        // An empty result tells the caller that a matrix cannot be decoded here.
        QVERIFY(!TileConversion::DecodeFor(0, false));
        QVERIFY(!TileConversion::DecodeFor(2, false));
        QVERIFY(TileConversion::DecodeFor(6, true));
    }

    void putsRedFirstWhereAsked()
    {
        // The codes of the BT.709 narrow red above, so byte 0 must be full and byte 2 empty once
        // the order is turned round.
        const Picture picture(2, 2, std::vector<uint8_t>(4, 63), 102, 240);
        auto layout = Filling(picture, 2, 2);
        layout.blueFirst = false;
        const auto pixels = Convert(TileConversion(layout, *TileConversion::DecodeFor(1, false)), picture);
        QVERIFY(pixels[0] >= 254);
        QVERIFY(pixels[2] <= 1);
    }

    // Each pixel samples at its centre between the picture's samples, clamped at the edges: luma 16 and
    // 235 side by side, stretched over four pixels, are 0, a quarter, three quarters and 255.
    void samplesBetweenSamplesAtPixelCentres()
    {
        // Both rows are alike, so only the blending across shows, and neutral chroma makes every
        // channel carry luma.
        const Picture picture(2, 2, {16, 235, 16, 235}, 128, 128);
        const auto pixels = Convert(TileConversion(Filling(picture, 4, 2), *TileConversion::DecodeFor(1, false)), picture);
        // Pixel 1 sits a quarter of the way: 16 + 219 / 4 = 70.75, which decodes to 63.75 and so
        // 64. Pixels 0 and 3 lie beyond the outer samples and take them whole.
        const int expected[4] = {0, 64, 191, 255};
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column)
                QVERIFY2(std::abs(pixels[size_t(4 * (4 * row + column) + 1)] - expected[column]) <= 1,
                         qPrintable(QStringLiteral("%1, %2: %3").arg(column).arg(row).arg(pixels[size_t(4 * (4 * row + column) + 1)])));
    }

    // A tile that holds part of the picture's pixels samples where those pixels lie: the right half of a
    // stretched picture is the right half of the whole one, and converted in bands it is the same.
    void cutAndBandedTilesMatchTheWhole()
    {
        // A slope in both directions, so a tile sampled one pixel off would differ. The largest
        // value is 16 + 27 * 7 + 3 * 5 = 220 and fits a byte.
        std::vector<uint8_t> luma;
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 8; ++column)
                luma.push_back(uint8_t(16 + 27 * column + 3 * row));
        const Picture picture(8, 6, luma, 100, 150);
        const auto decode = *TileConversion::DecodeFor(1, false);
        // 8 x 6 samples over 13 x 9 pixels is no whole ratio, so the blending weights change from
        // pixel to pixel.
        const auto whole = Convert(TileConversion(Filling(picture, 13, 9), decode), picture);

        auto half = Filling(picture, 13, 9);
        // Only the tile changes: the picture is still drawn 13 wide, and the tile holds its
        // columns 6 to 12.
        half.tileLeft = 6;
        half.tileWidth = 7;
        const TileConversion part(half, decode);
        std::vector<uint8_t> pixels(size_t(4 * 7 * 9));
        // Both bands get the pointer to the start of the tile; Convert finds the band's place from
        // its first row. Rows 0 to 3 come first, then the 5 from row 4.
        part.Convert(picture.Planes(), pixels.data(), 4 * 7, 0, 4);
        part.Convert(picture.Planes(), pixels.data(), 4 * 7, 4, 5);
        // Compared exactly, without a tolerance: the same pixel must not depend on how the tile
        // was cut.
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 7; ++column)
                for (int channel = 0; channel < 4; ++channel)
                    QCOMPARE(pixels[size_t(4 * (7 * row + column) + channel)],
                             whole[size_t(4 * (13 * row + column + 6) + channel)]);
    }

    // A thread converts one picture after another into the same tile (and others between, larger and
    // smaller): each shows itself alone, however the rows made for the one before lay.
    void picturesInTurnShowThemselves()
    {
        QRandomGenerator random(59);
        // first and second have the same size, so anything kept from one would fit the other and
        // could pass for it.
        const RandomPicture first(random, 40, 24, 1, 1), second(random, 40, 24, 1, 1), wide(random, 120, 8, 1, 1);
        TileConversion::Layout layout;
        layout.width = 40;
        layout.height = 24;
        layout.chromaShiftX = layout.chromaShiftY = 1;
        // Halved, 40 x 24 becomes 20 x 12, which is then drawn on 15 x 9 pixels.
        layout.halvings = 1;
        layout.pictureWidth = layout.tileWidth = 15;
        layout.pictureHeight = layout.tileHeight = 9;
        const auto decode = *TileConversion::DecodeFor(1, false);
        const TileConversion tile(layout, decode);
        // Differs in width, height and halvings, so whatever is kept between conversions has to
        // change shape and back again.
        auto wideLayout = layout;
        wideLayout.width = 120;
        wideLayout.height = 8;
        wideLayout.halvings = 0;
        wideLayout.pictureWidth = wideLayout.tileWidth = 100;
        const TileConversion wideTile(wideLayout, decode);
        const auto convert = [](const TileConversion &conversion, const RandomPicture &picture) {
            const auto &shape = conversion.GetLayout();
            // A new buffer each time, so nothing can carry over through the pixels themselves.
            std::vector<uint8_t> pixels(size_t(4 * shape.tileWidth * shape.tileHeight));
            // In two bands, as the renderer hands them out.
            conversion.Convert(picture.Planes(), pixels.data(), 4 * shape.tileWidth, 0, 4);
            conversion.Convert(picture.Planes(), pixels.data(), 4 * shape.tileWidth, 4, shape.tileHeight - 4);
            return pixels;
        };
        const auto alone = convert(tile, second);
        // The result is dropped: the call is made for what it leaves behind on this thread.
        convert(tile, first);
        QVERIFY(convert(tile, second) == alone);
        convert(wideTile, wide);
        QVERIFY(convert(tile, second) == alone);
        // The two pictures must give different tiles, or the comparisons above would hold even if
        // one showed in place of the other.
        QVERIFY(convert(tile, first) != alone);
    }

    // Halved, each pixel of a tile the halved plane's size is its halved sample, made as the plane copies
    // make it: level by level, each the rounded average of a 2x2 block (the rows first), an odd level's
    // last row or column standing in for the missing one.
    void halvesAsThePlaneCopiesHalve_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("halvings");
        // Even at the start and halved once to 3 x 2, so no row or column has to be repeated.
        QTest::newRow("once") << 6 << 4 << 1;
        QTest::newRow("twice, odd between (10, 5, 3)") << 10 << 8 << 2;
        QTest::newRow("three times, odd rows between (12, 6, 3, 2)") << 8 << 12 << 3;
    }
    void halvesAsThePlaneCopiesHalve()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, halvings);
        std::vector<uint8_t> luma;
        // The last two columns are 16 and 235, a steep edge where a wrongly chosen column shows at
        // once; their average is 126. The others stay between 16 and 215.
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                luma.push_back(uint8_t(column >= width - 2 ? (column % 2 ? 235 : 16) : 16 + (37 * column + 11 * row) % 200));
        // The plane halved level by level.
        std::vector<int> plane(luma.begin(), luma.end());
        int w = width, h = height;
        const auto rounded = [](int a, int b) { return (a + b + 1) / 2; };
        for (int level = 0; level < halvings; ++level) {
            const int hw = (w + 1) / 2, hh = (h + 1) / 2;
            std::vector<int> next;
            // Column 5 of a level 5 wide reads column 4 again. It looks at plane, w and h as they
            // are at the call, so these must not change until the level is done.
            const auto at = [&](int x, int y) { return plane[size_t(std::min(y, h - 1) * w + std::min(x, w - 1))]; };
            for (int y = 0; y < hh; ++y)
                for (int x = 0; x < hw; ++x)
                    next.push_back(rounded(rounded(at(2 * x, 2 * y), at(2 * x, 2 * y + 1)),
                                           rounded(at(2 * x + 1, 2 * y), at(2 * x + 1, 2 * y + 1))));
            // The new level replaces the old one only when it is complete, and w and h follow.
            plane.swap(next);
            w = hw;
            h = hh;
        }
        const Picture picture(width, height, luma, 128, 128);
        // The tile has the size of the halved plane, so each pixel centre falls on a sample and
        // nothing is blended. Full range with neutral chroma then makes green equal to the luma
        // sample.
        const auto pixels =
            Convert(TileConversion(Filling(picture, w, h, halvings), *TileConversion::DecodeFor(1, true)), picture);
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column) {
                // Both are indexed with the halved width w; pixels have 4 bytes each, and 1 is
                // green.
                const int expected = plane[size_t(row * w + column)];
                const int seen = pixels[size_t(4 * (w * row + column) + 1)];
                QVERIFY2(std::abs(seen - expected) <= 1,
                         qPrintable(QStringLiteral("%1, %2: %3 for %4").arg(column).arg(row).arg(seen).arg(expected)));
            }
    }
};

QTEST_APPLESS_MAIN(TestTileConversion)
#include "tst_tileconversion.moc"
