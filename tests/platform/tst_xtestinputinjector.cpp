// Remote input from the member who holds control moves the pointer, clicks, scrolls and types on the
// shared screen or window of an X server of the test's own, read back as the window's own events;
// input from anybody else does nothing.
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/XScreenCapture.h>
#include <Platform/XTestInputInjector.h>

#include <PrivateXServer.h>
#include <XcbTestDisplay.h>

#include <QTest>

#include <X11/keysym.h>
#include <nlohmann/json.hpp>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QPoint>)

namespace {

constexpr uint32_t WindowEvents =
    XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE;

std::string Input(const std::string &name, const nlohmann::json &payload)
{
    return nlohmann::json{{"type", "app-ctrl"}, {"e", name}, {"p", payload}}.dump();
}

std::string Key(bool down, int key, int modifiers = 0)
{
    return Input(down ? "key-down" : "key-up", {{"k", key}, {"m", modifiers}});
}

std::string Pointer(const std::string &name, double x, double y, int button = 0)
{
    nlohmann::json payload = {{"x", x}, {"y", y}, {"f", 0}, {"s", 0}, {"m", 0}};
    if (button)
        payload["b"] = button;
    return Input(name, payload);
}

// The events of one kind that reached the test's windows, as (window, detail, state).
struct Received {
    xcb_window_t window;
    uint8_t detail;
    uint16_t state;
};

std::vector<Received> Take(XcbTestDisplay &display, uint8_t type)
{
    display.Sync();
    std::vector<Received> received;
    while (xcb_generic_event_t *event = xcb_poll_for_event(display.Get())) {
        if ((event->response_type & 0x7f) == type) {
            // Key and button events share one layout.
            const auto *input = reinterpret_cast<xcb_key_press_event_t *>(event);
            received.push_back({input->event, input->detail, input->state});
        }
        std::free(event);
    }
    return received;
}

// What the key presses typed, read through the server's own keyboard mapping.
QString Typed(XcbTestDisplay &display, const std::vector<Received> &presses)
{
    xcb_connection_t *c = display.Get();
    const xcb_setup_t *setup = xcb_get_setup(c);
    auto *mapping = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1)), nullptr);
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping);
    QString text;
    for (const Received &press : presses) {
        const bool shifted = press.state & XCB_MOD_MASK_SHIFT;
        const xcb_keysym_t plain = symbols[(press.detail - setup->min_keycode) * mapping->keysyms_per_keycode];
        const xcb_keysym_t symbol = symbols[(press.detail - setup->min_keycode) * mapping->keysyms_per_keycode + (shifted ? 1 : 0)];
        if (plain == XK_Shift_L || plain == XK_Shift_R)
            continue;
        text += symbol >= 0x20 && symbol < 0x100 ? QChar(char16_t(symbol)) : QChar('?');
    }
    std::free(mapping);
    return text;
}

QPoint PointerPosition(XcbTestDisplay &display)
{
    auto *pointer = xcb_query_pointer_reply(display.Get(), xcb_query_pointer(display.Get(), display.Root()), nullptr);
    const QPoint at(pointer->root_x, pointer->root_y);
    std::free(pointer);
    return at;
}

} // namespace

class tst_XTestInputInjector : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void pointInArea_data();
    void pointInArea();
    void keySymbols_data();
    void keySymbols();
    void movesThePointerOnlyForTheController();
    void typesIntoTheSharedWindow();
    void pressRaisesTheSharedWindow();
    void wheelNotchesAndTouchPadTurns();
    void hiddenWindowTakesNoInput();
    void nothingBeginsBesideThePicture();

private:
    std::optional<PrivateXServer> server;
    std::shared_ptr<Corvanta::RemoteInputHandler> handler = Corvanta::RemoteInputHandler::Instance();
    std::optional<XcbTestDisplay> display;
    std::unique_ptr<Corvanta::XScreenCapture> share;
};

void tst_XTestInputInjector::initTestCase()
{
    server.emplace();
    QVERIFY2(server->IsRunning(), server->Error().constData());
    handler->SetInjector(std::make_shared<Platform::XTestInputInjector>());
}

void tst_XTestInputInjector::init()
{
    display.emplace();
    QVERIFY(display->IsOpen());
    handler->GrantControlPermission("u-ctl");
}

void tst_XTestInputInjector::cleanup()
{
    handler->RevokeControlPermission("u-ctl");
    share.reset();
    display.reset();
}

void tst_XTestInputInjector::cleanupTestCase()
{
    handler->SetInjector(nullptr);
    server.reset();
}

void tst_XTestInputInjector::pointInArea_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<std::optional<QPoint>>("expected");
    const QRect window(100, 80, 200, 100);
    QTest::newRow("centre") << QPointF(0.5, 0.5) << window << std::optional(QPoint(200, 130));
    QTest::newRow("corner") << QPointF(0, 0) << window << std::optional(QPoint(100, 80));
    // A drag past the picture stays on the shared window's edge.
    QTest::newRow("past the right edge") << QPointF(1.5, 1.0) << window << std::optional(QPoint(299, 179));
    QTest::newRow("past the top") << QPointF(0.25, -2) << window << std::optional(QPoint(150, 80));
    // Off the desktop nothing of the window can be pointed at, so the pointer stops at its edge.
    QTest::newRow("window partly off the desktop") << QPointF(0, 0.5) << QRect(-100, 0, 200, 100)
                                                   << std::optional(QPoint(0, 50));
    QTest::newRow("window off the desktop") << QPointF(0.5, 0.5) << QRect(700, 0, 100, 100) << std::optional<QPoint>();
}

void tst_XTestInputInjector::pointInArea()
{
    QFETCH(QPointF, at);
    QFETCH(QRect, area);
    QFETCH(std::optional<QPoint>, expected);
    const Corvanta::CaptureArea shared{area.x(), area.y(), area.width(), area.height(), 7, true};
    QCOMPARE(Platform::PointInArea(at.x(), at.y(), shared, QRect(0, 0, 640, 480)), expected);
}

void tst_XTestInputInjector::keySymbols_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<uint32_t>("symbol");
    QTest::newRow("letter as its small letter") << int(Qt::Key_A) << uint32_t(XK_a);
    QTest::newRow("Latin-1 letter") << int(Qt::Key_Agrave) << uint32_t(XK_agrave);
    QTest::newRow("shifted symbol") << int(Qt::Key_Exclam) << uint32_t(XK_exclam);
    QTest::newRow("return") << int(Qt::Key_Return) << uint32_t(XK_Return);
    QTest::newRow("F12") << int(Qt::Key_F12) << uint32_t(XK_F12);
    QTest::newRow("Windows key") << int(Qt::Key_Meta) << uint32_t(XK_Super_L);
    QTest::newRow("Cyrillic Zhe") << 0x416 << uint32_t(0x01000436);
    QTest::newRow("unknown") << int(Qt::Key_unknown) << uint32_t(0);
}

void tst_XTestInputInjector::keySymbols()
{
    QFETCH(int, key);
    QFETCH(uint32_t, symbol);
    QCOMPARE(Platform::KeySymbolForQtKey(key), symbol);
}

void tst_XTestInputInjector::movesThePointerOnlyForTheController()
{
    share = std::make_unique<Corvanta::XScreenCapture>(0);
    handler->AddInputSurface(share->GetSurface());
    handler->HandleMessage(Pointer("mouse-move", 0.5, 0.25), "u-ctl");
    QCOMPARE(PointerPosition(*display), QPoint(320, 120));
    // Each event is carried out before the handler returns: had this one been, the pointer would be there.
    handler->HandleMessage(Pointer("mouse-move", 0.9, 0.9), "u-grace");
    QCOMPARE(PointerPosition(*display), QPoint(320, 120));
}

void tst_XTestInputInjector::typesIntoTheSharedWindow()
{
    const xcb_window_t elsewhere = display->MakeWindow({400, 300, 100, 100}, 0x808080, XCB_WINDOW_NONE, WindowEvents);
    xcb_set_input_focus(display->Get(), XCB_INPUT_FOCUS_PARENT, elsewhere, XCB_CURRENT_TIME);
    const xcb_window_t shared = display->MakeWindow({100, 80, 200, 100}, 0xff0000, XCB_WINDOW_NONE, WindowEvents);
    share = Corvanta::XScreenCapture::ForWindow(shared);
    handler->AddInputSurface(share->GetSurface());

    handler->HandleMessage(Key(true, Qt::Key_X), "u-grace");
    for (const auto &text : {Key(true, Qt::Key_Shift), Key(true, Qt::Key_H, Qt::ShiftModifier),
                             Key(false, Qt::Key_H, Qt::ShiftModifier), Key(false, Qt::Key_Shift), Key(true, Qt::Key_I),
                             Key(false, Qt::Key_I), Key(true, Qt::Key_Shift), Key(true, Qt::Key_Exclam, Qt::ShiftModifier),
                             Key(false, Qt::Key_Exclam, Qt::ShiftModifier), Key(false, Qt::Key_Shift),
                             // A symbol this keyboard types shifted, sent by a layout that types it plain.
                             Key(true, Qt::Key_Question), Key(false, Qt::Key_Question)})
        handler->HandleMessage(text, "u-ctl");

    const auto presses = Take(*display, XCB_KEY_PRESS);
    QCOMPARE(Typed(*display, presses), QString("Hi!?"));
    for (const Received &press : presses)
        QCOMPARE(press.window, shared);
    // Nothing stays held down once the controller is done.
    auto *keys = xcb_query_keymap_reply(display->Get(), xcb_query_keymap(display->Get()), nullptr);
    QVERIFY(std::all_of(std::begin(keys->keys), std::end(keys->keys), [](uint8_t bits) { return bits == 0; }));
    std::free(keys);
}

void tst_XTestInputInjector::pressRaisesTheSharedWindow()
{
    const xcb_window_t shared = display->MakeWindow({100, 80, 200, 100}, 0xff0000, XCB_WINDOW_NONE, WindowEvents);
    const xcb_window_t over = display->MakeWindow({150, 100, 100, 100}, 0x00ff00, XCB_WINDOW_NONE, WindowEvents);
    share = Corvanta::XScreenCapture::ForWindow(shared);
    handler->AddInputSurface(share->GetSurface());
    // The share shows that point blank; the click must not land on the window that covers it.
    handler->HandleMessage(Pointer("mouse-down", 0.5, 0.5, 1), "u-ctl");
    handler->HandleMessage(Pointer("mouse-up", 0.5, 0.5, 1), "u-ctl");
    const auto presses = Take(*display, XCB_BUTTON_PRESS);
    QCOMPARE(presses.size(), size_t(1));
    QCOMPARE(presses[0].window, shared);
    QCOMPARE(presses[0].detail, uint8_t(1));
    auto *tree = xcb_query_tree_reply(display->Get(), xcb_query_tree(display->Get(), display->Root()), nullptr);
    const xcb_window_t *children = xcb_query_tree_children(tree);
    const std::vector<xcb_window_t> stacked(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    QVERIFY(std::find(stacked.begin(), stacked.end(), shared) > std::find(stacked.begin(), stacked.end(), over));
}

void tst_XTestInputInjector::wheelNotchesAndTouchPadTurns()
{
    const uint32_t events = XCB_EVENT_MASK_BUTTON_PRESS;
    const xcb_window_t shared = display->MakeWindow({0, 0, 300, 300}, 0xff0000, XCB_WINDOW_NONE, events);
    share = Corvanta::XScreenCapture::ForWindow(shared);
    handler->AddInputSurface(share->GetSurface());
    const auto scroll = [this](int x, int y, const char *unit) {
        handler->HandleMessage(Input("scroll", {{"d", {{"x", x}, {"y", y}, {"u", unit}}}, {"x", 0.5}, {"y", 0.5}}),
                               "u-ctl");
    };
    scroll(0, 30, "deg");  // two notches away from the user: up
    scroll(-15, 0, "deg"); // one to the right
    scroll(0, -20, "px");  // a touch pad's small turns add up to one click down
    scroll(0, -20, "px");
    scroll(0, -20, "px");
    std::vector<uint8_t> buttons;
    for (const Received &press : Take(*display, XCB_BUTTON_PRESS))
        buttons.push_back(press.detail);
    QCOMPARE(buttons, (std::vector<uint8_t>{4, 4, 7, 5}));
}

// While the shared window is hidden its place belongs to whatever lies there now.
void tst_XTestInputInjector::hiddenWindowTakesNoInput()
{
    display->MakeWindow({0, 0, 300, 300}, 0x00ff00, XCB_WINDOW_NONE, WindowEvents);
    const xcb_window_t shared = display->MakeWindow({0, 0, 300, 300}, 0xff0000, XCB_WINDOW_NONE, WindowEvents);
    share = Corvanta::XScreenCapture::ForWindow(shared);
    handler->AddInputSurface(share->GetSurface());
    display->Map(shared, false);
    share->Grab();
    handler->HandleMessage(Pointer("mouse-down", 0.5, 0.5, 1), "u-ctl");
    handler->HandleMessage(Pointer("mouse-up", 0.5, 0.5, 1), "u-ctl");
    handler->HandleMessage(Key(true, Qt::Key_A), "u-ctl");
    QVERIFY(Take(*display, XCB_BUTTON_PRESS).empty());
    QVERIFY(Take(*display, XCB_KEY_PRESS).empty());
}

// A press or a wheel turn beyond the shared picture would land on the window beside it; a drag that
// began on the picture may go past it, and stays on the share's edge.
void tst_XTestInputInjector::nothingBeginsBesideThePicture()
{
    // What a press beside the picture would reach.
    display->MakeWindow({300, 80, 200, 100}, 0x00ff00, XCB_WINDOW_NONE, WindowEvents);
    const xcb_window_t shared = display->MakeWindow({100, 80, 200, 100}, 0xff0000, XCB_WINDOW_NONE, WindowEvents);
    share = Corvanta::XScreenCapture::ForWindow(shared);
    handler->AddInputSurface(share->GetSurface());
    handler->HandleMessage(Pointer("mouse-down", 1.5, 0.5, 1), "u-ctl");
    handler->HandleMessage(Input("scroll", {{"d", {{"x", 0}, {"y", 30}, {"u", "deg"}}}, {"x", 0.5}, {"y", -0.5}}),
                           "u-ctl");
    QVERIFY(Take(*display, XCB_BUTTON_PRESS).empty());

    handler->HandleMessage(Pointer("mouse-down", 0.9, 0.5, 1), "u-ctl");
    handler->HandleMessage(Pointer("mouse-move", 1.5, 0.5), "u-ctl");
    QCOMPARE(PointerPosition(*display), QPoint(299, 130));
    handler->HandleMessage(Pointer("mouse-up", 1.5, 0.5, 1), "u-ctl");
    const auto presses = Take(*display, XCB_BUTTON_PRESS);
    QCOMPARE(presses.size(), size_t(1));
    QCOMPARE(presses[0].window, shared);
}

QTEST_GUILESS_MAIN(tst_XTestInputInjector)
#include "tst_xtestinputinjector.moc"
