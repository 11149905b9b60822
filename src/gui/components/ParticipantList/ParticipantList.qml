import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The participant list panel; it slides in from the right edge while opened. Under the participant
// count it lists the waiting room, the publishing participants, the content streams and the viewers.
// The native controller places one row per stream into the columns of those sections.
ParticipantListController {
    id: controller

    property bool opened: false
    property bool hidden: false

    objectName: "participantListController"
    width: 365

    // Whoever is listed here has been seen: their notification cards go.
    function hideWaitingNotifications() {
        if (opened && waitingSection.visible)
            waitingList.hideNotifications();
    }

    onOpenedChanged: {
        if (opened)
            waitingList.hideNotifications();
    }

    CVSidePanel {
        way: CVSidePanel.Way.FromLeft

        RowLayout {
            id: topBar

            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 9
            anchors.rightMargin: 9
            height: 36

            CVChip {
                objectName: "participantsChip"
                chipText: controller.participantCount
                chipType: CVChip.ChipType.PanelInfo
                hoverEnabled: false
            }

            Item {
                Layout.fillWidth: true
            }

            CVButton {
                objectName: "closeParticipantListButton"
                iconSource: IconSources.filled.close_window
                iconWidth: 16
                iconHeight: 16
                noPadding: true
                onClicked: controller.opened = false
            }
        }

        Flickable {
            id: flickable

            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.topMargin: 25
            anchors.leftMargin: 9
            anchors.rightMargin: 9
            anchors.bottomMargin: 30
            contentHeight: sections.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: CVScrollBar {
                id: scrollBar

                frame: flickable
                isScrollBarNeeded: flickable.height < flickable.contentHeight
            }

            WheelHandler {
                onWheel: wheel => scrollBar.scrollElements(wheel)
            }

            ColumnLayout {
                id: sections

                width: flickable.width
                spacing: 10

                ColumnLayout {
                    id: waitingSection

                    objectName: "waitingSection"
                    visible: waitingList.participantCount !== 0
                    spacing: 20
                    Layout.preferredWidth: flickable.width
                    onVisibleChanged: controller.hideWaitingNotifications()

                    SectionHeading {
                        objectName: "waitingHeading"
                        text: "WAITING (" + waitingList.participantCount + ")"
                    }

                    WaitingParticipantList {
                        id: waitingList

                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        rowWidth: width
                    }
                }

                CVDropdownItem {
                    type: CVDropdownItem.Type.Divider
                    visible: waitingSection.visible
                    Layout.fillWidth: true
                }

                ColumnLayout {
                    objectName: "activeSection"
                    visible: controller.activeParticipantCount !== 0
                    spacing: 20
                    Layout.preferredWidth: flickable.width

                    SectionHeading {
                        objectName: "activeHeading"
                        text: "ACTIVE (" + controller.activeParticipantCount + ")"
                    }

                    ColumnLayout {
                        objectName: "publishersColumn"
                        spacing: 15
                        Layout.preferredWidth: flickable.width
                    }
                }

                CVDropdownItem {
                    type: CVDropdownItem.Type.Divider
                    visible: controller.activeParticipantCount !== 0
                             && (controller.viewerCount !== 0 || controller.contentStreamCount !== 0)
                    Layout.fillWidth: true
                }

                ColumnLayout {
                    objectName: "streamsSection"
                    visible: controller.contentStreamCount !== 0
                    spacing: 20
                    Layout.preferredWidth: flickable.width

                    SectionHeading {
                        objectName: "streamsHeading"
                        text: "STREAMS (" + controller.contentStreamCount + ")"
                    }

                    ColumnLayout {
                        objectName: "contentStreamsColumn"
                        spacing: 15
                        Layout.preferredWidth: flickable.width
                    }
                }

                CVDropdownItem {
                    type: CVDropdownItem.Type.Divider
                    visible: controller.viewerCount !== 0 && controller.contentStreamCount !== 0
                    Layout.fillWidth: true
                }

                ColumnLayout {
                    objectName: "viewersSection"
                    visible: controller.viewerCount !== 0
                    spacing: 20
                    Layout.preferredWidth: flickable.width

                    SectionHeading {
                        objectName: "viewersHeading"
                        text: "VIEWERS (" + controller.viewerCount + ")"
                    }

                    ColumnLayout {
                        objectName: "viewersColumn"
                        spacing: 15
                        Layout.preferredWidth: flickable.width
                    }
                }
            }
        }
    }

    component SectionHeading: Text {
        font: Fonts.text_semibold_3
        color: Colors.text_6
        textFormat: Text.PlainText
    }
}
