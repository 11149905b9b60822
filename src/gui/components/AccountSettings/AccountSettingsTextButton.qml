import QtQuick
import QtQuick.Controls
import gui

// A text-only action of the account-settings panel, in the panel's larger type.
CVTextOnlyButton {
    id: button

    textColor: Colors.text_8

    contentItem: Text {
        text: button.buttonText
        textFormat: Text.PlainText
        font: Fonts.text_medium_2
        color: button.iconColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
