// Two-factor codes are what an authenticator app shows: RFC 6238 over HMAC-SHA1, 30-second steps.
#include "Corvanta/Testing.h"

#include <QTest>

class tst_Totp : public QObject {
    Q_OBJECT

private slots:
    void matchesTheRfcVectors_data();
    void matchesTheRfcVectors();
    void sixDigitCodesAreTheVectorsLastDigits();
    void secretIsReadInAnyCaseWithPadding();
};

namespace {
// "12345678901234567890" in base32: the SHA-1 key of the RFC's test vectors.
const std::string RfcSecret = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ";
} // namespace

void tst_Totp::matchesTheRfcVectors_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("code");
    QTest::newRow("59") << qint64(59) << "94287082";
    // This row and the next are two seconds apart yet in different steps: 1111111109 / 30 is
    // 37037036 and 1111111111 / 30 is 37037037, so their codes must differ.
    QTest::newRow("1111111109") << qint64(1111111109) << "07081804";
    QTest::newRow("1111111111") << qint64(1111111111) << "14050471";
    QTest::newRow("1234567890") << qint64(1234567890) << "89005924";
    QTest::newRow("2000000000") << qint64(2000000000) << "69279037";
    // A time past 32 bits: narrowed to int on the way, it would give another code.
    QTest::newRow("20000000000") << qint64(20000000000) << "65353130";
}

void tst_Totp::matchesTheRfcVectors()
{
    QFETCH(qint64, time);
    QFETCH(QString, code);
    QCOMPARE(QString::fromStdString(Corvanta::Testing::TotpCode(RfcSecret, time, 8)), code);
}

void tst_Totp::sixDigitCodesAreTheVectorsLastDigits()
{
    // Without the third argument the code has six digits: 94287082 modulo 1000000 leaves 287082.
    QCOMPARE(Corvanta::Testing::TotpCode(RfcSecret, 59), std::string("287082"));
    // The text keeps a leading zero: 07081804 becomes 081804, not 81804.
    QCOMPARE(Corvanta::Testing::TotpCode(RfcSecret, 1111111109), std::string("081804"));
}

void tst_Totp::secretIsReadInAnyCaseWithPadding()
{
    QCOMPARE(Corvanta::Testing::TotpCode("gezdgnbvgy3tqojqgezdgnbvgy3tqojq====", 59), std::string("287082"));
    // A space and an exclamation mark are not base32; the answer is then an empty string, not a
    // code.
    QCOMPARE(Corvanta::Testing::TotpCode("not base32!", 59), std::string());
}

QTEST_GUILESS_MAIN(tst_Totp)
#include "tst_totp.moc"
