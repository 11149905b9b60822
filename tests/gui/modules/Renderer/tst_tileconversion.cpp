#include "modules/Renderer/TileConversion.h"

#include <QTest>

#include <cstdint>
#include <vector>

namespace {

// A 4:2:0 picture of one chroma value throughout and the given luma rows.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> y, cb, cr;

    Picture(int width, int height, std::vector<uint8_t> luma, uint8_t blue, uint8_t red)
        : width(width), height(height), y(std::move(luma)), cb(size_t((width / 2) * (height / 2)), blue),
          cr(size_t((width / 2) * (height / 2)), red)
    {
    }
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
    conversion.Convert(picture.Planes(), pixels.data(), 4 * layout.tileWidth, 0, layout.tileHeight);
    return pixels;
}

} // namespace

class TestTileConversion : public QObject {
    Q_OBJECT
private slots:
    // The shader's decode of one colour, in blue-first pixels (each channel within one code of it).
    void decodesColours_data()
    {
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
        QTest::newRow("below black is held at 0") << 1u << false << 4 << 128 << 128 << 0 << 0 << 0;
        QTest::newRow("BT.709 narrow red") << 1u << false << 63 << 102 << 240 << 255 << 0 << 0;
        QTest::newRow("BT.709 narrow blue") << 1u << false << 32 << 240 << 118 << 0 << 0 << 255;
        QTest::newRow("BT.601 full green") << 5u << true << 150 << 44 << 21 << 0 << 255 << 0;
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
        const Picture picture(2, 2, std::vector<uint8_t>(4, uint8_t(y)), uint8_t(cb), uint8_t(cr));
        const auto decode = TileConversion::DecodeFor(matrix, fullRange);
        QVERIFY(decode);
        const auto pixels = Convert(TileConversion(Filling(picture, 2, 2), *decode), picture);
        for (int pixel = 0; pixel < 4; ++pixel) {
            QVERIFY2(std::abs(pixels[size_t(4 * pixel + 2)] - red) <= 1, qPrintable(QString::number(pixels[size_t(4 * pixel + 2)])));
            QVERIFY2(std::abs(pixels[size_t(4 * pixel + 1)] - green) <= 1, qPrintable(QString::number(pixels[size_t(4 * pixel + 1)])));
            QVERIFY2(std::abs(pixels[size_t(4 * pixel)] - blue) <= 1, qPrintable(QString::number(pixels[size_t(4 * pixel)])));
            QCOMPARE(pixels[size_t(4 * pixel + 3)], uint8_t(255));
        }
    }

    void decodesOnlyPlainMatrices()
    {
        QVERIFY(!TileConversion::DecodeFor(0, false));
        QVERIFY(!TileConversion::DecodeFor(2, false));
        QVERIFY(TileConversion::DecodeFor(6, true));
    }

    void putsRedFirstWhereAsked()
    {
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
        const Picture picture(2, 2, {16, 235, 16, 235}, 128, 128);
        const auto pixels = Convert(TileConversion(Filling(picture, 4, 2), *TileConversion::DecodeFor(1, false)), picture);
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
        std::vector<uint8_t> luma;
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 8; ++column)
                luma.push_back(uint8_t(16 + 27 * column + 3 * row));
        const Picture picture(8, 6, luma, 100, 150);
        const auto decode = *TileConversion::DecodeFor(1, false);
        const auto whole = Convert(TileConversion(Filling(picture, 13, 9), decode), picture);

        auto half = Filling(picture, 13, 9);
        half.tileLeft = 6;
        half.tileWidth = 7;
        const TileConversion part(half, decode);
        std::vector<uint8_t> pixels(size_t(4 * 7 * 9));
        part.Convert(picture.Planes(), pixels.data(), 4 * 7, 0, 4);
        part.Convert(picture.Planes(), pixels.data(), 4 * 7, 4, 5);
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 7; ++column)
                for (int channel = 0; channel < 4; ++channel)
                    QCOMPARE(pixels[size_t(4 * (7 * row + column) + channel)],
                             whole[size_t(4 * (13 * row + column + 6) + channel)]);
    }

    // Halved, each pixel of a tile the halved plane's size is its halved sample, made as the plane copies
    // make it: level by level, each the rounded average of a 2x2 block (the rows first), an odd level's
    // last row or column standing in for the missing one.
    void halvesAsThePlaneCopiesHalve_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("halvings");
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
            const auto at = [&](int x, int y) { return plane[size_t(std::min(y, h - 1) * w + std::min(x, w - 1))]; };
            for (int y = 0; y < hh; ++y)
                for (int x = 0; x < hw; ++x)
                    next.push_back(rounded(rounded(at(2 * x, 2 * y), at(2 * x, 2 * y + 1)),
                                           rounded(at(2 * x + 1, 2 * y), at(2 * x + 1, 2 * y + 1))));
            plane.swap(next);
            w = hw;
            h = hh;
        }
        const Picture picture(width, height, luma, 128, 128);
        const auto pixels =
            Convert(TileConversion(Filling(picture, w, h, halvings), *TileConversion::DecodeFor(1, true)), picture);
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column) {
                const int expected = plane[size_t(row * w + column)];
                const int seen = pixels[size_t(4 * (w * row + column) + 1)];
                QVERIFY2(std::abs(seen - expected) <= 1,
                         qPrintable(QStringLiteral("%1, %2: %3 for %4").arg(column).arg(row).arg(seen).arg(expected)));
            }
    }
};

QTEST_APPLESS_MAIN(TestTileConversion)
#include "tst_tileconversion.moc"
