import QtQuick
import QtQuick.Layouts
import gui

// Bottom row of a dialog: an optional left action at the left edge, cancel and confirm at the right.
// The row only reports clicks; its host hides, closes or relabels.
RowLayout {
    id: actionsContainer

    property bool showConfirmButton: true
    property bool showCancelButton: false
    property bool showCustomLeftButton: false
    property bool confirmEnabled: true
    property bool cancelEnabled: true
    property string confirmButtonText: "CONFIRM"
    property string cancelButtonText: "CANCEL"
    property string leftActionButtonText: "RESET"

    signal confirm()
    signal cancel()
    signal leftAction()

    Layout.alignment: Qt.AlignRight
    Layout.leftMargin: 15
    Layout.rightMargin: 15
    Layout.topMargin: 18
    Layout.bottomMargin: 6
    spacing: 12

    CVBackgroundButton {
        id: leftActionButton

        buttonText: actionsContainer.leftActionButtonText
        size: CVBackgroundButton.Size.Small
        theme: CVBackgroundButton.Theme.Light
        visible: actionsContainer.showCustomLeftButton
        enabled: actionsContainer.cancelEnabled
        Layout.bottomMargin: 12
        onClicked: actionsContainer.leftAction()
    }

    Item {
        visible: true
        Layout.fillWidth: true
    }

    CVBackgroundButton {
        id: cancelButton

        buttonText: actionsContainer.cancelButtonText
        size: CVBackgroundButton.Size.Small
        theme: CVBackgroundButton.Theme.Dark
        visible: actionsContainer.showCancelButton
        enabled: actionsContainer.cancelEnabled
        Layout.bottomMargin: 12
        onClicked: actionsContainer.cancel()
    }

    CVBackgroundButton {
        id: confirmButton

        buttonText: actionsContainer.confirmButtonText
        size: CVBackgroundButton.Size.Small
        theme: CVBackgroundButton.Theme.Light
        visible: actionsContainer.showConfirmButton
        enabled: actionsContainer.confirmEnabled
        Layout.bottomMargin: 12
        onClicked: actionsContainer.confirm()
    }
}
