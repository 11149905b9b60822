import QtQuick
import QtQuick.Controls
import updater

// The body of CVButtons.TextButton: a label alone, in the small medium font, centred and elided on the
// right, in textColor when idle or pressed.
CVButton {
    id: textButton

    property color textColor: Colors.text_2

    horizontalPadding: 9
    display: AbstractButton.TextOnly
    colorNormal: textColor
    colorActive: textColor
    contentItem: Text {
        text: textButton.buttonText
        font: Fonts.small_medium
        color: textButton.iconColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
