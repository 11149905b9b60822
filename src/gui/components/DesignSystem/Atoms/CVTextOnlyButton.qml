import QtQuick
import QtQuick.Controls
import gui

// A button that is only its text, in the colour of its state. A document of its own, never an inline
// component: Qt 6.4 crashes when an inline component sets a control's deferred content item.
CVButton {
    id: textButton

    property color textColor: Colors.text_2

    horizontalPadding: 9
    display: AbstractButton.TextOnly
    colorNormal: textColor
    colorActive: textColor

    contentItem: Text {
        text: textButton.buttonText
        textFormat: Text.PlainText
        font: Fonts.small_medium
        color: textButton.iconColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
