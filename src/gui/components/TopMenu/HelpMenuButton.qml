import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The question-mark button of the top menus; pointing at it opens the help dropdown.
CVButton {
    id: root

    signal entered()
    signal showLiveChatModal()
    signal showHelpCenterModal()

    function close() {
        helpDropdown.close();
    }

    implicitWidth: 40
    implicitHeight: 40
    noPadding: true
    iconSource: IconSources.outline.info_question_mark
    hoverEnabled: true
    onHoveredChanged: {
        if (!hovered)
            return;
        root.entered();
        helpDropdown.open();
    }

    CVDropdownPopup {
        id: helpDropdown

        objectName: "helpDropdown"
        parentHovered: root.hovered
        x: root.width - width
        y: root.height + 4
        width: 220

        popupContent: CVDropdownBase {
            dropdownItem: ColumnLayout {
                spacing: 0

                CVDropdownItem {
                    objectName: "liveChatItem"
                    Layout.fillWidth: true
                    buttonText: "Live Chat"
                    onClicked: {
                        helpDropdown.close();
                        root.showLiveChatModal();
                    }
                }

                CVDropdownItem {
                    objectName: "helpCenterItem"
                    Layout.fillWidth: true
                    style: CVDropdownItem.Style.OpenWindow
                    buttonText: "Go to Help Center"
                    onClicked: {
                        helpDropdown.close();
                        root.showHelpCenterModal();
                    }
                    onOpenWindow: {
                        helpDropdown.close();
                        root.showHelpCenterModal();
                    }
                }
            }
        }
    }
}
