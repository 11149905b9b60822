pragma Singleton
import QtQuick

// What the toasts of a window keep clear of at its bottom edge: the bar whose buttons stand there,
// for as long as it shows. One per QML engine, so one per window.
QtObject {
    // Set by the bar; cleared by itself when the bar goes.
    property Item bottomBar: null
    // How far the bar reaches up from its parent's bottom edge; 0 while it is hidden or slid away.
    readonly property real bottomInset: bottomBar !== null && bottomBar.visible && bottomBar.parent !== null
                                        ? Math.max(0, bottomBar.parent.height - bottomBar.y) : 0
}
