// Every file the programs keep is written whole or not at all: on a file system the test fills up,
// each write fails, the file keeps what it held, a warning names it, and the first failure of the
// process is told to whoever listens, once.
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/FileSettingsEntity.h>
#include <Corvanta/Mixpanel/Event.h>
#include <Corvanta/SavedFiles.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/UpdateController.h>
#include <Corvanta/ConfigurationKeys.h>
#include <Corvanta/Exceptions.h>

#include "Demo/DemoMailbox.h"

#include <FullFileSystem.h>
#include <LogCapture.h>
#include <LoopbackHttpServer.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <mutex>
#include <vector>

using namespace Corvanta;

namespace {

class NamedEvent : public Mixpanel::Event {
public:
    explicit NamedEvent(QString detail) : detail(std::move(detail)) {}
    std::string GetName() const override { return "file_test"; }
    QJsonObject GetProperties() const override { return {{"detail", detail}}; }

private:
    QString detail;
};

// What the failure listener heard.
struct Heard {
    std::mutex mutex;
    std::vector<SavedFiles::Failure> failures;

    int Count()
    {
        std::lock_guard lock(mutex);
        return int(failures.size());
    }
    SavedFiles::Failure First()
    {
        std::lock_guard lock(mutex);
        return failures.empty() ? SavedFiles::Failure{} : failures.front();
    }
};

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString DataFile(const char *name)
{
    return QString::fromStdString(Configuration::GetFileLocation()) + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

class TestSavedFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aFullDiskLeavesEveryFileAsItWas_data();
    void aFullDiskLeavesEveryFileAsItWas();
    void theFirstFailureIsToldOnce();
    void aDownloadOnAFullDiskIsNotKept();

private:
    Heard heard;
};

void TestSavedFiles::init()
{
    FullFileSystem::Free();
    Configuration::ResetForTesting();
    SavedFiles::ResetForTesting();
    heard.failures.clear();
    SavedFiles::SetFailureListener([this](const SavedFiles::Failure &failure) {
        std::lock_guard lock(heard.mutex);
        heard.failures.push_back(failure);
    });
    TelemetryService::Instance()->Init();
}

void TestSavedFiles::cleanup()
{
    FullFileSystem::Free();
    SavedFiles::ResetForTesting();
    Configuration::SetShouldWriteToDisk(false);
}

// Each kind of file is first written with room to spare, then again with the file system full; the
// second write must fail and leave the first's content. "partly" leaves room for some of the write:
// what got in is taken back out.
void TestSavedFiles::aFullDiskLeavesEveryFileAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<bool>("told"); // the user hears of it; an analytics event only goes to the log

    QTest::newRow("settings") << "settings" << qint64(0) << true;
    QTest::newRow("settings written after a burst of changes") << "settings in the background" << qint64(0) << true;
    QTest::newRow("sign-in tokens") << "sign-in" << qint64(0) << true;
    QTest::newRow("saved stream settings") << "stream settings" << qint64(0) << true;
    QTest::newRow("telemetry event") << "telemetry" << qint64(0) << false;
    QTest::newRow("telemetry event that partly fits") << "telemetry" << qint64(4096) << false;
    QTest::newRow("demo e-mail") << "mailbox" << qint64(0) << true;
    QTest::newRow("demo e-mail that partly fits") << "mailbox" << qint64(4096) << true;
}

void TestSavedFiles::aFullDiskLeavesEveryFileAsItWas()
{
    QFETCH(QString, kind);
    QFETCH(qint64, room);
    QFETCH(bool, told);
    // Larger than the room a partial row leaves, so that only part of it gets in.
    const QString big(3 * 4096, QLatin1Char('x'));
    QString path;
    // One write of the kind; `round` tells the two apart. False when the write says it failed.
    const auto write = [&](int round) -> bool {
        // A whole file's small write stays in Qt's buffer until the file is closed: the case QSaveFile
        // misses. An append is larger than the slack of a tmpfs page, which a small one would fit into.
        const bool appended = kind == "telemetry" || kind == "mailbox";
        const QString value = QStringLiteral("round %1 ").arg(round) + (round == 2 && appended ? big : QString());
        if (kind == "settings" || kind == "settings in the background") {
            path = QString::fromStdString(Configuration::GetConfigFilePath());
            Configuration::SetPropertyString("Test.Value", value.toStdString());
            if (kind == "settings")
                return Configuration::WriteToDisk();
            Configuration::SetShouldWriteToDisk(true);
            Configuration::SetPropertyString("Test.Other", value.toStdString());
            // The store writes on its own thread a moment after the burst; its failure is what is heard.
            return round != 2 ? QTest::qWaitFor([&] { return ReadAll(path).contains(value.toUtf8()); })
                              : !QTest::qWaitFor([&] { return heard.Count() > 0; });
        }
        if (kind == "sign-in") {
            path = DataFile("credentials.json");
            return Backend::CredentialStore::Store({value.toStdString(), "refresh", "id", 1});
        }
        if (kind == "stream settings") {
            path = FullFileSystem::Folder() + QStringLiteral("/clip.cvc-file");
            Configuration::FileSettingsEntity entity;
            entity.path = value;
            return Configuration::WriteToDisk(entity, path.toStdString());
        }
        if (kind == "telemetry") {
            path = QString::fromStdString(TelemetryService::Instance()->GetEventsFilePath());
            const qint64 before = QFileInfo(path).size();
            TelemetryService::Instance()->Track(NamedEvent(value));
            return QFileInfo(path).size() > before;
        }
        path = QString::fromStdString(Demo::Mailbox::Path());
        try {
            Demo::Mailbox::Send("someone@corvanta.example", "Your code", value.toStdString());
            return true;
        } catch (const Backend::Exception &) {
            return false;
        }
    };

    QVERIFY(write(1));
    QCOMPARE(heard.Count(), 0);
    const QByteArray before = ReadAll(path);
    QVERIFY(before.contains("round 1"));
    const QDir folder = QFileInfo(path).absoluteDir();
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);

    LogCapture log;
    FullFileSystem::Fill(room);
    const bool written = write(2);
    FullFileSystem::Free();
    QVERIFY2(!written, "the write did not fail");
    QCOMPARE(ReadAll(path), before);
    // Nothing half-written stays beside the file either.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), files);
    QVERIFY(log.Contains(Logger::Warning, "could not be saved to " + path.toStdString()));
    QCOMPARE(heard.Count(), told ? 1 : 0);
    if (told) {
        QCOMPARE(QString::fromStdString(heard.First().path), path);
        QVERIFY(!heard.First().reason.empty());
    }

    // With room again, the same write goes through.
    Configuration::SetShouldWriteToDisk(false);
    QVERIFY(write(3));
    QVERIFY(ReadAll(path).contains("round 3"));
}

// Told once, to a listener that came before or after it; a listener taken away hears nothing more.
void TestSavedFiles::theFirstFailureIsToldOnce()
{
    SavedFiles::SetFailureListener({});
    FullFileSystem::Fill();
    QVERIFY(!Configuration::WriteToDisk());
    QVERIFY(!Backend::CredentialStore::Store({"a", "b", "c", 1}));
    FullFileSystem::Free();
    QCOMPARE(heard.Count(), 0);

    SavedFiles::SetFailureListener([this](const SavedFiles::Failure &failure) {
        std::lock_guard lock(heard.mutex);
        heard.failures.push_back(failure);
    });
    QCOMPARE(heard.Count(), 1);
    QCOMPARE(heard.First().path, Configuration::GetConfigFilePath());
    FullFileSystem::Fill();
    QVERIFY(!Configuration::WriteToDisk());
    FullFileSystem::Free();
    QCOMPARE(heard.Count(), 1);
}

// An installer that cannot be kept whole fails, says why, and leaves the installer that was there.
void TestSavedFiles::aDownloadOnAFullDiskIsNotKept()
{
    LoopbackHttpServer server;
    const QByteArray installer(64 * 1024, 'i');
    server.SetResponse("/CorvantaInstaller", {200, installer, {}});
    server.SetResponse("/feed.json",
                       {200,
                        QStringLiteral(R"({"version":"9.9.9","installer":{"url":"%1","sha256":"%2","size":%3}})")
                            .arg(server.Url("/CorvantaInstaller").toString(),
                                 QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex()))
                            .arg(installer.size())
                            .toUtf8(),
                        {}});
    Configuration::SetPropertyString(Settings::UpdateFeedURL, server.Url("/feed.json").toString().toStdString());
    auto updates = UpdateController::Instance();
    auto check = updates->CheckForUpdate();
    QTRY_VERIFY(check.isFinished());
    QVERIFY(check.result());

    const QString kept = DataFile("updates/CorvantaInstaller");
    QVERIFY(QDir().mkpath(QFileInfo(kept).absolutePath()));
    {
        QFile earlier(kept);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier installer");
    }
    QSignalSpy failed(updates.get(), &UpdateController::DownloadFailed);
    FullFileSystem::Fill(8192);
    updates->DownloadInstaller(UpdateController::Unpackaged);
    QVERIFY(failed.wait(20000));
    FullFileSystem::Free();
    QVERIFY2(updates->GetLastDownloadFailure().startsWith("The installer could not be saved: "),
             qPrintable(updates->GetLastDownloadFailure()));
    QCOMPARE(ReadAll(kept), QByteArray("an earlier installer"));
    QCOMPARE(QDir(QFileInfo(kept).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"CorvantaInstaller"});
    QVERIFY(!updates->RunInstaller());
}

int main(int argc, char **argv)
{
    // Before the application object, which may start threads.
    FullFileSystem::Prepare(QDir::homePath() + QStringLiteral("/filling"));
    QCoreApplication app(argc, argv);
    TestSavedFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savedfiles.moc"
