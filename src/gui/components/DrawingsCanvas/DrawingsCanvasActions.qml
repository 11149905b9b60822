import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

Row {
    id: drawingButtonsLayout

    property var controller
    property var streamContainer
    property bool overlayVisible: false

    spacing: 10
    visible: !!controller && controller.actionsEnabled && (controller.canUndo || controller.canRedo)
             && overlayVisible

    CVCircleButton {
        objectName: "undoButton"
        implicitWidth: 36
        implicitHeight: 36
        iconWidth: 16
        iconHeight: 16
        enabled: !!drawingButtonsLayout.controller && drawingButtonsLayout.controller.canUndo
        iconSource: IconSources.drawings.undo
        onClicked: drawingButtonsLayout.controller.undo()
    }

    CVCircleButton {
        objectName: "redoButton"
        implicitWidth: 36
        implicitHeight: 36
        iconWidth: 16
        iconHeight: 16
        enabled: !!drawingButtonsLayout.controller && drawingButtonsLayout.controller.canRedo
        iconSource: IconSources.drawings.redo
        onClicked: drawingButtonsLayout.controller.redo()
    }

    CVCircleButton {
        id: deleteAllButton
        objectName: "deleteAllButton"
        implicitWidth: 36
        implicitHeight: 36
        iconWidth: 16
        iconHeight: 16
        enabled: !!drawingButtonsLayout.controller && drawingButtonsLayout.controller.canClearAll
        iconSource: IconSources.drawings.delete_all
        onClicked: confirmationModal.open()

        CVModal {
            id: confirmationModal
            objectName: "confirmationModal"
            parent: drawingButtonsLayout.streamContainer
            modalContainer: parent
            modalSize: CVModal.ModalSize.Narrow
            description: qsTr("Delete all your drawings?")
            confirmButtonText: qsTr("DELETE")
            showCancelButton: true
            onConfirm: {
                drawingButtonsLayout.controller.clearAll()
                confirmationModal.close()
            }
            onCancel: confirmationModal.close()
        }
    }
}
