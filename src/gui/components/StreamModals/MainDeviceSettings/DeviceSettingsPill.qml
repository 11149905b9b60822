import QtQuick
import gui

// A device option as a pill: outlined in the lobby's large layout, filled in the dialog's small one.
CVLabelPill {
    id: pill

    property bool smallLayout: false

    height: smallLayout ? 16 : 24
    textFont: smallLayout ? Fonts.overline_regular : Fonts.small_medium
    color: !smallLayout ? Colors.transparent : (selected ? Colors.background_light_80 : Colors.background_light_5)
    borderEnabled: !smallLayout
    mainColor: smallLayout && selected ? Colors.text_2 : Colors.text_1
    textPadding: smallLayout ? 6 : 10
}
