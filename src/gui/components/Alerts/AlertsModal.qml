import QtQuick

// The body of the alerts dialog; the dialog's frame belongs to the window's dialogs.
Item {
    objectName: "alertsModalBody"
}
