import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// What a user sees while a web sign-in waits for the browser: the page's address to open by hand (the
// desktop may have no browser, or open it behind the client) and a way back to the form.
ColumnLayout {
    id: root

    // The view's WebAuthHandler: pageAddress and browserOpened.
    property var page: null
    readonly property bool browserFailed: !!root.page && !root.page.browserOpened

    signal back()

    spacing: 16

    Text {
        objectName: "waitingTitle"
        Layout.fillWidth: true
        text: root.browserFailed ? "Open the sign-in page" : "Check your browser"
        wrapMode: Text.Wrap
        color: Colors.text_1
        font: Fonts.display_regular_3
    }

    RowLayout {
        spacing: 12

        CVLoadingWheel {
            equidistant: false
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
        }

        Text {
            text: "Waiting for the sign-in to finish"
            color: Colors.text_6
            font: Fonts.heading_regular_7
        }
    }

    Text {
        objectName: "waitingNote"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: root.browserFailed
              ? "No browser could be opened. Open this address in a browser to sign in:"
              : "Finish signing in on the page that opened in your browser. If it did not open, use this address:"
        font: Fonts.heading_regular_7
        color: root.browserFailed ? "red" : Colors.text_6
    }

    TextEdit {
        id: addressText

        objectName: "pageAddress"
        Layout.fillWidth: true
        visible: text !== ""
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.WrapAnywhere
        text: root.page ? root.page.pageAddress : ""
        color: Colors.text_1
        font: Fonts.heading_regular_7
    }

    RowLayout {
        spacing: 12

        CVLoginActionButton {
            objectName: "copyAddressButton"
            visible: addressText.text !== ""
            Layout.preferredWidth: 140
            Layout.preferredHeight: 40
            text: "Copy address"
            palette.buttonText: "black"
            background: Rectangle {
                color: Colors.background_light_100
            }
            onClicked: {
                addressText.selectAll();
                addressText.copy();
                addressText.deselect();
            }
        }

        CVLoginActionButton {
            objectName: "backButton"
            Layout.preferredWidth: 100
            Layout.preferredHeight: 40
            text: "Back"
            palette.buttonText: Colors.text_1
            onClicked: root.back()
        }
    }
}
