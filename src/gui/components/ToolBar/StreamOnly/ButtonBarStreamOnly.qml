import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The stream-only view's bar along the bottom of the stream: one button per kind of source the user
// can publish, a button that leaves the room at once, and the shown stream's play bar above it. It
// slides away a while after the pointer last moved over the stream, unless the pointer rests on it.
Item {
    id: root

    property int buttonBarZIndex: 10
    readonly property bool isHidden: bar.hidden
    readonly property alias controller: toolBarController
    readonly property var access: toolBarController.roomAccess
    readonly property bool parallel: access !== null && access.isParallelStreamsEnabled

    function resetHideTimer() {
        bar.hidden = false;
        hideTimer.restart();
    }

    ToolBarController {
        id: toolBarController

        objectName: "toolBarController"
    }

    Timer {
        id: hideTimer

        objectName: "hideTimer"
        interval: 4000
        repeat: true
        running: true
        onTriggered: {
            if (!bar.lockVisible)
                bar.hidden = true;
        }
    }

    PlayBarV3 {
        id: playBar

        width: root.width
        anchors.bottom: bar.top
        opacity: bar.opacity
        onLockButtonBar: lock => {
            bar.playBarLock = lock;
            root.resetHideTimer();
        }
        onHoveredChanged: {
            if (!hovered)
                return;
            bar.playBarLock = true;
            root.resetHideTimer();
        }
    }

    Control {
        id: bar

        property bool hidden: false
        // Follows the pointer over the bar and the play bar; the play bar's release overrides it until
        // the pointer next enters one of them.
        property bool playBarLock: true
        readonly property bool lockVisible: (barHover.hovered || playBar.hovered) && playBarLock

        objectName: "streamOnlyBar"
        hoverEnabled: true
        z: root.buttonBarZIndex
        width: root.width
        height: 85
        y: root.height - 85
        background: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.4)
        }
        // Passive, so that the pointer over a button still counts as over the bar.
        HoverHandler {
            id: barHover

            onHoveredChanged: {
                if (hovered)
                    bar.playBarLock = true;
            }
        }

        states: State {
            name: "hidden"
            when: bar.hidden
            PropertyChanges {
                target: bar
                y: root.height
                opacity: 0
            }
        }

        transitions: Transition {
            NumberAnimation { properties: "y,opacity"; duration: 300; easing.type: Easing.InOutCubic }
        }

        contentItem: RowLayout {
            spacing: 15

            ButtonBarButton {
                objectName: "avidButton"
                visible: toolBarController.lodestarEnabled
                Layout.preferredWidth: 180
                Layout.alignment: Qt.AlignVCenter
                iconSource: "qrc:/icons/stream-avid.svg"
                iconWidth: 35
                text: "Avid Media Composer"
                toolTip: "Stream Avid Media Composer"
                chipSource: "qrc:/icons/beta-chip.svg"
                chipAspectRatio: 37 / 15
                disabled: (toolBarController.isCapturingLodestar && !root.parallel)
                          || !(root.access !== null && root.access.isLodestarAvidEnabled)
                onClicked: toolBarController.showLodestarStreamModal(1)
            }

            ButtonBarButton {
                objectName: "premiereProButton"
                visible: toolBarController.lodestarEnabled
                Layout.preferredWidth: 130
                Layout.alignment: Qt.AlignVCenter
                iconSource: "qrc:/icons/stream-premierepro.svg"
                iconWidth: 35
                text: "Premiere Pro"
                toolTip: "Stream Premiere Pro"
                chipSource: "qrc:/icons/beta-chip.svg"
                chipAspectRatio: 37 / 15
                disabled: (toolBarController.isCapturingLodestar && !root.parallel)
                          || !(root.access !== null && root.access.isLodestarPremiereProEnabled)
                onClicked: toolBarController.showLodestarStreamModal(2)
            }

            SourceButton {
                objectName: "elgatoButton"
                parallel: root.parallel
                visible: toolBarController.elgatoEnabled
                iconSource: "qrc:/icons/stream-elgato.svg"
                text: "Elgato"
                toolTip: "Stream Elgato"
                capturing: toolBarController.isCapturingElgato
                onStop: toolBarController.stopElgatoStream()
                onShow: toolBarController.showElgatoStreamModal()
            }

            SourceButton {
                objectName: "deckLinkButton"
                parallel: root.parallel
                iconSource: "qrc:/icons/stream-decklink.svg"
                text: "DeckLink"
                toolTip: "Stream DeckLink"
                capturing: toolBarController.isCapturingDeckLink
                onStop: toolBarController.stopDeckLinkStream()
                onShow: toolBarController.showDeckLinkStreamModal()
            }

            SourceButton {
                objectName: "ndiButton"
                parallel: root.parallel
                iconSource: "qrc:/icons/stream-ndi.svg"
                text: "  NDI®"
                toolTip: "Stream NDI®"
                capturing: toolBarController.isCapturingNDI
                onStop: toolBarController.stopNDIStream()
                onShow: toolBarController.showNDIStreamModal()
            }

            SourceButton {
                objectName: "urlButton"
                parallel: root.parallel
                iconSource: "qrc:/icons/stream-url.svg"
                iconWidth: 20
                text: "URL"
                toolTip: "Stream URL"
                capturing: toolBarController.isCapturingURL
                onStop: toolBarController.stopURLStream()
                onShow: toolBarController.showURLStreamModal()
            }

            SourceButton {
                objectName: "fileButton"
                parallel: root.parallel
                iconSource: "qrc:/icons/stream-files.svg"
                text: "File"
                toolTip: "Stream file"
                capturing: toolBarController.isCapturingFile
                onStop: toolBarController.stopFileStream()
                onShow: toolBarController.showFileStreamModal()
            }

            SourceButton {
                objectName: "otherButton"
                parallel: root.parallel
                iconSource: "qrc:/icons/stream-otherdevices.svg"
                iconWidth: 30
                text: "Other"
                toolTip: "Stream other devices"
                capturing: toolBarController.isCapturingDevice
                onStop: toolBarController.stopDeviceStream()
                onShow: toolBarController.showDeviceStreamModal()
            }

            SourceButton {
                objectName: "screenButton"
                parallel: root.parallel
                Layout.rightMargin: 16
                iconSource: "qrc:/icons/stream-sharescreen.svg"
                iconWidth: 20
                text: "Screen"
                toolTip: "Stream screen"
                capturing: toolBarController.isCapturingScreenShare
                onStop: toolBarController.stopScreenShare()
                onShow: toolBarController.showScreenShareModal()
            }

            Item {
                Layout.fillWidth: true
            }

            ButtonBarButton {
                objectName: "exitButton"
                Layout.preferredWidth: 55
                Layout.leftMargin: 16
                Layout.alignment: Qt.AlignVCenter
                iconSource: "qrc:/icons/exit.svg"
                iconWidth: 22
                text: "Exit"
                onClicked: toolBarController.exitRoom()
            }
        }
    }

    // A source kind: checked while it is captured and the room allows one stream per kind; a click
    // then stops it, else opens the dialog of a new stream.
    component SourceButton: ButtonBarButton {
        property bool capturing: false
        property bool parallel: false

        signal stop()
        signal show()

        Layout.preferredWidth: 67
        Layout.alignment: Qt.AlignVCenter
        iconWidth: 35
        checked: capturing && !parallel
        onClicked: {
            if (checked)
                stop();
            else
                show();
        }
    }
}
