import QtQuick
import QtQuick.Layouts
import gui

// A publishing participant's row.
ParticipantListItemController {
    id: root

    property var modalContainer

    // The row is a child of its section's column layout, which sizes it: a width bound to the column
    // would be overridden by the layout and feed back into the column's own implicit width.
    implicitHeight: content.implicitHeight
    Layout.fillWidth: true

    StreamRowContent {
        id: content

        row: root
    }
}
