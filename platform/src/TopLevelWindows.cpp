#include "Platform/TopLevelWindows.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "XcbReplies.h"

namespace Platform {

#if CORVANTA_HAVE_XCB
namespace {

// The raw bytes of a property, empty when it is missing.
QByteArray TopLevelWindowsProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t atom, xcb_atom_t type)
{
    if (atom == XCB_ATOM_NONE)
        return {};
    auto reply = Xcb::Own(
        xcb_get_property_reply(connection, xcb_get_property(connection, false, window, atom, type, 0, 4096), nullptr));
    if (!reply)
        return {};
    const int bytes = xcb_get_property_value_length(reply.get());
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())), bytes);
}

// The windows in stacking order, bottom first: the window manager's list of its clients where it keeps
// one, else the root's children (no window manager: they are the top-level windows themselves).
std::vector<xcb_window_t> StackedWindows(xcb_connection_t *connection, xcb_window_t root)
{
    const QByteArray stacking = TopLevelWindowsProperty(
        connection, root, Xcb::InternAtom(connection, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    std::vector<xcb_window_t> windows(static_cast<size_t>(stacking.size()) / sizeof(xcb_window_t));
    if (!windows.empty()) {
        std::memcpy(windows.data(), stacking.constData(), windows.size() * sizeof(xcb_window_t));
        return windows;
    }
    auto tree = Xcb::Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    return std::vector<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

} // namespace
#endif

std::vector<WindowRecord> TopLevelWindows()
{
    std::vector<WindowRecord> records;
#if CORVANTA_HAVE_XCB
    // A connection of its own: the monitor asks from its worker thread.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return records;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t pidAtom = Xcb::InternAtom(connection, "_NET_WM_PID");
    const xcb_atom_t nameAtom = Xcb::InternAtom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8Atom = Xcb::InternAtom(connection, "UTF8_STRING");
    const qint64 ownPid = QCoreApplication::applicationPid();
    const auto stacked = StackedWindows(connection, root);
    for (auto it = stacked.rbegin(); it != stacked.rend(); ++it) {
        const xcb_window_t window = *it;
        auto attributes = Xcb::Own(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const QByteArray pidBytes = TopLevelWindowsProperty(connection, window, pidAtom, XCB_ATOM_CARDINAL);
        uint32_t pid = 0;
        if (pidBytes.size() >= int(sizeof(pid)))
            std::memcpy(&pid, pidBytes.constData(), sizeof(pid));
        if (pid != 0 && qint64(pid) == ownPid)
            continue;
        QString title = QString::fromUtf8(TopLevelWindowsProperty(connection, window, nameAtom, utf8Atom));
        if (title.isEmpty())
            title = QString::fromLocal8Bit(TopLevelWindowsProperty(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
        if (title.isEmpty())
            continue;
        const QString image = pid != 0 ? QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() : QString();
        records.push_back({image, title, static_cast<WId>(window)});
    }
    xcb_disconnect(connection);
#endif
    return records;
}

} // namespace Platform
