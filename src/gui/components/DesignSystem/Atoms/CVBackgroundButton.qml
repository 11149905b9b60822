import QtQuick
import QtQuick.Controls
import gui

// A filled text button; the dialogs' confirm, cancel and reset buttons are of this kind.
CVButton {
    id: root

    enum Size { Small, Medium, Large }
    enum Theme { Dark, Light }

    property int theme: CVBackgroundButton.Theme.Dark
    property int size: CVBackgroundButton.Size.Small

    QtObject {
        id: internal
        // A value outside Theme counts as Light, one outside Size as Small.
        readonly property bool light: root.theme !== CVBackgroundButton.Theme.Dark
    }

    buttonText: "Save"
    iconSource: ""
    iconSize: 16
    font: size === CVBackgroundButton.Size.Medium ? Fonts.caption_medium
        : size === CVBackgroundButton.Size.Large ? Fonts.text_medium_1 : Fonts.small_medium
    horizontalPadding: size === CVBackgroundButton.Size.Large ? 12 : 9
    verticalPadding: size === CVBackgroundButton.Size.Medium ? 6 : size === CVBackgroundButton.Size.Large ? 8 : 4
    iconColor: internal.light ? Colors.text_2 : Colors.text_1

    contentItem: Text {
        text: root.buttonText
        textFormat: Text.PlainText
        font: root.font
        color: internal.light ? Colors.text_2 : root.enabled ? Colors.text_1 : Colors.text_6
    }

    // Disabled wins over hovered; pressing has no colour of its own.
    background: Rectangle {
        radius: 4
        color: !root.enabled ? (internal.light ? Colors.background_light_20 : Colors.background_light_5)
             : root.hovered ? (internal.light ? Colors.background_light_80 : Colors.background_light_20)
                            : (internal.light ? Colors.background_light_100 : Colors.background_light_10)
    }
}
