/*
 * Switches the X server's screen saver and DPMS off on construction and back on in the destructor,
 * over one connection kept for the object's life. Two flags record which requests succeeded, and
 * only those are undone.
 */
#include "Display/XScreenSaverInhibitor.h"

#include "Corvanta/Logger.h"
#include "Screen/XcbConnection.h"

#include <xcb/dpms.h>
#include <xcb/screensaver.h>

namespace Corvanta {
namespace {

constexpr auto DisplayCategory = "Display";

// The reply is cached by the connection and belongs to it, so it must not be freed here.
bool HasExtension(xcb_connection_t *connection, xcb_extension_t *extension)
{
    const xcb_query_extension_reply_t *reply = xcb_get_extension_data(connection, extension);
    return reply && reply->present;
}

} // namespace

XScreenSaverInhibitor::XScreenSaverInhibitor() : x(std::make_unique<Xcb::Connection>())
{
    if (!x->IsOpen()) {
        LOG(Logger::Debug, DisplayCategory, "No X display: nothing to keep awake");
        // Dropping the connection leaves a null pointer, by which the destructor knows there is
        // nothing to undo.
        x.reset();
        return;
    }
    xcb_connection_t *c = x->Get();
    if (HasExtension(c, &xcb_screensaver_id))
        suspended = Xcb::Succeeded(c, xcb_screensaver_suspend_checked(c, 1));
    if (HasExtension(c, &xcb_dpms_id)) {
        // The state is asked before anything is changed: DPMS found off leaves the flag false, so
        // the destructor does not switch it on.
        const auto info = Xcb::Ask(c, xcb_dpms_info_reply, xcb_dpms_info(c));
        // Left alone where the user switched it off: it is theirs to switch back on.
        if (info && info->state)
            powerManagementOff = Xcb::Succeeded(c, xcb_dpms_disable_checked(c));
    }
    LOG(Logger::Debug, DisplayCategory, "Screen saver %s, display power management %s",
        suspended ? "suspended" : "not suspended (no MIT-SCREEN-SAVER)",
        powerManagementOff ? "off" : "left as it is");
}

XScreenSaverInhibitor::~XScreenSaverInhibitor()
{
    if (!x)
        return;
    xcb_connection_t *c = x->Get();
    // Checked, so that both have reached the server before the connection closes.
    if (powerManagementOff)
        Xcb::Succeeded(c, xcb_dpms_enable_checked(c));
    if (suspended)
        Xcb::Succeeded(c, xcb_screensaver_suspend_checked(c, 0));
    LOG(Logger::Debug, DisplayCategory, "Screen saver and display power management released");
}

} // namespace Corvanta
