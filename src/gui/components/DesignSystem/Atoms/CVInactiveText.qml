import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import gui

// A muted label above a value, for read-only information rows.
GridLayout {
    id: inactiveText

    enum Type { None, ValueText }

    property int type: CVInactiveText.Type.None
    property int maxLength: parent ? Math.trunc(parent.width) : 0
    property string headerText: "Inactive Text"
    property string footerText: "Inactive Text"
    property font headerTextFont: Fonts.overline_medium
    property font footerTextFont: Fonts.small_medium

    columns: 1
    Layout.topMargin: 9
    Layout.bottomMargin: 6
    Layout.leftMargin: 9
    Layout.rightMargin: 6

    Text {
        text: inactiveText.headerText
        textFormat: Text.PlainText
        font: inactiveText.headerTextFont
        color: Colors.text_7
    }

    CVTextElide {
        Layout.topMargin: -1
        maxNameLength: inactiveText.maxLength
        text: inactiveText.footerText
        elide: Text.ElideRight
        font: inactiveText.footerTextFont
        color: inactiveText.type == CVInactiveText.Type.None ? Colors.text_7 : Colors.text_1
    }
}
