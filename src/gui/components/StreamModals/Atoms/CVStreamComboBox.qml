import QtQuick
import QtQuick.Layouts
import gui

// The combo box of every option choice in the stream dialogs and the settings window. It fills its
// layout's width, or an equal half of it (less the row's spacing) with fillHalfWidth.
CVComboBox {
    id: root

    property bool fillHalfWidth: false

    popoutBackgroundColor: Colors.text_2
    entryBackgroundSelectedColor: Colors.background_light_5
    entryVerticalPadding: 4
    showIcon: false
    font: Fonts.heading_regular_7
    // Half-width boxes also grow, so that a row whose width settles after the boxes' first layout is
    // still shared equally instead of keeping the half of a narrower row.
    Layout.fillWidth: true
    // Half of a row, less the row layout's spacing (other parents have none).
    function halfOf(row) {
        return (row.width - (row.spacing || 0)) / 2;
    }

    Layout.preferredWidth: fillHalfWidth && parent ? halfOf(parent) : -1
}
