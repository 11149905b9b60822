import QtQuick
import gui

// The "DETECTED SOURCE" column of the capture-source stream dialogs. The embedding dialog sets the one
// flag that names its kind of source; its controller finds this item by its object name and drives it.
SourcePreviewItem {
    id: root

    property bool isDeckLink: false
    property bool isDevice: false
    property bool isLodestar: false
    property bool isFile: false
    property bool isNDI: false

    objectName: "sourcePreview"
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    SourcePreviewContent {
        id: content

        controller: root
        width: root.width
    }
}
