import QtQuick
import QtQuick.Controls
import "../.."
import ".."

// The body of CVButtons.TextButton. It lives in a document of its own because Qt 6.4 crashes when an
// inline component sets a control's deferred content item.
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
