/*
 * Checks texts produced for numeric codes with a data-driven test: names_data already calls the
 * functions while it builds its table, so names only has to compare two finished strings. A
 * separate test fixes the column at which description lines start their values. The program runs
 * without an application object.
 */
#include "StreamNames.h"

#include <QtTest>

// The texts the console prints for codes, unknown codes included.
class tst_StreamNames : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void descriptionLinesAlignTheirValues();
};

void tst_StreamNames::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Codes without a layout name, whether below zero or in a gap, share one fallback, while 0 is
    // a layout with a name of its own, None. For the pixel formats further down, 0 is an unknown
    // code.
    QTest::newRow("layout default") << QString::fromStdString(ChannelLayoutName(-1)) << "Unknown";
    QTest::newRow("layout 3") << QString::fromStdString(ChannelLayoutName(3)) << "Unknown";
    QTest::newRow("layout none") << QString::fromStdString(ChannelLayoutName(0)) << "None";
    QTest::newRow("layout 5.1") << QString::fromStdString(ChannelLayoutName(6)) << "5.1";
    QTest::newRow("layout 7.1") << QString::fromStdString(ChannelLayoutName(8)) << "7.1";
    QTest::newRow("format 0") << QString::fromStdString(PixelFormatName(0)) << "Unknown";
    QTest::newRow("format 5") << QString::fromStdString(PixelFormatName(5)) << "10-bit 4:2:2";
    QTest::newRow("format 7") << QString::fromStdString(PixelFormatName(7)) << "Unknown";
    // A resolution without a name reads Other, where the other tables say Unknown.
    QTest::newRow("resolution 576") << QString::fromStdString(ResolutionName(576)) << "Other";
    QTest::newRow("resolution 2160") << QString::fromStdString(ResolutionName(2160)) << "2160p";
    QTest::newRow("lodestar 0") << QString::fromStdString(LodestarPixelFormatName(Corvanta::LodestarPixelFormat(0)))
                                << "Unknown";
    QTest::newRow("lodestar 6") << QString::fromStdString(LodestarPixelFormatName(Corvanta::LodestarPixelFormat(6)))
                                << "Unknown";
    QTest::newRow("lodestar p210") << QString::fromStdString(LodestarPixelFormatName(Corvanta::LodestarPixelFormat::P210))
                                   << "P210";
    QTest::newRow("rate 30") << QString::fromStdString(FrameRateText(30.0)) << "30";
    QTest::newRow("rate 59.94") << QString::fromStdString(FrameRateText(59.94)) << "59.94";
}

void tst_StreamNames::names()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(name, expected);
}

void tst_StreamNames::descriptionLinesAlignTheirValues()
{
    // Both values start 26 characters after the tab: a label of 21 characters gets five spaces,
    // one of 24 gets two.
    QCOMPARE(DescriptionLine("Audio channel layout:", "Stereo"), std::string("\tAudio channel layout:     Stereo"));
    QCOMPARE(DescriptionLine("Transfer characteristic:", "PQ"), std::string("\tTransfer characteristic:  PQ"));
}

QTEST_APPLESS_MAIN(tst_StreamNames)
#include "tst_streamnames.moc"
