// While any request to keep the display awake holds, the X server's screen saver stays off; it comes
// back once the last one is withdrawn, and without an X server the requests are only counted.
#include "Corvanta/DisplayPowerManager.h"

#include <LogCapture.h>
#include <PrivateXServer.h>
#include <XcbTestDisplay.h>

#include <QTest>

#include <xcb/screensaver.h>

namespace {

struct SaverState {
    uint8_t state = 0;
    uint32_t untilSaver = 0;
    uint32_t idle = 0;
};

SaverState Query(XcbTestDisplay &display)
{
    auto *info = xcb_screensaver_query_info_reply(
        display.Get(), xcb_screensaver_query_info(display.Get(), display.Root()), nullptr);
    const SaverState state{info->state, info->ms_until_server, info->ms_since_user_input};
    std::free(info);
    return state;
}

} // namespace

class tst_DisplayPowerManager : public QObject {
    Q_OBJECT

private slots:
    void withoutAnXServerOnlyCounts();
    void nestedRequestsHoldTheScreenSaverOff();

private:
    std::shared_ptr<Corvanta::DisplayPowerManager> power = Corvanta::DisplayPowerManager::Instance();
};

void tst_DisplayPowerManager::withoutAnXServerOnlyCounts()
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    LogCapture log;
    power->SetKeepDisplayAwake(true);
    QCOMPARE(power->GetKeepAwakeRequests(), 1);
    power->SetKeepDisplayAwake(false);
    power->SetKeepDisplayAwake(false);
    QCOMPARE(power->GetKeepAwakeRequests(), 0);
    QVERIFY(log.Mentions("No X display"));
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
}

void tst_DisplayPowerManager::nestedRequestsHoldTheScreenSaverOff()
{
    PrivateXServer server;
    QVERIFY2(server.IsRunning(), server.Error().constData());
    XcbTestDisplay display;
    // The shortest time-out the server takes: idle for a second, its screen saver would come on.
    xcb_set_screen_saver(display.Get(), 1, 0, XCB_BLANKING_PREFERRED, XCB_EXPOSURES_ALLOWED);
    display.Sync();

    power->SetKeepDisplayAwake(true); // the live room
    power->SetKeepDisplayAwake(true); // a second view that asked as well …
    power->SetKeepDisplayAwake(false); // … and is gone again
    QCOMPARE(power->GetKeepAwakeRequests(), 1);
    // The server's idle clock has no seam to drive: this waits on it, once, past the time-out.
    QTRY_VERIFY_WITH_TIMEOUT(Query(display).idle > 1200, 5000);
    const SaverState held = Query(display);
    QCOMPARE(held.state, uint8_t(XCB_SCREENSAVER_STATE_OFF));
    QCOMPARE(held.untilSaver, 0u);

    power->SetKeepDisplayAwake(false);
    QCOMPARE(power->GetKeepAwakeRequests(), 0);
    // Released, the server starts its time-out again from now.
    QTRY_VERIFY(Query(display).untilSaver > 0);
    QCOMPARE(Query(display).state, uint8_t(XCB_SCREENSAVER_STATE_OFF));
}

QTEST_GUILESS_MAIN(tst_DisplayPowerManager)
#include "tst_displaypowermanager.moc"
