import QtQuick
import QtQuick.Layouts
import gui

// The frame's action row on its own, for a dialog body: Reset, then Cancel and Start at the right.
RowLayout {
    id: root

    property var controller
    property bool showCancelButton: true
    property bool showCustomLeftButton: true
    property string startButtonText: qsTr("Start")
    property string cancelButtonText: qsTr("Cancel")
    property string resetButtonText: qsTr("Reset")

    anchors.left: parent && !(parent instanceof Layout) ? parent.left : undefined
    anchors.right: parent && !(parent instanceof Layout) ? parent.right : undefined
    anchors.bottom: parent && !(parent instanceof Layout) ? parent.bottom : undefined
    anchors.leftMargin: 10
    anchors.rightMargin: 10
    Layout.alignment: Qt.AlignLeft
    Layout.leftMargin: 10
    Layout.rightMargin: 10

    CVBackgroundButton {
        objectName: "streamModalResetButton"
        visible: root.showCustomLeftButton
        size: CVBackgroundButton.Size.Medium
        buttonText: root.resetButtonText
        Layout.bottomMargin: 10
        Layout.rightMargin: 10
        onClicked: root.controller.resetSettings()
    }

    Item {
        Layout.fillWidth: true
    }

    CVBackgroundButton {
        objectName: "streamModalCancelButton"
        visible: root.showCancelButton
        size: CVBackgroundButton.Size.Medium
        buttonText: root.cancelButtonText
        Layout.bottomMargin: 10
        Layout.rightMargin: 10
        onClicked: root.controller.closeModal()
    }

    CVBackgroundButton {
        id: startButton

        objectName: "streamModalStartButton"
        size: CVBackgroundButton.Size.Medium
        theme: CVBackgroundButton.Theme.Light
        buttonText: root.startButtonText
        enabled: !!root.controller && root.controller.startStreamEnabled
        Layout.bottomMargin: 10
        Layout.rightMargin: 10
        Layout.leftMargin: 10
        onClicked: {
            startButton.forceActiveFocus();
            root.controller.closeModal();
            root.controller.execute();
        }
    }
}
