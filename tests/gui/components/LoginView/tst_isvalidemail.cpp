/*
 * Runs IsValidEmail over a table of addresses, where each row names one trait of the address and
 * the answer expected for it.
 */
#include "components/LoginView/IsValidEmail.h"

#include <QTest>

class TestIsValidEmail : public QObject {
    Q_OBJECT
private slots:
    void checksTheAddressAsTyped_data();
    void checksTheAddressAsTyped();
};

void TestIsValidEmail::checksTheAddressAsTyped_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "ann@example.com" << true;
    QTest::newRow("local part with . + - _") << "a.n_n+tag-1@example.com" << true;
    QTest::newRow("upper case") << "Ann@Example.COM" << true;
    QTest::newRow("hyphen in the label") << "ann@my-host.io" << true;
    QTest::newRow("tail with further dots") << "ann@example.co.uk" << true;
    // Once a label and a dot follow the at sign, the rest may hold dots side by side, while a dot
    // directly after the at sign is refused below.
    QTest::newRow("two dots in a row in the tail") << "ann@example..com" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no dot after the at sign") << "ann@localhost" << false;
    QTest::newRow("second at sign") << "ann@b@example.com" << false;
    QTest::newRow("no local part") << "@example.com" << false;
    QTest::newRow("dot right after the at sign") << "ann@.com" << false;
    // Nothing is trimmed before the check: a blank or line break at either end makes an otherwise
    // valid address invalid.
    QTest::newRow("leading blank") << " ann@example.com" << false;
    QTest::newRow("trailing blank") << "ann@example.com " << false;
    QTest::newRow("trailing line break") << "ann@example.com\n" << false;
    QTest::newRow("blank inside") << "ann smith@example.com" << false;
    QTest::newRow("umlaut") << QString::fromUtf8("jürgen@example.com") << false;
}

void TestIsValidEmail::checksTheAddressAsTyped()
{
    QFETCH(QString, email);
    QFETCH(bool, valid);
    QCOMPARE(IsValidEmail(email), valid);
}

// No application object is created, as the check needs neither events nor a window.
QTEST_APPLESS_MAIN(TestIsValidEmail)
#include "tst_isvalidemail.moc"
