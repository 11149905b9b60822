// The demo room as its simulated members play it to the client.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class TestDemoRoom : public QObject {
    Q_OBJECT
private slots:
    void chattingRoomsHaveTheirChatOn();
};

// A room whose members write in its chat lets the client open the chat.
void TestDemoRoom::chattingRoomsHaveTheirChatOn()
{
    constexpr int ChatFeature = 26;
    QFile file(qEnvironmentVariable("CORVANTA_DEMO_DATA"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    int chatting = 0;
    for (const auto &value : QJsonDocument::fromJson(file.readAll())["rooms"].toArray()) {
        const QJsonObject room = value.toObject();
        if (!room["live"].toObject().contains("chat"))
            continue;
        ++chatting;
        QVERIFY2(room["features"].toArray().contains(ChatFeature), qPrintable(room["name"].toString()));
    }
    QVERIFY(chatting > 0);
}

QTEST_GUILESS_MAIN(TestDemoRoom)
#include "tst_demoroom.moc"
