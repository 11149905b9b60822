#include <Corvanta/Logger.h>

#include <Corvanta/Configuration.h>

#include <FileMode.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>


using namespace Corvanta;

class TestLogger : public QObject {
    Q_OBJECT
private slots:
    void fileSinkHonoursItsLevel_data();
    void fileSinkHonoursItsLevel();
    void qtMessagesLandInTheLog();
    void rotatesLargeFiles();
    void logIsTheUsersAlone();

private:
    QByteArray ReadLog() const
    {
        Logger::Flush();
        QFile file(QString::fromStdString(Logger::GetLogFilePath()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void TestLogger::fileSinkHonoursItsLevel_data()
{
    QTest::addColumn<int>("sinkLevel");
    QTest::addColumn<int>("lineLevel");
    QTest::addColumn<bool>("written");
    QTest::newRow("off") << 0 << 1 << false;
    QTest::newRow("error at 3") << 3 << 1 << true;
    QTest::newRow("info at 3") << 3 << 3 << true;
    QTest::newRow("debug at 3") << 3 << 4 << false;
    QTest::newRow("trace at 5") << 5 << 5 << true;
}

void TestLogger::fileSinkHonoursItsLevel()
{
    QFETCH(int, sinkLevel);
    QFETCH(int, lineLevel);
    QFETCH(bool, written);
    Logger::SetFileLogLevel(sinkLevel);
    const QByteArray marker = "marker-" + QByteArray(QTest::currentDataTag()).replace(' ', '_');
    LOG(lineLevel, "Test", "%s %d", marker.constData(), 42);
    QCOMPARE(ReadLog().contains(marker + " 42"), written);
}

void TestLogger::qtMessagesLandInTheLog()
{
    Logger::SetFileLogLevel(5);
    qInstallMessageHandler(Logger::LogQtMessage);
    qWarning("a warning from Qt %d", 7);
    qInstallMessageHandler(nullptr);
    QVERIFY(ReadLog().contains("WARN  [Qt]"));
    QVERIFY(ReadLog().contains("a warning from Qt 7"));
}

void TestLogger::rotatesLargeFiles()
{
    Logger::SetFileLogLevel(3);
    const std::string line(4000, 'x');
    for (qint64 written = 0; written < Logger::MaxFileSize + 100000; written += 4100)
        LOG(Logger::Info, "Test", "%s", line.c_str());
    LOG(Logger::Info, "Test", "after rotation");
    Logger::Flush();
    const QString path = QString::fromStdString(Logger::GetLogFilePath());
    QVERIFY(QFile::exists(path + ".1"));
    QVERIFY(QFile(path).size() < Logger::MaxFileSize);
    QVERIFY(ReadLog().contains("after rotation"));
}

// The log names rooms, people and files: its file is the user's alone, in folders only the user may
// enter, also where an older version or a loose umask left them open.
void TestLogger::logIsTheUsersAlone()
{
    const QString path = QString::fromStdString(Logger::GetLogFilePath());
    const QString data = QString::fromStdString(Configuration::GetFileLocation());
    Logger::SetFileLogLevel(3);
    LOG(Logger::Info, "Test", "opens the file");
    Logger::Flush();
    QVERIFY(QFile::exists(path));
    QCOMPARE(FileModeOf(path), 0600);
    QCOMPARE(FileModeOf(QFileInfo(path).absolutePath()), 0700);
    QCOMPARE(FileModeOf(data), 0700);

    // A file and folders left open to others are narrowed when the log opens them next (after rotation).
    ::chmod(QFile::encodeName(data).constData(), 0755);
    ::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), 0777);
    QFile::remove(path + ".1");
    const std::string line(4000, 'y');
    for (int lines = 0; lines < 4000 && !QFile::exists(path + ".1"); ++lines)
        LOG(Logger::Info, "Test", "%s", line.c_str());
    LOG(Logger::Info, "Test", "into the new file");
    Logger::Flush();
    QVERIFY(QFile::exists(path + ".1"));
    QCOMPARE(FileModeOf(path), 0600);
    QCOMPARE(FileModeOf(path + ".1"), 0600);
    QCOMPARE(FileModeOf(QFileInfo(path).absolutePath()), 0700);
    QCOMPARE(FileModeOf(data), 0700);
}

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
