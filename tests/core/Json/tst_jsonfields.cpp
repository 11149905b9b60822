// What the server and the other members of a room send is read member by member: a member of the
// wrong type, or a value that is no object, reads as empty (or as none, where absence counts) and
// never throws.
#include "Json/JsonFields.h"

#include <QTest>

class tst_JsonFields : public QObject {
    Q_OBJECT

private slots:
    void readsTextOrEmpty_data();
    void readsTextOrEmpty();
};

void tst_JsonFields::readsTextOrEmpty_data()
{
    // `present`: whether the member is there as a text at all (an empty one included).
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("present");
    QTest::newRow("text") << R"({"k":"ada"})" << "ada" << true;
    QTest::newRow("empty text") << R"({"k":""})" << "" << true;
    QTest::newRow("absent") << R"({"other":"ada"})" << "" << false;
    QTest::newRow("number") << R"({"k":7})" << "" << false;
    QTest::newRow("null") << R"({"k":null})" << "" << false;
    QTest::newRow("object") << R"({"k":{"k":"ada"}})" << "" << false;
    QTest::newRow("array") << R"(["k","ada"])" << "" << false;
    QTest::newRow("text value") << R"("k")" << "" << false;
    QTest::newRow("null value") << "null" << "" << false;
}

void tst_JsonFields::readsTextOrEmpty()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(bool, present);
    const auto json = nlohmann::json::parse(value.toStdString());
    QCOMPARE(QString::fromStdString(Corvanta::JsonString(json, "k")), text);
    const auto optional = Corvanta::JsonOptionalString(json, "k");
    QCOMPARE(optional.has_value(), present);
    QCOMPARE(QString::fromStdString(optional.value_or("")), text);
}

QTEST_APPLESS_MAIN(tst_JsonFields)
#include "tst_jsonfields.moc"
