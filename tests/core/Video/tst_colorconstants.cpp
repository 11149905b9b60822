/*
 * Checks the nine-number gamut matrices written for the shaders against matrices computed at run
 * time from the primaries. The data method pairs a source and a target gamut with the written
 * matrix and covers the twelve ordered pairs of its four gamuts. The test method runs once for a
 * row, derives the same conversion and compares element by element. A further gamut needs a row in
 * both directions for each gamut already listed.
 */
#include "Corvanta/ColorConstants.h"
#include "Video/ColorMath.h"

#include <QTest>

#include <array>
#include <cmath>

using Corvanta::ColorSpacePrimaries;
using Corvanta::Video::Matrix3;

// Nine elements, row by row.
using WrittenMatrix = std::array<double, 9>;

// The shaders take the gamut conversions as written in ColorConstants.h; the core derives them from
// the chromaticities. A change to either side alone must fail here.
class tst_ColorConstants : public QObject {
    Q_OBJECT

private slots:
    void shaderMatricesMatchChromaticities_data()
    {
        QTest::addColumn<ColorSpacePrimaries>("from");
        QTest::addColumn<ColorSpacePrimaries>("to");
        QTest::addColumn<WrittenMatrix>("written");
        // P3 and DCI share their red, green and blue points but not their white point, so the rows
        // between them hold real conversions and not identity matrices.
        const auto BT709 = ColorSpacePrimaries::BT709, P3 = ColorSpacePrimaries::SMPTE432,
                   DCI = ColorSpacePrimaries::SMPTE431, BT2020 = ColorSpacePrimaries::BT2020;
        // Each macro expands to the values of the array. Too many do not compile; missing ones
        // become zeros at the end, so the last diagonal element no longer matches.
        QTest::newRow("709 to P3") << BT709 << P3 << WrittenMatrix{CORVANTA_BT709_TO_DISPLAYP3};
        QTest::newRow("709 to DCI") << BT709 << DCI << WrittenMatrix{CORVANTA_BT709_TO_DCIP3};
        QTest::newRow("709 to 2020") << BT709 << BT2020 << WrittenMatrix{CORVANTA_BT709_TO_BT2020};
        QTest::newRow("P3 to 709") << P3 << BT709 << WrittenMatrix{CORVANTA_DISPLAYP3_TO_BT709};
        QTest::newRow("P3 to DCI") << P3 << DCI << WrittenMatrix{CORVANTA_DISPLAYP3_TO_DCIP3};
        QTest::newRow("P3 to 2020") << P3 << BT2020 << WrittenMatrix{CORVANTA_DISPLAYP3_TO_BT2020};
        QTest::newRow("DCI to 709") << DCI << BT709 << WrittenMatrix{CORVANTA_DCIP3_TO_BT709};
        QTest::newRow("DCI to P3") << DCI << P3 << WrittenMatrix{CORVANTA_DCIP3_TO_DISPLAYP3};
        QTest::newRow("DCI to 2020") << DCI << BT2020 << WrittenMatrix{CORVANTA_DCIP3_TO_BT2020};
        QTest::newRow("2020 to 709") << BT2020 << BT709 << WrittenMatrix{CORVANTA_BT2020_TO_BT709};
        QTest::newRow("2020 to P3") << BT2020 << P3 << WrittenMatrix{CORVANTA_BT2020_TO_DISPLAYP3};
        QTest::newRow("2020 to DCI") << BT2020 << DCI << WrittenMatrix{CORVANTA_BT2020_TO_DCIP3};
    }

    void shaderMatricesMatchChromaticities()
    {
        QFETCH(ColorSpacePrimaries, from);
        QFETCH(ColorSpacePrimaries, to);
        QFETCH(WrittenMatrix, written);
        // Direction and element order must both agree: row 1, column 2 is compared with written
        // element 1 * 3 + 2 = 5, so a transposed matrix fails.
        const Matrix3 derived = Corvanta::Video::PrimariesConversion(from, to);
        // Six significant digits are written, well below what a 16-bit output can show.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                QVERIFY2(std::abs(derived[row][col] - written[row * 3 + col]) < 1e-5,
                         qPrintable(QString("element %1,%2: derived %3, written %4")
                                        .arg(row)
                                        .arg(col)
                                        .arg(derived[row][col], 0, 'g', 9)
                                        .arg(written[row * 3 + col], 0, 'g', 9)));
    }
};

QTEST_GUILESS_MAIN(tst_ColorConstants)
#include "tst_colorconstants.moc"
