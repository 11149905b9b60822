import QtQuick
import gui

// The question-mark button of the top bars. Pointing at it opens the help dropdown; the button only
// reports which entry was chosen, and each host connects that to its own controller.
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

    MouseArea {
        id: hoverArea

        objectName: "helpMenuHoverArea"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onEntered: {
            root.entered();
            helpDropdown.open();
        }
    }

    HelpDropdown {
        id: helpDropdown

        objectName: "helpDropdown"
        parentHovered: hoverArea.containsMouse
        onShowLiveChatModal: root.showLiveChatModal()
        onShowHelpCenterModal: root.showHelpCenterModal()
    }
}
