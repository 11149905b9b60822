import QtQuick
import QtQuick.Layouts
import gui

// Top row of a dialog: optional 20 × 20 icon, title, close button. The close button calls
// `closeButtonClicked()` by its bare name, so it acts only where an enclosing document declares it
// (CVModal does, as a signal that leads to its `cancel`).
RowLayout {
    id: modalHeader

    property string title: ""
    property string titleIconPath: ""

    height: 30
    spacing: 8
    Layout.fillWidth: true

    CVIcon {
        id: titleIcon

        source: modalHeader.titleIconPath
        visible: modalHeader.titleIconPath !== ""
        size: 20
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 12
        Layout.leftMargin: 15
    }

    CVLabel {
        text: modalHeader.title
        currentFont: Fonts.text_medium_1
        font: Fonts.text_medium_1
        color: Colors.background_light_100
        elide: Text.ElideRight
        wrapMode: Text.NoWrap
        horizontalAlignment: Text.AlignLeft
        Layout.alignment: Qt.AlignLeft
        Layout.fillWidth: true
        Layout.leftMargin: titleIcon.visible ? 6 : 15
        Layout.topMargin: 12
    }

    CVButton {
        iconSource: IconSources.filled.close_window
        iconWidth: 24
        iconHeight: 24
        noPadding: true
        Layout.alignment: Qt.AlignRight
        Layout.rightMargin: 9
        Layout.topMargin: 12
        onClicked: closeButtonClicked()
    }
}
