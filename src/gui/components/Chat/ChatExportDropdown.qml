import QtQuick
import QtQuick.Layouts
import gui

// A choice of the export's file type.
CVDropdownPopup {
    id: menu

    signal exportTXT()
    signal exportCSV()

    persistPopup: true

    popupContent: CVDropdownBase {
        size: CVDropdownBase.Size.Small
        dropdownItem: ColumnLayout {
            spacing: 0

            CVDropdownItem {
                Layout.fillWidth: true
                size: CVDropdownItem.Size.Small
                style: CVDropdownItem.Style.None
                buttonText: "TXT"
                onClicked: {
                    menu.exportTXT();
                    menu.close();
                }
            }

            CVDropdownItem {
                Layout.fillWidth: true
                size: CVDropdownItem.Size.Small
                style: CVDropdownItem.Style.None
                buttonText: "CSV"
                onClicked: {
                    menu.exportCSV();
                    menu.close();
                }
            }
        }
    }
}
