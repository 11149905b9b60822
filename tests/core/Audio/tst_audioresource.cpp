// The test sound's file: what a PCM WAV gives as its length, and what is refused.
#include <Corvanta/AudioResource.h>

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// Builds small WAV files in memory, writes each to a temporary folder and loads it by path through
// AudioResource. The data rows pair a file's bytes with the milliseconds Play should return, and 0
// marks a file that must not load. A separate test holds the file constant and varies the output's
// name instead.
class tst_AudioResource : public QObject {
    Q_OBJECT

private slots:
    void lengthOfAWav_data();
    void lengthOfAWav();
    void playsOnlyWhereAnOutputIsNamed();
};

namespace {

// A WAV of `dataBytes` bytes of samples whose data chunk declares `declaredBytes`.
QByteArray Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, int dataBytes, int declaredBytes)
{
    // The explicit 16 keeps the zero bytes of the RIFF size, where a plain C string would end
    // after "RIFF". That size stays 0 in every file built here.
    QByteArray bytes("RIFF\0\0\0\0WAVEfmt ", 16);
    // The argument's type sets the field's width, so the casts below are part of the layout.
    const auto append = [&bytes](auto value) {
        char little[sizeof(value)];
        qToLittleEndian(value, little);
        bytes.append(little, sizeof(value));
    };
    append(uint32_t(16));
    append(format);
    append(channels);
    append(rate);
    // Bytes per second: 48000 * 2 * 16 / 8 = 192000, so 96000 bytes last 500 ms.
    append(uint32_t(rate * channels * bits / 8));
    append(uint16_t(channels * bits / 8));
    append(bits);
    bytes.append("data", 4);
    append(uint32_t(declaredBytes));
    bytes.append(QByteArray(dataBytes, '\x40'));
    return bytes;
}

} // namespace

void tst_AudioResource::lengthOfAWav_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("lengthMs");
    QTest::newRow("8-bit mono, one second") << Wav(1, 1, 8000, 8, 8000, 8000) << 1000;
    QTest::newRow("16-bit stereo, half a second") << Wav(1, 2, 48000, 16, 96000, 96000) << 500;
    // The header promises 8000 bytes, but the 4000 present give 500 ms.
    QTest::newRow("cut short: what is there") << Wav(1, 1, 8000, 8, 4000, 8000) << 500;
    // 19200 bytes at 192000 a second would be 100 ms, so the 0 comes from the format.
    QTest::newRow("floating point is not played") << Wav(3, 1, 48000, 32, 19200, 19200) << 0;
    QTest::newRow("24-bit is not played") << Wav(1, 1, 48000, 24, 14400, 14400) << 0;
    QTest::newRow("no WAV at all") << QByteArray("ID3 not a wave file") << 0;
}

void tst_AudioResource::lengthOfAWav()
{
    QFETCH(QByteArray, file);
    QFETCH(int, lengthMs);
    QTemporaryDir folder;
    QFile wav(folder.filePath("sound.wav"));
    QVERIFY(wav.open(QIODevice::WriteOnly));
    wav.write(file);
    // Closing flushes the bytes before the file is read by its name.
    wav.close();
    Corvanta::AudioResource sound(wav.fileName().toStdString());
    QCOMPARE(sound.IsLoaded(), lengthMs > 0);
    // A simulated output plays nowhere, for the sound's length, so the dialog's wait still fits.
    QCOMPARE(sound.Play("demo:Demo Speakers"), int64_t(lengthMs));
}

void tst_AudioResource::playsOnlyWhereAnOutputIsNamed()
{
    QTemporaryDir folder;
    QFile wav(folder.filePath("sound.wav"));
    QVERIFY(wav.open(QIODevice::WriteOnly));
    wav.write(Wav(1, 1, 8000, 8, 8000, 8000));
    wav.close();
    Corvanta::AudioResource sound(wav.fileName().toStdString());
    // Goes first, while no earlier play could have left a device id.
    QCOMPARE(sound.Play(""), int64_t(0));
    QVERIFY(sound.GetLastOutputDeviceId().empty());
    QCOMPARE(sound.Play("demo:Demo Speakers"), int64_t(1000));
    QCOMPARE(sound.GetLastOutputDeviceId(), std::string("demo:Demo Speakers"));
    QVERIFY(!Corvanta::AudioResource("/no/such/sound.wav").IsLoaded());
}

QTEST_GUILESS_MAIN(tst_AudioResource)

#include "tst_audioresource.moc"
