#include "modules/Renderer/PicturesShownLog.h"

#include <Corvanta/Logger.h>

#include <QTest>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The debug line a window's video layers leave once a second is what benchmarks read as the pictures
// the window really showed: it must carry the running total and read back as written.
class TestPicturesShownLog : public QObject {
    Q_OBJECT
private slots:
    void saysTheRunningTotalOnceASecondPerLayer()
    {
        std::vector<std::string> said;
        const int observer = Corvanta::Logger::AddObserver([&](int level, const std::string &category, const std::string &text) {
            if (level == Corvanta::Logger::Debug && category == "Render")
                said.push_back(text);
        });
        PicturesShownLog first, second;
        int a = 0, b = 0;
        constexpr int64_t Ms = 1'000'000;
        // Thirty pictures a second for over two seconds on one layer, ten on the other.
        for (int64_t t = 1; t <= 2200; t += 33) {
            first.Shown(&a, 1280, 720, t * Ms);
            if (t % 99 == 1)
                second.Shown(&b, 640, 360, t * Ms);
        }
        Corvanta::Logger::RemoveObserver(observer);
        std::map<std::string, std::vector<PicturesShownLog::Line>> lines;
        for (const auto &text : said) {
            const auto read = PicturesShownLog::Read(text);
            QVERIFY2(read, text.c_str());
            lines[read->layer].push_back(*read);
        }
        QCOMPARE(lines.size(), size_t(2));
        for (const auto &[layer, ofLayer] : lines) {
            // At the first picture, then after one and after two seconds.
            QCOMPARE(ofLayer.size(), size_t(3));
            QCOMPARE(ofLayer.front().shown, int64_t(1));
        }
        char firstLayer[32];
        std::snprintf(firstLayer, sizeof firstLayer, "%p", static_cast<const void *>(&a));
        QVERIFY(lines.count(firstLayer));
        const auto &ofFirst = lines.at(firstLayer);
        QCOMPARE(ofFirst[1].shown, int64_t(32));
        QCOMPARE(ofFirst[2].shown, int64_t(63));
        QCOMPARE(ofFirst[2].height, 720);
        QCOMPARE(first.GetShown(), int64_t(67));
        QCOMPARE(second.GetShown(), int64_t(23));
    }

    void readsOnlyItsOwnLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::newRow("its line") << "Video layer 0x55d0c0ffee00: 12345 pictures shown, the latest 1920x1080" << true;
        QTest::newRow("within a console line")
            << "2026-12-28T15:00:00.000 DEBUG [Render] (0x1) Video layer 0x1: 7 pictures shown, the latest 2x2" << true;
        QTest::newRow("another line") << "Video pixel format: YUV420P8" << false;
        QTest::newRow("cut short") << "Video layer 0x1: 7 pictures shown" << false;
    }
    void readsOnlyItsOwnLines()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QCOMPARE(PicturesShownLog::Read(text.toStdString()).has_value(), read);
    }
};

QTEST_GUILESS_MAIN(TestPicturesShownLog)
#include "tst_picturesshownlog.moc"
