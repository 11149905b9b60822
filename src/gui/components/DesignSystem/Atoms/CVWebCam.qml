import QtQuick
import QtQuick.Layouts
import gui

// A camera picture inside a layout: asks for a height range by size class and keeps its video
// rectangle at the chosen aspect ratio, whatever width the layout gives the tile itself.
Item {
    id: layout

    enum Size { Small, Regular }
    enum Ratio { Short, Large }

    property int size: CVWebCam.Size.Regular
    property int ratio: CVWebCam.Ratio.Large
    property real aimedRatio: ratio === CVWebCam.Ratio.Short ? 4 / 3 : 16 / 9
    property int webCamHeight: 120

    QtObject {
        id: internal
        // Any value but Small behaves as Regular.
        readonly property bool small: layout.size === CVWebCam.Size.Small
    }

    Layout.fillHeight: true
    Layout.minimumHeight: internal.small ? 120 : 195
    Layout.maximumHeight: internal.small ? 195 : Infinity
    Layout.preferredHeight: webCamHeight
    Layout.fillWidth: true
    Layout.minimumWidth: (internal.small ? 120 : 195) * aimedRatio
    Layout.maximumWidth: (internal.small ? 195 : Infinity) * aimedRatio
    Layout.preferredWidth: webCamHeight * aimedRatio

    Rectangle {
        id: item

        height: layout.height
        width: height * layout.aimedRatio

        VideoFrameRenderer {}
    }
}
