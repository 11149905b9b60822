import QtQuick
import QtQuick.Layouts
import gui

// Tells the user that a shared application is starting; stays until it is dismissed.
Rectangle {
    id: root

    property string heading: "App Share is loading"
    property string message: "Your live stream will appear soon"

    function dismiss(immediate: bool) {
        if (immediate) {
            root.destroy();
            return;
        }
        root.state = "Closing";
        root.destroy(250);
    }

    visible: false
    opacity: 0.0
    radius: 6
    color: Colors.system_info_4
    width: content.implicitWidth
    height: content.implicitHeight
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 115
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined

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
        anchors.fill: parent
        spacing: 12

        Text {
            Layout.leftMargin: 12
            text: root.heading
            textFormat: Text.PlainText
            color: Colors.text_1
            font: Fonts.text_semibold_1
        }
        Text {
            text: "-"
            color: Colors.text_1
            font: Fonts.text_medium_1
        }
        Text {
            objectName: "noticeMessage"
            text: root.message
            textFormat: Text.PlainText
            color: Colors.text_1
            font: Fonts.text_regular_2
        }
        CVBackgroundButton {
            objectName: "noticeButton"
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            Layout.rightMargin: 12
            buttonText: "OK"
            theme: CVBackgroundButton.Theme.Light
            size: CVBackgroundButton.Size.Medium
            onClicked: root.dismiss(true)
        }
    }
}
