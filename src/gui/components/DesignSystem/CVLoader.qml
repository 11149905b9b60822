import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Creates its content when it becomes visible and destroys it when hidden; window content that hides
// itself hides (and so destroys) the loader with it.
Item {
    id: root

    property Component contentComponent
    property alias loadedItem: loader.item

    // A window's visibleChanged carries the new visibility; an item's carries nothing and is ignored.
    function handleVisibilityChanged(visible) {
        if (visible !== undefined && visible !== null)
            root.visible = visible;
    }

    function followVisibility() {
        if (root.visible && !loader.active)
            loader.active = true;
        else
            loader.active = false;
        loader.visible = root.visible;
    }

    visible: false

    onVisibleChanged: followVisibility()
    // A loader shown from the start creates its content at once.
    Component.onCompleted: {
        if (visible && !loader.active)
            followVisibility();
    }

    Loader {
        id: loader

        active: false
        sourceComponent: root.contentComponent

        onItemChanged: {
            // The content is an Item or a Window; both have visibleChanged, which the declared type of
            // `item` (QtObject) does not show.
            if (item)
                item.visibleChanged.connect(root.handleVisibilityChanged); // qmllint disable type
        }
    }
}
