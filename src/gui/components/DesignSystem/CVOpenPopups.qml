pragma Singleton
import QtQuick

// The menus and panels open in the client's windows (CVDropdownPopup with closesOthers). One that
// opens closes the others open in its window, except those it lies in, so that an older pop-up never
// stays behind a newer one while a menu opened from an entry of another keeps that one open. One that
// stays while pinned (staysWhilePinned) is left open as long as it is pinned.
QtObject {
    id: registry

    property var openPopups: []

    // The top of an item's tree: the same for every item of one window's scene.
    function rootOf(item) {
        let top = item;
        while (top && top.parent)
            top = top.parent;
        return top;
    }

    function liesIn(popup, other) {
        for (let item = popup.parent; item; item = item.parent) {
            if (item === other.contentItem || item === other.background)
                return true;
        }
        return false;
    }

    function opening(popup) {
        const root = registry.rootOf(popup.parent);
        for (const other of registry.openPopups.slice()) {
            if (other === popup || !root || registry.rootOf(other.parent) !== root || registry.liesIn(popup, other))
                continue;
            if (!(other.staysWhilePinned && other.persistPopup))
                other.close();
        }
        if (registry.openPopups.indexOf(popup) < 0)
            registry.openPopups.push(popup);
    }

    function closed(popup) {
        const index = registry.openPopups.indexOf(popup);
        if (index >= 0)
            registry.openPopups.splice(index, 1);
    }
}
