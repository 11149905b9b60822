// The demo data file that CORVANTA_DEMO_DATA names: read when it is whole; when it is missing or cannot
// be read, the built-in data serves and standard error says why, once. Each case is a fresh process
// of this program, since the service reads its data once per process.
#include "Demo/DemoService.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr auto LoadingArgument = "--load-demo-data";

// The child: asks for the data twice and prints how many accounts it holds.
int LoadDemoData()
{
    const auto first = Corvanta::Demo::DemoService::Instance().Section("accounts");
    const auto second = Corvanta::Demo::DemoService::Instance().Section("accounts");
    std::printf("%zu %zu\n", first.size(), second.size());
    return 0;
}

} // namespace

class TestDemoDataFile : public QObject {
    Q_OBJECT
private slots:
    void unreadableFileIsSaidOnce_data();
    void unreadableFileIsSaidOnce();
};

void TestDemoDataFile::unreadableFileIsSaidOnce_data()
{
    QTest::addColumn<QByteArray>("content"); // "<missing>": no file at all
    QTest::addColumn<QString>("said");       // empty: nothing on standard error
    QTest::addColumn<QString>("accounts");

    QTest::newRow("whole file") << QByteArray(R"({"accounts": [{"email": "only@corvanta.example"}]})") << QString()
                                << "1 1";
    QTest::newRow("missing") << QByteArray("<missing>") << "(No such file or directory)" << "";
    QTest::newRow("cut short") << QByteArray(R"({"accounts": [{"email": "only@cor)") << "(it ends at byte 33 before its JSON does)"
                               << "";
    QTest::newRow("empty") << QByteArray() << "(it is empty)" << "";
    QTest::newRow("not JSON") << QByteArray("accounts: none") << "(it is not JSON from byte 1)" << "";
    QTest::newRow("not an object") << QByteArray("[1, 2]") << "(it holds no JSON object)" << "";
}

void TestDemoDataFile::unreadableFileIsSaidOnce()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    QFETCH(QString, accounts);
    QTemporaryDir folder;
    const QString path = folder.filePath("demo.json");
    if (content != "<missing>") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CORVANTA_DEMO_DATA", path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {LoadingArgument});
    QVERIFY(child.waitForFinished(30000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    const QString err = QString::fromUtf8(child.readAllStandardError());
    if (said.isEmpty()) {
        QVERIFY2(!err.contains("demo data"), qPrintable(err));
        QCOMPARE(out, accounts);
        return;
    }
    const QString line = "The demo data file " + path + " cannot be read " + said
                         + "; the built-in demo data is used instead.\n";
    QVERIFY2(err.count(line) == 1, qPrintable(err));
    // The built-in data serves: its accounts, the same both times.
    const QStringList counts = out.split(' ');
    QCOMPARE(counts.size(), 2);
    QVERIFY(counts[0].toInt() > 1);
    QCOMPARE(counts[1], counts[0]);
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], LoadingArgument) == 0)
        return LoadDemoData();
    QCoreApplication app(argc, argv);
    TestDemoDataFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_demodatafile.moc"
