// What the server and the other members of a room send is read member by member: a member of the
// wrong type, or a value that is no object, reads as empty and never throws.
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
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << R"({"k":"ada"})" << "ada";
    QTest::newRow("empty text") << R"({"k":""})" << "";
    QTest::newRow("absent") << R"({"other":"ada"})" << "";
    QTest::newRow("number") << R"({"k":7})" << "";
    QTest::newRow("null") << R"({"k":null})" << "";
    QTest::newRow("object") << R"({"k":{"k":"ada"}})" << "";
    QTest::newRow("array") << R"(["k","ada"])" << "";
    QTest::newRow("text value") << R"("k")" << "";
    QTest::newRow("null value") << "null" << "";
}

void tst_JsonFields::readsTextOrEmpty()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    const auto json = nlohmann::json::parse(value.toStdString());
    QCOMPARE(QString::fromStdString(Corvanta::JsonString(json, "k")), text);
}

QTEST_APPLESS_MAIN(tst_JsonFields)
#include "tst_jsonfields.moc"
