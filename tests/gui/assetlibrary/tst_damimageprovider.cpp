/*
 * Tests the image provider that fetches thumbnails asynchronously and keeps them as files in a
 * cache folder. The fetch is replaced by one the test answers by hand, so it can succeed, fail, be
 * cancelled or come too late at a chosen moment. A request that finds its file in the cache makes
 * no fetch; otherwise the response finishes when the fetch ends or its timer fires.
 */
#include "assetlibrary/DAMImageProvider.h"

#include <Corvanta/Exceptions.h>

#include <FireTimer.h>

#include <QBuffer>
#include <QFile>
#include <QQuickImageResponse>
#include <QQuickTextureFactory>
#include <QStandardPaths>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <memory>

using Corvanta::DAMImageProvider;

namespace {

// Real PNG bytes, since the delivered picture is decoded from them. The 8 by 4 size tells it from
// one scaled to the requested size.
QByteArray RedPng()
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A fetch whose answer the test gives after the request has been made; it counts its calls.
struct Fetch {
    // The returned function holds a pointer to this object, which must outlive the provider's
    // calls. Each call replaces the pending promise, so Answer, Fail and Cancel act on the latest
    // request and need one to have been made.
    Corvanta::DAMImageFetch Function()
    {
        return [this](std::string id) {
            ++calls;
            lastId = id;
            pending = std::make_shared<QPromise<QByteArray>>();
            pending->start();
            return pending->future();
        };
    }
    void Answer(const QByteArray &bytes)
    {
        pending->addResult(bytes);
        pending->finish();
    }
    void Fail()
    {
        pending->setException(Corvanta::Backend::Exception("gone", "404"));
        pending->finish();
    }
    void Cancel()
    {
        pending->future().cancel();
        pending->finish();
    }
    std::atomic<int> calls = 0;
    std::string lastId;
    std::shared_ptr<QPromise<QByteArray>> pending;
};

// How often a response has finished. It finishes on whichever thread ended the request, which a
// QSignalSpy would record into its list unguarded while the test reads it.
class FinishedCount {
public:
    // The direct connection counts in the thread that emits, without waiting for an event loop.
    // Finishes before construction are missed, so create this before the fetch is answered.
    explicit FinishedCount(QQuickImageResponse *response)
    {
        QObject::connect(response, &QQuickImageResponse::finished, response, [this] { ++count; },
                         Qt::DirectConnection);
    }
    int Get() const { return count.load(); }

private:
    std::atomic<int> count = 0;
};

// The picture a response delivered, once it has finished.
QImage Delivered(QQuickImageResponse *response)
{
    // The caller owns the factory the response hands out; a null one means no picture.
    std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
    return factory ? factory->image() : QImage();
}

} // namespace

class tst_DAMImageProvider : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before every data row too. The rows reuse their ids, so a file left by one would spare
    // the next its fetch.
    void init() { DAMImageProvider("boxImageProvider", {}).ClearCache(); }
    void fetchedOnceThenFromTheCache_data();
    void fetchedOnceThenFromTheCache();
    void emptyIdFetchesNothing();
    void failedOrCancelledFetch_data();
    void failedOrCancelledFetch();
    void unansweredFetchTimesOut_data();
    void unansweredFetchTimesOut();
};

void tst_DAMImageProvider::fetchedOnceThenFromTheCache_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::newRow("no size") << QSize();
    QTest::newRow("invalid size") << QSize(-1, -5);
    QTest::newRow("a size") << QSize(300, 200);
}

void tst_DAMImageProvider::fetchedOnceThenFromTheCache()
{
    QFETCH(QSize, requested);
    Fetch fetch;
    DAMImageProvider provider("boxImageProvider", fetch.Function());
    // The last letter is outside ASCII, so the id has to be taken as UTF-8 both for the fetch and
    // for the file name: its Base64 form is ZmlsZS0xw6Q=.
    const QString id = QStringLiteral("file-1ä");
    std::unique_ptr<QQuickImageResponse> first(provider.requestImageResponse(id, requested));
    FinishedCount finished(first.get());
    fetch.Answer(RedPng());
    QTRY_COMPARE(finished.Get(), 1);
    QCOMPARE(fetch.calls.load(), 1);
    QCOMPARE(fetch.lastId, id.toStdString());
    QCOMPARE(Delivered(first.get()).size(), QSize(8, 4));
    QVERIFY(first->errorString().isEmpty());
    // The file lies in the provider's folder under the Base64 form of the id.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/boxImageProvider/" +
                         QString::fromLatin1(id.toUtf8().toBase64());
    QCOMPARE(Corvanta::GetCachedImagePath("boxImageProvider", id), path);
    QVERIFY(QFile::exists(path));

    // The second request is answered before it returns, without a fetch.
    std::unique_ptr<QQuickImageResponse> second(provider.requestImageResponse(id, requested));
    QCOMPARE(fetch.calls.load(), 1);
    QCOMPARE(Delivered(second.get()).pixelColor(0, 0), QColor(Qt::red));
}

void tst_DAMImageProvider::emptyIdFetchesNothing()
{
    Fetch fetch;
    DAMImageProvider provider("boxImageProvider", fetch.Function());
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse({}, {}));
    QCOMPARE(fetch.calls.load(), 0);
    QVERIFY(Delivered(response.get()).isNull());
}

void tst_DAMImageProvider::failedOrCancelledFetch_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("failure") << false;
    QTest::newRow("cancelled") << true;
}

void tst_DAMImageProvider::failedOrCancelledFetch()
{
    QFETCH(bool, cancelled);
    Fetch fetch;
    DAMImageProvider provider("boxImageProvider", fetch.Function());
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse("file-1", {}));
    FinishedCount finished(response.get());
    // Either ending still has to finish the response, or whoever waits for the image would go on
    // waiting.
    cancelled ? fetch.Cancel() : fetch.Fail();
    QTRY_COMPARE(finished.Get(), 1);
    QVERIFY(Delivered(response.get()).isNull());
    QVERIFY(response->errorString().isEmpty());
    QVERIFY(!QFile::exists(Corvanta::GetCachedImagePath("boxImageProvider", "file-1")));

    // Nothing was stored: the next request fetches again.
    std::unique_ptr<QQuickImageResponse> again(provider.requestImageResponse("file-1", {}));
    FinishedCount fetchedAgain(again.get());
    QCOMPARE(fetch.calls.load(), 2);
    fetch.Answer(RedPng());
    QTRY_COMPARE(fetchedAgain.Get(), 1);
    // The first response stays at one finish: the answer to the second request did not reach it.
    QCOMPARE(finished.Get(), 1);
}

void tst_DAMImageProvider::unansweredFetchTimesOut_data()
{
    QTest::addColumn<bool>("responseKept");
    QTest::newRow("answer arrives after the time-out") << true;
    QTest::newRow("answer arrives after the response is gone") << false;
}

// An asset library that never answers ends the request with a time-out that says so; its late
// answer changes nothing.
void tst_DAMImageProvider::unansweredFetchTimesOut()
{
    QFETCH(bool, responseKept);
    Fetch fetch;
    DAMImageProvider provider("boxImageProvider", fetch.Function());
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse("file-1", {}));
    FinishedCount finished(response.get());
    // The timer is looked up by object name among the children of the response, so changing its
    // name or parent breaks this test.
    auto *timeout = response->findChild<QTimer *>(QStringLiteral("thumbnailTimeout"));
    QVERIFY(timeout && timeout->isActive());
    QCOMPARE(finished.Get(), 0);
    FireTimer(*timeout);
    // Compared without waiting, because firing the timer finishes the response before the call
    // returns.
    QCOMPARE(finished.Get(), 1);
    QVERIFY(response->errorString().startsWith("time-out"));
    QVERIFY(response->errorString().contains("15 s"));
    QVERIFY(Delivered(response.get()).isNull());

    // With the response deleted first, the late answer has no receiver left and must not reach the
    // freed object.
    if (!responseKept)
        response.reset();
    fetch.Answer(RedPng());
    // Lets pool tasks and queued events run out, so that a second finish would be counted before
    // the check below.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    if (responseKept)
        QCOMPARE(finished.Get(), 1);
}

QTEST_MAIN(tst_DAMImageProvider)
#include "tst_damimageprovider.moc"
