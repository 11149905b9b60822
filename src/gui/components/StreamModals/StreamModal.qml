import QtQuick
import gui

// The frame of every dialog that starts a stream: title, the dialog's body, RESET at the left and
// CANCEL and START at the right, calling the dialog's controller. The controller removes the dialog;
// the frame never closes itself.
CVModal {
    id: root

    property var controller

    // START first takes the keyboard focus, so that a field that commits when it loses the focus (the
    // bit-rate box) hands its typed entry to the controller before the stream starts.
    function start() {
        const window = root.parent ? root.parent.Window.window : null;
        const focused = window ? window.activeFocusItem : null;
        if (focused)
            focused.focus = false;
        root.forceActiveFocus();
        root.controller.closeModal();
        root.controller.execute();
    }

    modalContainer: parent
    // The dialogs' settings columns scroll themselves: where the room view is too low for the whole
    // dialog, the column gives way and the action row stays in reach.
    bodyScrolls: true
    confirmEnabled: !!root.controller && root.controller.startStreamEnabled
    showCustomLeftButton: true
    showCancelButton: true
    confirmButtonText: qsTr("START")
    leftActionButtonText: qsTr("RESET")

    onConfirm: {
        if (root.controller && root.controller.startStreamEnabled)
            root.start();
    }
    onCancel: {
        if (root.controller)
            root.controller.closeModal();
    }
    onLeftAction: {
        if (root.controller)
            root.controller.resetSettings();
    }
}
