#include "Platform/XTestInputInjector.h"

#include "XcbReplies.h"

#include <Corvanta/Logger.h>

#include <QChar>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace Platform {
namespace {

constexpr auto RemoteInputCategory = "RemoteInput";
// How far the wheel turns for one click of the X wheel buttons: a mouse wheel's notch, or what a
// touch pad scrolls in about the same distance.
constexpr int DegreesPerClick = 15;
constexpr int PixelsPerClick = 50;
constexpr int MaxWindowDepth = 32;
// X's wheel buttons.
constexpr uint8_t WheelUp = 4, WheelDown = 5, WheelLeft = 6, WheelRight = 7;

using Xcb::Ask;
using Xcb::Own;

bool IsCasedLetter(uint32_t symbol)
{
    const char32_t character = symbol >= 0x01000000 ? symbol & 0x00ffffff : symbol;
    return (symbol < 0x100 || symbol >= 0x01000000) && QChar::toUpper(character) != QChar::toLower(character);
}

} // namespace

std::optional<QPoint> PointInArea(double x, double y, const Corvanta::CaptureArea &area, const QRect &desktop)
{
    const QRect bounds = QRect(area.x, area.y, area.width, area.height).intersected(desktop);
    if (bounds.isEmpty())
        return std::nullopt;
    const auto onto = [](double at, int start, int length, int low, int high) {
        const double scaled = std::floor(start + at * length);
        return int(std::clamp(scaled, double(low), double(high)));
    };
    return QPoint(onto(x, area.x, area.width, bounds.left(), bounds.right()),
                  onto(y, area.y, area.height, bounds.top(), bounds.bottom()));
}

struct XTestInputInjector::Session {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    QRect desktop;
    xcb_atom_t activeWindowAtom = XCB_ATOM_NONE;
    xcb_keycode_t minKeycode = 0;
    uint8_t symbolsPerKeycode = 0;
    std::vector<xcb_keysym_t> symbols;
    std::set<xcb_keycode_t> heldKeys;
    std::set<uint8_t> heldButtons;
    std::set<int> unknownKeys;
    bool scrollInPixels = false;
    int scrollRemainder[2] = {0, 0};

    ~Session()
    {
        ReleaseHeld();
        xcb_disconnect(c);
    }

    void LoadKeyboard()
    {
        const xcb_setup_t *setup = xcb_get_setup(c);
        minKeycode = setup->min_keycode;
        const auto mapping = Ask(c, xcb_get_keyboard_mapping_reply,
                                 xcb_get_keyboard_mapping(c, setup->min_keycode,
                                                          uint8_t(setup->max_keycode - setup->min_keycode + 1)));
        symbols.clear();
        symbolsPerKeycode = mapping ? mapping->keysyms_per_keycode : 0;
        if (mapping) {
            const xcb_keysym_t *first = xcb_get_keyboard_mapping_keysyms(mapping.get());
            symbols.assign(first, first + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
        }
    }

    // Events reach every connection; a changed keyboard mapping is the one that matters here.
    void Pump()
    {
        bool remapped = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            remapped |= (event->response_type & 0x7f) == XCB_MAPPING_NOTIFY;
            std::free(event);
        }
        if (remapped)
            LoadKeyboard();
    }

    void Sync() { Own(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

    void Fake(uint8_t type, uint8_t detail, QPoint at = {})
    {
        xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, root, int16_t(at.x()), int16_t(at.y()), XCB_NONE);
    }

    // The keycode that types the keysym and at which level (0 plain, 1 shifted); plain keys first.
    std::optional<std::pair<xcb_keycode_t, int>> Find(uint32_t symbol) const
    {
        if (symbol == 0 || symbolsPerKeycode == 0)
            return std::nullopt;
        for (int level = 0; level < std::min<int>(2, symbolsPerKeycode); ++level)
            for (size_t index = size_t(level); index < symbols.size(); index += symbolsPerKeycode)
                if (symbols[index] == symbol)
                    return std::pair(xcb_keycode_t(minKeycode + index / symbolsPerKeycode), level);
        return std::nullopt;
    }

    std::vector<xcb_keycode_t> HeldShiftKeys() const
    {
        std::vector<xcb_keycode_t> held;
        for (const uint32_t shift : {uint32_t(XK_Shift_L), uint32_t(XK_Shift_R)})
            if (const auto key = Find(shift); key && heldKeys.count(key->first))
                held.push_back(key->first);
        return held;
    }

    void Key(int qtKey, bool down)
    {
        const uint32_t symbol = KeySymbolForQtKey(qtKey);
        const auto key = Find(symbol);
        if (!key) {
            if (down && unknownKeys.insert(qtKey).second)
                LOG(Corvanta::Logger::Debug, RemoteInputCategory, "No key of this keyboard types Qt key 0x%x", qtKey);
            return;
        }
        const auto [code, level] = *key;
        if (!down) {
            if (heldKeys.erase(code))
                Fake(XCB_KEY_RELEASE, code);
            return;
        }
        // The controller's own Shift arrives as a key of its own. A letter takes its case from it; any
        // other symbol lies at one level of this keyboard, which may differ from the controller's layout,
        // so Shift is set as this keyboard needs it for the one press.
        const auto shifts = HeldShiftKeys();
        const bool shiftNeeded = level == 1;
        if (IsCasedLetter(symbol) || shiftNeeded == !shifts.empty()) {
            Fake(XCB_KEY_PRESS, code);
        } else if (shiftNeeded) {
            const auto shift = Find(XK_Shift_L);
            if (!shift)
                return;
            Fake(XCB_KEY_PRESS, shift->first);
            Fake(XCB_KEY_PRESS, code);
            Fake(XCB_KEY_RELEASE, shift->first);
        } else {
            for (const xcb_keycode_t shift : shifts)
                Fake(XCB_KEY_RELEASE, shift);
            Fake(XCB_KEY_PRESS, code);
            for (const xcb_keycode_t shift : shifts)
                Fake(XCB_KEY_PRESS, shift);
        }
        heldKeys.insert(code);
    }

    void Button(uint8_t button, bool down, QPoint at)
    {
        Fake(XCB_MOTION_NOTIFY, 0, at);
        if (down) {
            Fake(XCB_BUTTON_PRESS, button, at);
            heldButtons.insert(button);
        } else if (heldButtons.erase(button)) {
            Fake(XCB_BUTTON_RELEASE, button, at);
        }
    }

    void Scroll(const Corvanta::RemoteInputEvent &event, QPoint at)
    {
        if (event.scrollInPixels != scrollInPixels) {
            scrollInPixels = event.scrollInPixels;
            scrollRemainder[0] = scrollRemainder[1] = 0;
        }
        const int unit = scrollInPixels ? PixelsPerClick : DegreesPerClick;
        Fake(XCB_MOTION_NOTIFY, 0, at);
        const int amounts[2] = {event.scrollX, event.scrollY};
        const uint8_t buttons[2][2] = {{WheelLeft, WheelRight}, {WheelUp, WheelDown}};
        for (int axis = 0; axis < 2; ++axis) {
            // Small turns add up, so that a touch pad's stream of pixels scrolls too.
            const int64_t total = int64_t(scrollRemainder[axis]) + amounts[axis];
            const int64_t clicks = total / unit;
            scrollRemainder[axis] = int(total - clicks * unit);
            const uint8_t button = buttons[axis][clicks > 0 ? 0 : 1];
            for (int64_t click = 0; click < std::min<int64_t>(std::abs(clicks), 100); ++click) {
                Fake(XCB_BUTTON_PRESS, button, at);
                Fake(XCB_BUTTON_RELEASE, button, at);
            }
        }
    }

    bool HasFocusWithin(xcb_window_t window) const
    {
        const auto focus = Own(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        xcb_window_t at = focus ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
        for (int depth = 0; depth < MaxWindowDepth && at != XCB_WINDOW_NONE && at != root; ++depth) {
            if (at == window)
                return true;
            const auto tree = Ask(c, xcb_query_tree_reply, xcb_query_tree(c, at));
            at = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
        }
        return false;
    }

    void Focus(xcb_window_t window)
    {
        if (!HasFocusWithin(window))
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    }

    // A window manager raises and activates its clients when asked; without one the window is
    // restacked and focused directly.
    void BringForward(xcb_window_t window)
    {
        if (activeWindowAtom != XCB_ATOM_NONE) {
            xcb_client_message_event_t message = {};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = window;
            message.type = activeWindowAtom;
            message.data.data32[0] = 2; // asked for by a tool, not by the application itself
            message.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(c, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char *>(&message));
        }
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        Focus(window);
    }

    void ReleaseHeld()
    {
        if (heldKeys.empty() && heldButtons.empty())
            return;
        for (const xcb_keycode_t key : heldKeys)
            Fake(XCB_KEY_RELEASE, key);
        for (const uint8_t button : heldButtons)
            Fake(XCB_BUTTON_RELEASE, button);
        heldKeys.clear();
        heldButtons.clear();
        Sync();
    }
};

XTestInputInjector::XTestInputInjector() = default;

XTestInputInjector::~XTestInputInjector() = default;

void XTestInputInjector::Inject(const Corvanta::RemoteInputEvent &event, const Corvanta::CaptureArea &area)
{
    std::lock_guard lock(mutex);
    if (session && xcb_connection_has_error(session->c))
        session.reset();
    if (!session) {
        auto opened = std::make_unique<Session>();
        opened->c = xcb_connect(nullptr, nullptr);
        const xcb_query_extension_reply_t *xtest =
            xcb_connection_has_error(opened->c) ? nullptr : xcb_get_extension_data(opened->c, &xcb_test_id);
        if (!xtest || !xtest->present) {
            if (!reportedMissing)
                LOG(Corvanta::Logger::Warning, RemoteInputCategory,
                    "No X server with the XTEST extension: remote input is not carried out");
            reportedMissing = true;
            return;
        }
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(opened->c)).data;
        opened->root = screen->root;
        opened->desktop = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
        opened->activeWindowAtom = Xcb::InternAtom(opened->c, "_NET_ACTIVE_WINDOW");
        opened->LoadKeyboard();
        session = std::move(opened);
    }
    Session &x = *session;
    x.Pump();
    // A hidden window's place on the screen belongs to whatever lies there now.
    if (area.window != 0 && !area.shown)
        return;
    using Kind = Corvanta::RemoteInputEvent::Kind;
    if (event.kind == Kind::KeyDown || event.kind == Kind::KeyUp) {
        if (event.kind == Kind::KeyDown && area.window != 0)
            x.Focus(area.window);
        x.Key(event.key, event.kind == Kind::KeyDown);
        x.Sync();
        return;
    }
    // A press or a turn of the wheel begins over the picture; one beyond it would land on whatever lies
    // beside the shared screen or window. Only a drag, and the release that ends it, may go past the
    // picture, and it stays on the share's edge.
    const bool overPicture = event.x >= 0 && event.x <= 1 && event.y >= 0 && event.y <= 1;
    if (!overPicture && (event.kind == Kind::MouseDown || event.kind == Kind::Scroll))
        return;
    const auto at = PointInArea(event.x, event.y, area, x.desktop);
    if (!at)
        return;
    if (event.kind == Kind::MouseDown && area.window != 0)
        x.BringForward(area.window);
    switch (event.kind) {
    case Kind::MouseMove: x.Fake(XCB_MOTION_NOTIFY, 0, *at); break;
    case Kind::MouseDown: x.Button(uint8_t(event.button), true, *at); break;
    case Kind::MouseUp: x.Button(uint8_t(event.button), false, *at); break;
    case Kind::Scroll: x.Scroll(event, *at); break;
    default: break;
    }
    x.Sync();
}

void XTestInputInjector::ReleaseHeld()
{
    std::lock_guard lock(mutex);
    if (session)
        session->ReleaseHeld();
}

} // namespace Platform
