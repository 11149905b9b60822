import QtQuick
import QtQuick.Controls
import gui

// Base of every floating menu, panel, dialog and in-scene tooltip: fades in and out, takes input only
// while fully open, and closes itself once neither it, its content nor its opener is hovered.
Popup {
    id: popup

    property bool persistPopup: false
    property bool parentHovered: false
    // Stored for callers that set it; nothing here depends on it.
    property bool contentHoveringDisabled: false
    property int closingDelay: 1000
    property CVDropdownBase popupContent: CVDropdownBase {}
    property bool hovered: backgroundHover.hovered || (popupContent ? popupContent.hovered : false)
    property bool closeOnPressOutside: false
    // A menu or panel: opening it closes the other ones open in its window, but not those it lies in
    // (CVOpenPopups). Dialogs, tooltips and notices neither close nor are closed.
    property bool closesOthers: !modal
    // Pinned (persistPopup), it stays open however many others open after it.
    property bool staysWhilePinned: false

    clip: false
    // The frame draws the visible card; the popup adds no margin of its own around it.
    padding: 0
    // A popup that is invisible or still fading must never capture hover or set a cursor.
    enabled: opened
    closePolicy: closeOnPressOutside ? Popup.CloseOnPressOutside : Popup.NoAutoClose
    contentItem: popupContent

    // Covers the padding too, so the pointer counts as on the popup anywhere inside it.
    background: Rectangle {
        color: "#00ffffff"
        visible: true

        HoverHandler {
            id: backgroundHover
            enabled: popup.enabled
        }

        Timer {
            id: closingTimer

            interval: popup.closingDelay
            repeat: true
            onTriggered: {
                if (popup.hovered || popup.persistPopup || popup.parentHovered)
                    restart();
                else
                    popup.close();
            }
        }
    }

    // No scale animation: an animated scale can make the polish pass loop endlessly on some platforms.
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 75 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 75 }
    }

    onAboutToShow: {
        if (closesOthers)
            CVOpenPopups.opening(popup);
    }
    onOpened: {
        if (!persistPopup)
            closingTimer.start();
    }
    onClosed: {
        closingTimer.stop();
        CVOpenPopups.closed(popup);
    }
    Component.onDestruction: CVOpenPopups.closed(popup)
}
