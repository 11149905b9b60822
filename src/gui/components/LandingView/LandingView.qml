import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// A dark page with the animated square on the left and a column on the right for a screen's own header
// and body. The components are made in the screen's context, so they reach the screen's ids.
Rectangle {
    id: root

    property Component headerContent: null
    property Component bodyContent: null

    anchors.fill: parent
    color: Colors.background_theme_dark

    Flickable {
        id: flickable

        objectName: "landingFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: contentRow.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: CVScrollBar {
            id: scrollBar

            objectName: "landingScrollBar"
            frame: root
            isScrollBarNeeded: root.height < contentRow.height
            stepSize: 0.025
        }

        WheelHandler {
            onWheel: (wheel) => scrollBar.scrollElements(wheel)
        }

        RowLayout {
            id: contentRow

            width: flickable.width
            height: Math.max(flickable.height, contentColumn.implicitHeight + 96)
            spacing: 48

            LandingImageView {
                objectName: "landingImage"
                // Kept off the window's edge like the column on the other side, and left out where only a
                // sliver of it would fit beside the column.
                visible: contentRow.width >= contentColumn.Layout.minimumWidth + contentColumn.Layout.rightMargin
                         + contentRow.spacing + Layout.leftMargin + 120
                Layout.leftMargin: 48
                Layout.topMargin: 48
                Layout.bottomMargin: 48
                Layout.fillWidth: true
                Layout.fillHeight: true
                // The width left beside the content column; bound to the column's width, it would
                // make the row lay itself out again without end.
                Layout.preferredWidth: 0
            }

            ColumnLayout {
                id: contentColumn

                objectName: "landingContentColumn"
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 48
                Layout.rightMargin: 96
                Layout.bottomMargin: 48
                Layout.minimumWidth: 600
                // A nested layout fills by default; here the image takes the spare width.
                Layout.fillWidth: false
                Layout.fillHeight: true
                spacing: 48

                Loader {
                    objectName: "landingHeader"
                    Layout.fillWidth: true
                    asynchronous: false
                    sourceComponent: root.headerContent
                }

                Loader {
                    objectName: "landingBody"
                    Layout.fillWidth: true
                    asynchronous: false
                    sourceComponent: root.bodyContent
                }

                // Takes the column's spare height, so that header and body stay at the top.
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }
}
