import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// One toast: heading, message and an "OK" button at the bottom centre of the window, above the bar
// that stands at the window's bottom edge (the live room's tool bar) so that it covers none of the
// bar's buttons. It goes by itself 2 s after it appeared unless it is persistent, and destroys itself
// when it has gone.
Rectangle {
    id: root

    property int type: 0
    property string heading: ""
    property string message: "Something went wrong"
    property bool persistent: false

    readonly property int horizontalMargin: 15
    readonly property int verticalMargin: 12

    function dismiss(immediate: bool) {
        if (immediate) {
            root.destroy();
            return;
        }
        root.state = "Closing";
        root.destroy(250);
    }

    parent: Overlay.overlay
    visible: false
    opacity: 0.0
    radius: 6
    z: 1000
    width: content.width + 2 * horizontalMargin
    height: content.height + 2 * verticalMargin
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 15 + ToastPlacement.bottomInset
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    // Warning shares the error colour; any kind beyond Success reads as information.
    color: type === 0 || type === 1 ? Colors.toast_error
         : type === 2 ? Colors.toast_success : Colors.toast_info

    onVisibleChanged: hideTimer.running = root.visible && !root.persistent

    Timer {
        id: hideTimer
        interval: 2000
        repeat: false
        onTriggered: {
            root.state = "Closing";
            root.dismiss(false);
        }
    }

    states: [
        State {
            name: "Showing"
            when: root.visible && root.state !== "Closing"
            PropertyChanges { target: root; opacity: 1.0 }
        },
        State {
            name: "Closing"
            PropertyChanges { target: root; opacity: 0.0 }
        }
    ]

    transitions: Transition {
        NumberAnimation { property: "opacity"; duration: 250; easing.type: Easing.Linear }
    }

    RowLayout {
        id: content
        anchors.centerIn: parent
        spacing: 0

        Text {
            objectName: "toastHeading"
            visible: root.heading !== ""
            text: root.heading
            textFormat: Text.PlainText
            color: Colors.text_1
            font: Fonts.text_semibold_1
        }
        Text {
            visible: root.heading !== ""
            text: " \u2013 "
            color: Colors.text_1
            font: Fonts.text_medium_1
        }
        Text {
            objectName: "toastMessage"
            Layout.rightMargin: 18
            text: root.message
            textFormat: Text.PlainText
            color: Colors.text_9
            font: Fonts.text_regular_1
        }
        CVBackgroundButton {
            objectName: "toastButton"
            buttonText: "OK"
            theme: CVBackgroundButton.Theme.Light
            size: CVBackgroundButton.Size.Medium
            onClicked: root.dismiss(true)
        }
    }
}
