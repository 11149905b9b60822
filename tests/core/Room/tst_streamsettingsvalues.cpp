#include <Corvanta/OutgoingStream.h>
#include <Corvanta/ScreenshareSettings.h>
#include <Corvanta/StreamMediaParameters.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <QTest>

// The stream settings' values that are held behind pointers still behave as values.
class TestStreamSettingsValues : public QObject {
    Q_OBJECT
private slots:
    // A copy of the media parameters carries its own colour: changing one leaves the other as it was.
    void colourCopiesKeepTheirOwnDescription()
    {
        Corvanta::StreamMediaParameters first;
        QCOMPARE(*first.colorCharacteristics, Corvanta::VideoColorCharacteristics::BT709());

        Corvanta::StreamMediaParameters second = first;
        second.colorCharacteristics->primaries = Corvanta::ColorSpacePrimaries::BT2020;
        QCOMPARE(first.colorCharacteristics->primaries, Corvanta::ColorSpacePrimaries::BT709);

        Corvanta::VideoColorCharacteristics hdr = Corvanta::VideoColorCharacteristics::BT709();
        hdr.transfer = Corvanta::TransferCharacteristic::PQ;
        first.colorCharacteristics = hdr;
        first = second;
        QCOMPARE(first.colorCharacteristics->primaries, Corvanta::ColorSpacePrimaries::BT2020);
        QCOMPARE(first.colorCharacteristics->transfer, Corvanta::TransferCharacteristic::BT709);
        second.colorCharacteristics = hdr;
        const Corvanta::VideoColorCharacteristics &described = second.colorCharacteristics;
        QCOMPARE(described, hdr);
        QCOMPARE(first.colorCharacteristics->transfer, Corvanta::TransferCharacteristic::BT709);
    }

    // A published stream's screen share is there only once settings were given, and goes again
    // when none are.
    void screenshareIsOptional()
    {
        Corvanta::OutgoingStreamSettings settings{1, "My screen"};
        QVERIFY(!settings.screenshare);
        QVERIFY(!settings.screenshare.has_value());

        Corvanta::ScreenshareParameters parameters;
        parameters.sourceKind = 1;
        parameters.sourceId = 42;
        settings.screenshare = Corvanta::ScreenshareSettings(parameters);
        const Corvanta::OutgoingStreamSettings copy = settings;
        QVERIFY(copy.screenshare);
        QCOMPARE((*copy.screenshare).GetParameters().sourceId, 42);

        settings.screenshare = std::nullopt;
        QVERIFY(!settings.screenshare);
        QVERIFY(copy.screenshare.has_value());
    }
};

QTEST_GUILESS_MAIN(TestStreamSettingsValues)
#include "tst_streamsettingsvalues.moc"
