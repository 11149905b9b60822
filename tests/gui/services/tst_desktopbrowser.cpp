// The desktop's browser as the client starts it: stand-in openers (small shell scripts) say how a real
// opener ends, and the answer reaches the caller only while the caller lives.
#include "services/DesktopBrowser.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>

#include <sys/stat.h>

class TestDesktopBrowser : public QObject {
    Q_OBJECT
private slots:
    void openerEndTellsWhetherABrowserTookTheAddress_data();
    void openerEndTellsWhetherABrowserTookTheAddress();
    void answerOnlyWhileTheCallerLives();

private:
    // An executable script that runs `body` with the address as $1.
    QString Opener(const QString &name, const QByteArray &body);

    QTemporaryDir folder;
};

QString TestDesktopBrowser::Opener(const QString &name, const QByteArray &body)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + "\n") < 0)
        return {};
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return file.fileName();
}

void TestDesktopBrowser::openerEndTellsWhetherABrowserTookTheAddress_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("opened");
    // xdg-open outside a desktop session runs the browser and ends with its failure (4) when the
    // browser refuses to start, as Chromium does for root.
    QTest::newRow("browser took it") << QByteArray("printf %s \"$1\" > \"$0.got\"; exit 0") << true;
    QTest::newRow("browser refused to start") << QByteArray("printf %s \"$1\" > \"$0.got\"; exit 4") << false;
    QTest::newRow("opener killed") << QByteArray("printf %s \"$1\" > \"$0.got\"; kill -9 $$") << false;
    QTest::newRow("opener missing") << QByteArray() << false;
}

void TestDesktopBrowser::openerEndTellsWhetherABrowserTookTheAddress()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, opened);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    const QString opener = script.isEmpty() ? folder.filePath(name) : Opener(name, script);
    QVERIFY(!opener.isEmpty());
    DesktopBrowser browser(opener);
    QObject caller;
    const QUrl page(QStringLiteral("https://id.example.com/authorize?state=a b&next=%2F"));
    std::optional<bool> answer;
    int answers = 0;

    browser.Open(page, &caller, [&](bool took) {
        answer = took;
        ++answers;
    });

    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, opened);
    if (!script.isEmpty()) {
        // The address reaches the opener whole, as one argument.
        QFile got(opener + ".got");
        QVERIFY(got.open(QIODevice::ReadOnly));
        QCOMPARE(QUrl(QString::fromUtf8(got.readAll()), QUrl::StrictMode), page);
    }
    // The process object goes with its end: nothing else is said.
    QTRY_VERIFY(browser.findChildren<QObject *>().isEmpty());
    QCOMPARE(answers, 1);
}

void TestDesktopBrowser::answerOnlyWhileTheCallerLives()
{
    const QString opener = Opener(QStringLiteral("slow"), "read line < \"$0.go\"; exit 4");
    QVERIFY(mkfifo(QFile::encodeName(opener + ".go").constData(), 0600) == 0);
    DesktopBrowser browser(opener);
    auto *caller = new QObject;
    int answers = 0;
    browser.Open(QUrl(QStringLiteral("https://id.example.com/")), caller, [&](bool) { ++answers; });
    auto *process = browser.findChild<QProcess *>();
    QVERIFY(process);
    QSignalSpy ended(process, &QProcess::finished);

    delete caller;
    QFile go(opener + ".go");
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.write("now\n");
    go.close();

    QVERIFY(ended.wait());
    QCOMPARE(answers, 0);
}

QTEST_MAIN(TestDesktopBrowser)
#include "tst_desktopbrowser.moc"
