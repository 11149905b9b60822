/*
 * Drives the toast notifier of a real main window through ShowToast and inspects the item it
 * creates by object name, state and colour. Most cases share one window, made once on the
 * dashboard, and init clears its current toast between them; cases that switch a window to record
 * mode or need it before its scene is ready make their own. Toasts delete themselves after
 * closing, so they are held in QPointers, which turn null at that moment and let a case wait for
 * the deletion. The last case does the same for the separate notice shown while an app share
 * loads.
 */
#include "ShownMainWindow.h"

#include "components/ToastNotifications/RemoteAppLoadingToast.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "services/Toast.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

using namespace ShownMainWindow;

namespace {

// A child that is not found yields a readable marker, so the comparison fails with a message
// instead of a crash. The toast itself must not be null.
QString TextOf(QQuickItem *toast, const char *name)
{
    auto *text = toast->findChild<QQuickItem *>(QString::fromLatin1(name));
    return text ? text->property("text").toString() : QStringLiteral("<missing>");
}

bool ShownOnScreen(QQuickItem *toast)
{
    return toast && toast->isVisible() && toast->opacity() > 0.99;
}

void Click(QQuickItem *button)
{
    // By default a failed QVERIFY returns from this helper only: the test is marked failed, but
    // its next lines still run.
    QVERIFY(button);
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
}

} // namespace

class TestToastNotifications : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void requestShowsHeadingColourAndMessage_data();
    void requestShowsHeadingColourAndMessage();
    void documentsNameTheKinds();
    void dismissesItselfAfterTwoSeconds();
    void persistentStaysUntilOk();
    void newToastReplacesTheCurrentOne();
    void survivesGarbageCollection();
    void suppressedInRecordMode();
    void droppedBeforeTheSceneIsReady();
    void remoteAppNotice();

private:
    std::shared_ptr<MainWindow> window;
    // Asks the notifier afresh on each call and is null while no toast is up. The notifier must
    // exist, which holds once the scene is ready.
    QQuickItem *Current() const { return window->GetToastNotifier()->GetCurrent(); }
};

void TestToastNotifications::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    // After a skip above, window stays null and QtTest runs none of the cases.
    window = MakeReadyOnDashboard();
    QVERIFY(window);
}

void TestToastNotifications::cleanupTestCase()
{
    window.reset();
}

void TestToastNotifications::init()
{
    // A persistent toast left by the previous case would otherwise still be current.
    if (window && window->GetToastNotifier())
        window->GetToastNotifier()->DismissCurrent();
    // Gives the toast dismissed above time to fade.
    QTest::qWait(300);
}

void TestToastNotifications::requestShowsHeadingColourAndMessage_data()
{
    // The kind travels as an int so that a row can pass 7, which names no kind.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shownHeading");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("error") << 0 << "" << "Room connection failed" << "Error" << QColor("#DC2626");
    // Warning shares the error colour.
    QTest::newRow("warning") << 1 << "" << "Drawing not sent" << "Warning" << QColor("#DC2626");
    QTest::newRow("success") << 2 << "" << "Link copied" << "Success" << QColor("#059669");
    QTest::newRow("info") << 3 << "" << "Recording started" << "Info" << QColor("#2563EB");
    QTest::newRow("unknown kind reads as info") << 7 << "" << "Something" << "Info" << QColor("#2563EB");
    // A given heading replaces "Success", while the colour still follows kind 2.
    QTest::newRow("own heading") << 2 << "Saved" << "Your settings" << "Saved" << QColor("#059669");
    // Only the heading has a fallback; a blank message is not filled in.
    QTest::newRow("empty message stays empty") << 0 << "" << "" << "Error" << QColor("#DC2626");
    QTest::newRow("markup is shown as text") << 0 << "" << "<b>Ann</b> left" << "Error" << QColor("#DC2626");
}

void TestToastNotifications::requestShowsHeadingColourAndMessage()
{
    QFETCH(int, type);
    QFETCH(QString, heading);
    QFETCH(QString, message);
    QFETCH(QString, shownHeading);
    QFETCH(QColor, colour);

    // The last argument is false because nothing is suppressed here; true would show the toast in
    // record mode as well.
    window->ShowToast({Toast::Type(type), heading.toStdString(), message.toStdString(), false}, false);
    QQuickItem *toast = Current();
    QVERIFY(toast);
    QCOMPARE(TextOf(toast, "toastHeading"), shownHeading);
    QCOMPARE(TextOf(toast, "toastMessage"), message);
    QCOMPARE(toast->property("color").value<QColor>(), colour);
    auto *messageText = toast->findChild<QQuickItem *>(QStringLiteral("toastMessage"));
    QCOMPARE(messageText->property("textFormat").toInt(), int(Qt::PlainText));
    // Texts and colour are there at once, but the toast fades in, so its look and place are
    // checked after waiting.
    QTRY_VERIFY(ShownOnScreen(toast));
    // At the bottom centre of the window.
    const QRectF onScene = toast->mapRectToScene(toast->boundingRect());
    // Both sides are rounded because a centre can fall on half a pixel: a width of 1001 gives
    // 500.5.
    QCOMPARE(qRound(onScene.center().x()), qRound(window->width() / 2.0));
    QCOMPARE(qRound(onScene.bottom()), window->height() - 15);
    // The picture has one fixed name, so just one row takes it.
    if (type == 0 && message == "Room connection failed")
        SaveScreenshot(QStringLiteral("mainwindow-toast"), window.get());
}

// Compiles a small document in the window's own engine to show that scripts can name a kind and
// get the same number as native code, here 1 for Warning.
void TestToastNotifications::documentsNameTheKinds()
{
    // The locked pointer is declared first and so released last: the engine has to outlive the
    // component and the object made from it.
    const auto engine = window->GetQmlEngine().lock();
    QQmlComponent component(engine.get());
    component.setData("import QtQml\nimport gui\nQtObject { property int kind: Toast.Type.Warning }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("kind").toInt(), 1);
    QVERIFY(QMetaType::fromName("Toast::Type").isValid());
}

void TestToastNotifications::dismissesItselfAfterTwoSeconds()
{
    QElapsedTimer clock;
    clock.start();
    window->ShowToast({Toast::Type::Info, {}, "Going soon", false}, false);
    QPointer<QQuickItem> toast = Current();
    QVERIFY(toast);
    // If the toast were deleted without passing through Closing, the guarded condition would stay
    // false and time out.
    QTRY_VERIFY_WITH_TIMEOUT(toast && toast->state() == QStringLiteral("Closing"), 3000);
    // Allows 100 ms of timer slack below the two seconds; the fade must then end before 2900 ms,
    // counted from before the toast was made.
    QVERIFY(clock.elapsed() >= 1900);
    QTRY_VERIFY_WITH_TIMEOUT(!toast, 1000);
    QVERIFY(clock.elapsed() < 2900);
    QVERIFY(!Current());
}

void TestToastNotifications::persistentStaysUntilOk()
{
    window->ShowToast({Toast::Type::Warning, {}, "Stays", true}, false);
    QPointer<QQuickItem> toast = Current();
    // Longer than the two seconds after which a passing toast starts to close.
    QTest::qWait(2600);
    QVERIFY(toast);
    QVERIFY(ShownOnScreen(toast));

    // "OK" removes it at once, without a fade.
    Click(toast->findChild<QQuickItem *>(QStringLiteral("toastButton")));
    // Deferred deletions normally wait for the event loop; this carries them out now, so the 100
    // ms below leave no room for a fade.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(!toast, 100);
}

void TestToastNotifications::newToastReplacesTheCurrentOne()
{
    window->ShowToast({Toast::Type::Success, {}, "First", true}, false);
    QPointer<QQuickItem> first = Current();
    QTRY_VERIFY(ShownOnScreen(first));
    window->ShowToast({Toast::Type::Success, {}, "Second", true}, false);
    QPointer<QQuickItem> second = Current();
    QVERIFY(second != first);
    QVERIFY(first);
    // The old toast is still alive and fading while the new one is already current.
    QCOMPARE(first->state(), QStringLiteral("Closing"));
    QTRY_VERIFY_WITH_TIMEOUT(!first, 1000);
    QVERIFY(second);
    // The deletion of the first must not clear or change the notifier's current toast.
    QCOMPARE(Current(), second.data());
}

// No script refers to a toast made from native code: the script engine must still leave it alone.
void TestToastNotifications::survivesGarbageCollection()
{
    window->ShowToast({Toast::Type::Error, {}, "Credentials expired", true}, false);
    QPointer<QQuickItem> toast = Current();
    QVERIFY(toast);
    window->GetQmlEngine().lock()->collectGarbage();
    // The collector deletes objects it owns through deferred deletion, so a wrongly collected
    // toast would vanish only here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(toast);
    QCOMPARE(toast->property("message").toString(), QStringLiteral("Credentials expired"));
    QCOMPARE(toast->property("heading").toString(), QStringLiteral("Error"));
}

void TestToastNotifications::suppressedInRecordMode()
{
    auto recording = MakeReady();
    QVERIFY(recording);
    // Persistent, so that it cannot close by itself while the case runs.
    recording->ShowToast({Toast::Type::Info, {}, "Before", true}, false);
    QPointer<QQuickItem> before = recording->GetToastNotifier()->GetCurrent();
    recording->LoadLiveRoomViewNoninteractive(std::nullopt);

    // A suppressed toast is dropped entirely: it neither appears nor replaces the one already up.
    recording->ShowToast({Toast::Type::Error, {}, "Hidden", false}, false);
    QCOMPARE(recording->GetToastNotifier()->GetCurrent(), before.data());
    QVERIFY(before && before->state() != QStringLiteral("Closing"));

    recording->ShowToast({Toast::Type::Error, {}, "Insists", false}, true);
    QVERIFY(recording->GetToastNotifier()->GetCurrent() != before.data());
    QCOMPARE(TextOf(recording->GetToastNotifier()->GetCurrent(), "toastMessage"), QStringLiteral("Insists"));
    recording->close();
}

void TestToastNotifications::droppedBeforeTheSceneIsReady()
{
    auto early = Make();
    // The notifier does not exist until the scene is ready, so ShowToast has to cope with its
    // absence.
    QVERIFY(!early->GetToastNotifier());
    early->ShowToast({Toast::Type::Error, {}, "Lost", false}, false);
    early->show();
    QVERIFY(WaitForScene(*early));
    // The early toast was not queued for later either.
    QVERIFY(!early->GetToastNotifier()->GetCurrent());
    early->close();
}

void TestToastNotifications::remoteAppNotice()
{
    RemoteAppLoadingToast *notice = RemoteAppLoadingToast::Instance();
    QCOMPARE(RemoteAppLoadingToast::Instance(), notice);
    // Without a window the call does nothing.
    notice->Show({});
    QVERIFY(!notice->GetCurrent());

    notice->window = window;
    // Shown even while toasts are suppressed, and only one at a time.
    window->GetToastNotifier()->SetSuppressed(true);
    notice->Show({});
    QPointer<QQuickItem> first = notice->GetCurrent();
    notice->Show({});
    QPointer<QQuickItem> shown = notice->GetCurrent();
    QVERIFY(shown);
    QCOMPARE(shown->property("heading").toString(), QStringLiteral("App Share is loading"));
    QCOMPARE(TextOf(shown, "noticeMessage"), QStringLiteral("Your live stream will appear soon"));
    // The second Show replaced the first notice, which fades out on its own.
    QTRY_VERIFY_WITH_TIMEOUT(!first, 1000);
    // The notifier belongs to the shared window, so the suppression is undone here.
    window->GetToastNotifier()->SetSuppressed(false);

    // It never goes by itself.
    QTest::qWait(2500);
    QVERIFY(ShownOnScreen(shown));
    notice->Dismiss();
    QCOMPARE(shown->state(), QStringLiteral("Closing"));
    QTRY_VERIFY_WITH_TIMEOUT(!shown, 1000);

    notice->Show("Starting Lodestar");
    QCOMPARE(TextOf(notice->GetCurrent(), "noticeMessage"), QStringLiteral("Starting Lodestar"));
    notice->Dismiss();
    // The instance is shared and outlives this case, so it is detached from the window.
    notice->window.reset();
}

QTEST_MAIN(TestToastNotifications)
#include "tst_toastnotifications.moc"
