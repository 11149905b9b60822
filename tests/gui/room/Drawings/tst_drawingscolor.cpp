/*
 * Checks how color text is read into channels and how a color is written back as rgba text. The
 * tables pair an input with its expected result, and a slot runs once for each row of the table
 * built by its _data partner. A last loop writes a color at each alpha from 0 to 255 and reads it
 * back, which ties the two directions together.
 */
#include "room/Drawings/DrawingsColor.h"

#include <QTest>

class tst_DrawingsColor : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void writesRgbaText_data();
    void writesRgbaText();
    void roundTripsEveryAlpha();
};

void tst_DrawingsColor::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<int>("alpha");
    QTest::newRow("opaque red") << "rgba(255, 0, 0, 1.000000)" << true << 255 << 0 << 0 << 255;
    // Alpha is rounded to the nearest step: 0.5 * 255 = 127.5 becomes 128.
    QTest::newRow("half alpha") << "rgba(10, 20, 30, 0.5)" << true << 10 << 20 << 30 << 128;
    QTest::newRow("written half alpha") << "rgba(10, 20, 30, 0.501961)" << true << 10 << 20 << 30 << 128;
    QTest::newRow("no blanks") << "rgba(1,2,3,0.5)" << true << 1 << 2 << 3 << 128;
    QTest::newRow("trailing text ignored") << "rgba(1, 2, 3, 1) junk" << true << 1 << 2 << 3 << 255;
    QTest::newRow("clamped") << "rgba(300, 0, 0, 2)" << true << 255 << 0 << 0 << 255;
    // A channel of three digits is clamped, as 300 is to 255 above, but a fourth digit makes the
    // whole text invalid.
    QTest::newRow("four digits") << "rgba(1000, 0, 0, 1)" << false << 0 << 0 << 0 << 0;
    QTest::newRow("three values") << "rgba(0, 0, 0)" << false << 0 << 0 << 0 << 0;
    QTest::newRow("leading blank") << " rgba(0, 0, 0, 1)" << false << 0 << 0 << 0 << 0;
    QTest::newRow("prefix before rgba") << "xrgba(0, 0, 0, 1)" << false << 0 << 0 << 0 << 0;
    QTest::newRow("hex rrggbbaa") << "#FF000080" << true << 255 << 0 << 0 << 128;
    // The digits fill from the right, so six of them are not RRGGBB: 80 is alpha 128, ff is blue,
    // 00 is green, and red has none left and reads 0.
    QTest::newRow("hex lower, six digits") << "#00ff80" << true << 0 << 0 << 255 << 128;
    QTest::newRow("hash alone") << "#" << false << 0 << 0 << 0 << 0;
    QTest::newRow("empty") << "" << false << 0 << 0 << 0 << 0;
    QTest::newRow("name") << "red" << false << 0 << 0 << 0 << 0;
    QTest::newRow("rgb without a") << "rgb(1, 2, 3)" << false << 0 << 0 << 0 << 0;
}

void tst_DrawingsColor::reads()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const DrawingsColor color(text.toStdString());
    QCOMPARE(color.isValid(), valid);
    // The channel columns of invalid rows are fillers and are not compared.
    if (!valid)
        return;
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(int, alpha);
    QCOMPARE(color.red(), red);
    QCOMPARE(color.green(), green);
    QCOMPARE(color.blue(), blue);
    QCOMPARE(color.alpha(), alpha);
}

void tst_DrawingsColor::writesRgbaText_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("opaque red") << QColor(255, 0, 0) << "rgba(255, 0, 0, 1.000000)";
    QTest::newRow("alpha 128") << QColor(10, 20, 30, 128) << "rgba(10, 20, 30, 0.501961)";
    QTest::newRow("tool default") << QColor(92, 65, 255) << "rgba(92, 65, 255, 1.000000)";
    QTest::newRow("invalid is opaque black") << QColor() << "rgba(0, 0, 0, 1.000000)";
}

void tst_DrawingsColor::writesRgbaText()
{
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(DrawingsColor(color).ToRgbaString()), text);
}

void tst_DrawingsColor::roundTripsEveryAlpha()
{
    for (int alpha = 0; alpha <= 255; ++alpha) {
        const DrawingsColor written(QColor(1, 2, 3, alpha));
        // Six decimals are enough only if reading rounds: alpha 2 is written as 0.007843, and
        // 0.007843 * 255 = 1.999965, which truncation would turn into 1.
        const DrawingsColor read(written.ToRgbaString());
        QCOMPARE(read.alpha(), alpha);
    }
}

QTEST_GUILESS_MAIN(tst_DrawingsColor)
#include "tst_drawingscolor.moc"
