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
    Layout.fillWidth: true
    // Half-width boxes ask for one and the same width whatever they show, and the row shares what it has
    // beyond or below that equally. A width read from the row instead was taken while the row had not
    // settled and kept (the boxes then sized by their texts) until something laid the row out again.
    Layout.preferredWidth: fillHalfWidth ? comboBoxWidth / 2 : -1
    Layout.minimumWidth: fillHalfWidth ? 0 : -1
}
