import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A pop-up menu of the stream-only bar's style, above its parent and aligned to its right edge.
Popup {
    id: root

    default property alias entries: column.data

    padding: 0
    y: -height
    x: parent ? parent.width - width : 0
    closePolicy: Popup.CloseOnReleaseOutside

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        NumberAnimation { property: "scale"; from: 0; to: 1; duration: 50 }
    }

    contentItem: ColumnLayout {
        id: column
    }

    background: Rectangle {
        radius: 4
        color: "#424242"
        border.width: 0
    }
}
