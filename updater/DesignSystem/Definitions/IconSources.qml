pragma Singleton
import QtQuick

// The updater's icons, root resources named by their aliases in resources/icons.qrc.
QtObject {
    readonly property url close_window: "qrc:/icons/close_window.svg"

    readonly property QtObject outline: QtObject {
        readonly property url arrow_right: "qrc:/icons/outline/arrow_right.svg"
    }
}
