import QtQuick
import gui

// The record control of the top menu bar. It keeps no time and no recording logic: the host feeds it
// the state and the elapsed seconds and acts on `clicked`.
Rectangle {
    id: root

    property bool hovered: hoverHandler.hovered
    property bool isRecordingLoading: false
    property bool isRecording: false
    property bool canStartRecording: false
    property bool showRecordingTime: recordingTime > 0 && enabled
    property int recordingTime: 0
    property string recTimeText: ""
    property var outlineColor: (isRecording || isRecordingLoading) ? Colors.text_9
                             : !enabled ? Colors.text_6
                             : hovered ? Colors.text_7 : Colors.text_6

    signal clicked()

    // Hours have no upper limit: 360000 seconds read 100:00:00.
    function formatElapsed(seconds) {
        const pad = (value) => String(value).padStart(2, "0");
        return qsTr("%1:%2:%3").arg(pad(Math.floor(seconds / 3600)))
                               .arg(pad(Math.floor((seconds / 60) % 60)))
                               .arg(pad(seconds % 60));
    }

    width: 60
    height: 22
    radius: 5
    color: "transparent"
    border.color: outlineColor
    border.width: 1

    onRecordingTimeChanged: recTimeText = formatElapsed(recordingTime)

    Row {
        anchors.centerIn: parent
        spacing: 8

        Row {
            visible: root.isRecordingLoading
            spacing: 6

            Repeater {
                model: 3

                Rectangle {
                    id: loadingDot

                    required property int index

                    width: 8
                    height: 8
                    radius: 4
                    color: Colors.text_9
                    opacity: 0.2

                    // Each dot's cycle lasts 1300 ms; the three light up 250 ms apart. An animation with a
                    // target rather than a value source, so the resting opacity above stays a plain value.
                    SequentialAnimation {
                        running: root.isRecordingLoading
                        loops: Animation.Infinite
                        PauseAnimation { duration: loadingDot.index * 250 }
                        NumberAnimation {
                            target: loadingDot; property: "opacity"; to: 1; duration: 200; easing.type: Easing.InOutQuad
                        }
                        PauseAnimation { duration: 150 }
                        NumberAnimation {
                            target: loadingDot; property: "opacity"; to: 0.2; duration: 200
                            easing.type: Easing.InOutQuad
                        }
                        PauseAnimation { duration: (3 - loadingDot.index) * 250 }
                    }
                }
            }
        }

        Rectangle {
            id: recordingDot

            visible: !root.isRecordingLoading
            width: 8
            height: 8
            radius: 4
            color: root.outlineColor
            anchors.verticalCenter: parent.verticalCenter

            SequentialAnimation on opacity {
                running: root.isRecording
                loops: Animation.Infinite
                NumberAnimation { from: 1.0; to: 0.15; duration: 750; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 0.15; to: 1.0; duration: 750; easing.type: Easing.InOutQuad }
                onRunningChanged: {
                    if (!running)
                        recordingDot.opacity = 1.0;
                }
            }
        }

        Text {
            visible: !root.isRecordingLoading
            text: root.showRecordingTime ? root.recTimeText : qsTr("REC")
            width: root.showRecordingTime ? 60 : 30
            font: Fonts.text_medium_2
            color: root.outlineColor
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }

    CVHoverHandler {
        id: hoverHandler

        enabled: root.enabled
        cursorShape: Qt.PointingHandCursor
    }

    // The first state whose condition holds applies: ready before loading before recording.
    states: [
        State {
            name: "ready"
            when: root.canStartRecording
            PropertyChanges { target: root; color: "transparent"; width: 60; border.width: 1 }
        },
        State {
            name: "loading"
            when: root.isRecordingLoading
            PropertyChanges { target: root; color: Colors.system_warning_4; width: 60; border.width: 0 }
        },
        State {
            name: "recording"
            when: root.isRecording
            PropertyChanges {
                target: root
                color: Colors.system_warning_4
                width: root.enabled ? 94 : 60
                border.width: 0
                recTimeText: qsTr("00:00:00")
            }
        }
    ]

    transitions: Transition {
        ParallelAnimation {
            ColorAnimation { easing.type: Easing.InOutQuad }
            NumberAnimation { property: "width"; duration: 10; easing.type: Easing.InOutQuad }
            NumberAnimation { property: "border.width"; duration: 400; easing.type: Easing.InOutQuad }
            PropertyAnimation { property: "recTimeText"; duration: 10; easing.type: Easing.InOutQuad }
        }
    }
}
