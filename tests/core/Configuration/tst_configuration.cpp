/*
 * Checks the process-wide configuration store: typed values by key and group, string arrays, the
 * file behind them and what becomes of a damaged one. A value set goes to memory first and reaches
 * the file in a later write, if writing was switched on. ResetForTesting() writes what is still
 * waiting, forgets the values and switches writing off, so a getter called after it reads the file
 * anew; the round trips rest on this. Store and file are shared by all tests, and init() empties
 * both before each one. The timing of grouped writes is checked apart from any thread, on a
 * function that only calculates.
 */
#include <Corvanta/Configuration.h>

#include "Configuration/WriteCoalescer.h"

#include <LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace Corvanta;

class TestConfiguration : public QObject {
    Q_OBJECT
private slots:
    void init();
    void readsTheCallersDefault();
    void typedRoundTripThroughDisk();
    void nothingWrittenUnlessAsked();
    void stringArrays();
    void corruptFileIsKeptAside_data();
    void corruptFileIsKeptAside();
    void keptAsideFilesAreNeverReplaced();
    void unreadableFileIsKeptAside();
    void burstOfChangesIsWrittenOnce();
    void burstIsDueAfterItsLastChangeOrAtTheLatestLimit_data();
    void burstIsDueAfterItsLastChangeOrAtTheLatestLimit();
    void concurrentWritersLoseNothing();
    void fileIsAlwaysWhole();

private:
    QString Path() const { return QString::fromStdString(Configuration::GetConfigFilePath()); }
    // Gives names without their folder. Folders and special files are listed too, because whatever
    // stood in the configuration's place is moved aside as it is.
    QStringList KeptAside() const
    {
        return QDir(QFileInfo(Path()).absolutePath()).entryList({"configuration.json.corrupt-*"}, QDir::Files | QDir::Dirs | QDir::System);
    }
    // Puts bytes at the store's path behind its back. The file is closed on return, so the store's
    // next read finds all of the content.
    void WriteRaw(const QByteArray &content) const
    {
        QDir().mkpath(QFileInfo(Path()).absolutePath());
        QFile file(Path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
};

void TestConfiguration::init()
{
    // The reset comes first because it may still write waiting changes: removing the file before
    // it would let the last test's file come back.
    Configuration::ResetForTesting();
    QFile::remove(Path());
    // unreadableFileIsKeptAside leaves a folder where the file belongs, or may do so when it
    // fails; QFile::remove does not delete a folder with its content. The same pair serves the
    // files kept aside.
    QDir(Path()).removeRecursively();
    for (const QString &aside : KeptAside()) {
        QFile::remove(QFileInfo(Path()).absolutePath() + "/" + aside);
        QDir(QFileInfo(Path()).absolutePath() + "/" + aside).removeRecursively();
    }
}

void TestConfiguration::readsTheCallersDefault()
{
    // One key, two readers with their own defaults, while nothing is stored.
    QCOMPARE(Configuration::GetPropertyInt("Device.Mic.NoiseSuppression", 0), 0);
    QCOMPARE(Configuration::GetPropertyInt("Device.Mic.NoiseSuppression", 1), 1);
    QCOMPARE(Configuration::GetPropertyInt("SDRLuminanceNits", -1), -1);
    QCOMPARE(Configuration::GetPropertyMaybeInt("CameraBackgroundBlur"), std::nullopt);

    // A value of another type is not taken for the key's value.
    Configuration::SetPropertyString("Layout.ThumbnailsMode", "two");
    // The stored text gives the caller's 7, neither 0 nor an attempt at a conversion.
    QCOMPARE(Configuration::GetPropertyInt("Layout.ThumbnailsMode", 7), 7);

    // Groups keep keys apart.
    Configuration::SetPropertyBool("Flag", true, "other");
    QCOMPARE(Configuration::GetPropertyBool("Flag", false), false);
    QCOMPARE(Configuration::GetPropertyBool("Flag", false, "other"), true);
}

void TestConfiguration::typedRoundTripThroughDisk()
{
    // Without this the reset below would have nothing to write, and the values would be gone.
    Configuration::SetShouldWriteToDisk(true);
    QVERIFY(Configuration::SetPropertyBool("CameraBackgroundBlur", true));
    QVERIFY(Configuration::SetPropertyInt("Device.CameraQualityPreset", -1));
    QVERIFY(Configuration::SetPropertyString("room.Id", ""));
    QVERIFY(Configuration::SetPropertyString("displayName", "Zoë \"Z\" Ünal"));
    QVERIFY(Configuration::SetPropertyInt("Gone", 3));
    QVERIFY(Configuration::RemoveProperty("Gone"));
    // The answer tells whether there was a key to remove, so the second call gives false.
    QVERIFY(!Configuration::RemoveProperty("Gone"));

    // From here on the values come from the file, since the reset wrote them and emptied the
    // memory.
    Configuration::ResetForTesting();
    QCOMPARE(Configuration::GetPropertyBool("CameraBackgroundBlur", false), true);
    // A stored bool does count as a number, true as 1, unlike the text in readsTheCallersDefault.
    QCOMPARE(Configuration::GetPropertyMaybeInt("CameraBackgroundBlur"), std::optional<int>(1));
    QCOMPARE(Configuration::GetPropertyInt("Device.CameraQualityPreset", 5), -1);
    // An empty string is stored, not a missing key.
    QVERIFY(Configuration::HasProperty("room.Id"));
    QCOMPARE(Configuration::GetPropertyString("room.Id", "default"), std::string());
    QCOMPARE(Configuration::GetPropertyString("displayName", ""), std::string("Zoë \"Z\" Ünal"));
    QVERIFY(!Configuration::HasProperty("Gone"));
    // Only the read bits of group and others are compared: 0600 leaves nothing of them, 0644 would
    // leave 0044.
    QCOMPARE(QFileInfo(Path()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

void TestConfiguration::nothingWrittenUnlessAsked()
{
    // Writing is off after init(), so the value lives in memory only and is still found there.
    Configuration::SetPropertyInt("Layout.MaxThumbnailsCount", 4);
    QVERIFY(!QFile::exists(Path()));
    QCOMPARE(Configuration::GetPropertyInt("Layout.MaxThumbnailsCount", 0), 4);
}

void TestConfiguration::stringArrays()
{
    const std::string key = "Rooms.StreamOnlyMode";
    QVERIFY(!Configuration::FindStringInArrayProperty(key, "a"));
    QVERIFY(Configuration::AddStringToArrayProperty(key, "a"));
    QVERIFY(Configuration::AddStringToArrayProperty(key, "b"));
    // Adding a string that is there already succeeds and changes nothing: true means that the
    // array holds it. Order is that of the first additions.
    QVERIFY(Configuration::AddStringToArrayProperty(key, "a"));
    QCOMPARE(Configuration::GetPropertyStringArray(key), (std::vector<std::string>{"a", "b"}));
    QVERIFY(Configuration::RemoveStringFromArrayProperty(key, "a"));
    QVERIFY(!Configuration::RemoveStringFromArrayProperty(key, "a"));
    QVERIFY(!Configuration::FindStringInArrayProperty(key, "a"));
    QVERIFY(Configuration::FindStringInArrayProperty(key, "b"));

    // A key of another type cannot be appended to: the caller removes it and appends again.
    Configuration::SetPropertyInt("Mixed", 1);
    QVERIFY(!Configuration::AddStringToArrayProperty("Mixed", "x"));
    QVERIFY(Configuration::RemoveProperty("Mixed"));
    QVERIFY(Configuration::AddStringToArrayProperty("Mixed", "x"));
}

void TestConfiguration::corruptFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not json") << QByteArray("{\"groups\": {\"\": {\"A\": tru");
    // Valid JSON, but not an object at the top; the next row is an object that lacks the groups.
    // Parsing alone would accept both.
    QTest::newRow("array") << QByteArray("[1, 2]");
    QTest::newRow("no groups") << QByteArray("{\"version\": 1}");
    // The length is given because the first byte is zero: taken as a C string, the content would
    // be empty.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3);
}

void TestConfiguration::corruptFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    WriteRaw(content);

    LogCapture log;
    // This first getter is what loads the file. The damage does not reach the caller, who gets the
    // default.
    QCOMPARE(Configuration::GetPropertyInt("Anything", 9), 9);
    QVERIFY(log.Contains(Logger::Error, "cannot be read"));
    QCOMPARE(KeptAside().size(), 1);
    QFile aside(QFileInfo(Path()).absolutePath() + "/" + KeptAside().first());
    QVERIFY(aside.open(QIODevice::ReadOnly));
    // The damaged file is moved, not rewritten: its bytes are the same.
    QCOMPARE(aside.readAll(), content);
    // The user is told once, with the path.
    QCOMPARE(QString::fromStdString(Configuration::TakeKeptAsideFile()), aside.fileName());
    QCOMPARE(Configuration::TakeKeptAsideFile(), std::string());

    // The store works on, and writes a whole new file.
    Configuration::SetShouldWriteToDisk(true);
    QVERIFY(Configuration::SetPropertyInt("Anything", 1));
    Configuration::ResetForTesting();
    // The caller's default is 9, so 1 can only come from the new file.
    QCOMPARE(Configuration::GetPropertyInt("Anything", 9), 1);
    QCOMPARE(Configuration::TakeKeptAsideFile(), std::string());
}

// A second damaged file, in the same second or later, goes beside the first: neither is lost.
void TestConfiguration::keptAsideFilesAreNeverReplaced()
{
    WriteRaw("first damage");
    // Read explicitly, because the store stays loaded between the two damaged files and a getter
    // would not have to look at the disk again.
    QVERIFY(!Configuration::ReadFromDisk());
    // The path is taken before the next damage, so that each call answers for its own file.
    const std::string first = Configuration::TakeKeptAsideFile();
    WriteRaw("second damage");
    QVERIFY(!Configuration::ReadFromDisk());
    const std::string second = Configuration::TakeKeptAsideFile();
    QVERIFY(!first.empty() && !second.empty() && first != second);
    QCOMPARE(KeptAside().size(), 2);
    for (const auto &[path, content] : {std::pair{first, QByteArray("first damage")}, {second, QByteArray("second damage")}}) {
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

// Something that is not a readable file stands where the configuration should be.
void TestConfiguration::unreadableFileIsKeptAside()
{
    // Makes a folder at the path of the file itself, not only its parents.
    QVERIFY(QDir().mkpath(Path()));
    LogCapture log;
    QCOMPARE(Configuration::GetPropertyBool("AppIsRunning", true), true);
    QVERIFY(log.Contains(Logger::Error, "not a file"));
    // The folder was moved as a whole, which frees the name for the real file written below.
    QVERIFY(QFileInfo(QString::fromStdString(Configuration::TakeKeptAsideFile())).isDir());
    Configuration::SetShouldWriteToDisk(true);
    Configuration::SetPropertyBool("AppIsRunning", false);
    QVERIFY(Configuration::WriteToDisk());
    QVERIFY(QFileInfo(Path()).isFile());
}

// The client's start sets a score of keys in a row: the file is written once for all of them, not once
// for each, and nothing of the burst is lost.
void TestConfiguration::burstOfChangesIsWrittenOnce()
{
    // A large file makes every needless write expensive.
    Configuration::SetShouldWriteToDisk(true);
    Configuration::SetPropertyString("Padding", std::string(5 * 1024 * 1024, 'p'));
    // The padding is written before the log is captured, so this write is not in the counts below.
    QVERIFY(Configuration::WriteToDisk());

    LogCapture log;
    for (int i = 0; i < 19; ++i)
        QVERIFY(Configuration::SetPropertyInt("Start" + std::to_string(i), i));
    // Nineteen changes and no write yet: a setter leaves its change waiting and returns.
    QCOMPARE(log.Count(Logger::Debug, "Configuration written"), 0);
    // What the writer thread does once the burst is over; the tests take that moment themselves.
    Configuration::ResetForTesting();
    QCOMPARE(log.Count(Logger::Debug, "Configuration written"), 1);
    // The memory was emptied, so these values come from the one write; a change that missed it
    // would give -1.
    for (int i = 0; i < 19; ++i)
        QCOMPARE(Configuration::GetPropertyInt("Start" + std::to_string(i), -1), i);
    QCOMPARE(Configuration::GetPropertyString("Padding", "").size(), size_t(5 * 1024 * 1024));

    // Without writing to disk nothing is waiting, and a reset writes nothing.
    Configuration::SetPropertyInt("Memory", 1);
    Configuration::ResetForTesting();
    QCOMPARE(log.Count(Logger::Debug, "Configuration written"), 1);
    QVERIFY(!Configuration::HasProperty("Memory"));
}

void TestConfiguration::burstIsDueAfterItsLastChangeOrAtTheLatestLimit_data()
{
    QTest::addColumn<int>("firstMs");
    QTest::addColumn<int>("latestMs");
    QTest::addColumn<int>("dueMs");

    // A 300 ms quiet time, 2000 ms at the latest.
    QTest::newRow("one change") << 0 << 0 << 300;
    // The quiet time runs from the latest change: 250 + 300 = 550, still before the limit of 0 +
    // 2000.
    QTest::newRow("changes close together") << 0 << 250 << 550;
    // The quiet time would end at 1900 + 300 = 2200, so the limit counted from the first change,
    // 2000, wins.
    QTest::newRow("a long burst is cut at the limit") << 0 << 1900 << 2000;
    // The due time may lie before the latest change: 2000 against 9000.
    QTest::newRow("a burst far longer") << 0 << 9000 << 2000;
}

void TestConfiguration::burstIsDueAfterItsLastChangeOrAtTheLatestLimit()
{
    QFETCH(int, firstMs);
    QFETCH(int, latestMs);
    QFETCH(int, dueMs);
    using Clock = Configuration::WriteCoalescer::Clock;
    // Any fixed point will do, as DueAt only calculates from the times it is given; the test needs
    // no sleep.
    const Clock::time_point origin{};
    const auto due = Configuration::WriteCoalescer::DueAt(origin + std::chrono::milliseconds(firstMs),
                                                          origin + std::chrono::milliseconds(latestMs),
                                                          std::chrono::milliseconds(300), std::chrono::milliseconds(2000));
    QCOMPARE(std::chrono::duration_cast<std::chrono::milliseconds>(due - origin).count(), qint64(dueMs));
}

void TestConfiguration::concurrentWritersLoseNothing()
{
    Configuration::SetShouldWriteToDisk(true);
    constexpr int Threads = 8;
    constexpr int KeysPerThread = 25;
    std::vector<std::thread> writers;
    // Each thread gets its own copy of t, since the loop goes on while the threads run.
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([t] {
            for (int k = 0; k < KeysPerThread; ++k) {
                Configuration::SetPropertyInt("k" + std::to_string(t) + "_" + std::to_string(k), k);
                // All threads change this one array. The strings are all different, for example 3
                // * 25 + 4 = 79 for thread 3, so 200 must remain; an addition overwritten by
                // another thread would make them fewer.
                Configuration::AddStringToArrayProperty("shared", std::to_string(t * KeysPerThread + k));
            }
        });
    // All changes must be in before the reset writes them and empties the store.
    for (auto &writer : writers)
        writer.join();

    Configuration::ResetForTesting();
    for (int t = 0; t < Threads; ++t)
        for (int k = 0; k < KeysPerThread; ++k)
            QCOMPARE(Configuration::GetPropertyInt("k" + std::to_string(t) + "_" + std::to_string(k), -1), k);
    QCOMPARE(int(Configuration::GetPropertyStringArray("shared").size()), Threads * KeysPerThread);
}

// A reader (or a crash) between two writes never meets half a file: each write replaces the file whole.
void TestConfiguration::fileIsAlwaysWhole()
{
    Configuration::SetShouldWriteToDisk(true);
    Configuration::SetPropertyString("seed", "x");
    // The file has to exist before the reader starts.
    QVERIFY(Configuration::WriteToDisk());
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i) {
            // Twenty keys are rewritten ten times each with another letter: i = 27 gives big7
            // filled with b. The file grows at first and then changes its content.
            Configuration::SetPropertyString("big" + std::to_string(i % 20), std::string(2000, char('a' + i % 26)));
            // An explicit write each time; left waiting, the changes could end up in a single
            // write.
            Configuration::WriteToDisk();
        }
        done = true;
    });
    int reads = 0;
    while (!done) {
        QFile file(Path());
        // A failed open is not counted as a read; the check after the loop makes sure that some
        // succeeded.
        if (file.open(QIODevice::ReadOnly)) {
            QJsonParseError error{};
            QJsonDocument::fromJson(file.readAll(), &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
            ++reads;
        }
    }
    writer.join();
    QVERIFY(reads > 0);
    // Replacing the file must not leave helper files beside it.
    QVERIFY(QDir(QFileInfo(Path()).absolutePath()).entryList({"*.tmp", "*~"}, QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TestConfiguration)
#include "tst_configuration.moc"
