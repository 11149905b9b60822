import QtQuick
import QtQuick.Layouts
import gui

// Cards at the top right of the live room for the first three people waiting whose notification has
// not been seen, and one card for the rest that leads to the full list.
WaitingParticipantListController {
    id: controller

    readonly property var newParticipants: waitingParticipants.filter(person => !person.hide) // qmllint disable type
    readonly property int overflowIndex: 3

    objectName: "waitingParticipantNotifications"
    visible: participantCount !== 0

    ColumnLayout {
        id: cards

        // Above the view's other children, at its top right; a card decides its own visibility.
        parent: controller.parent
        x: parent ? parent.width - width - 20 : 0
        y: 40
        spacing: 12

        Repeater {
            model: controller.newParticipants

            CVDropdownBase {
                required property var modelData
                required property int index

                objectName: "waitingCard"
                Layout.preferredWidth: 290
                verticalPadding: 9
                horizontalPadding: 11
                size: CVDropdownBase.Size.Medium
                theme: CVDropdownBase.Theme.Dark
                visible: index < controller.overflowIndex
                dropdownItem: WaitingParticipant {
                    participantData: modelData
                    handler: controller
                }
            }
        }

        CVDropdownBase {
            objectName: "overflowCard"
            Layout.preferredWidth: 290
            verticalPadding: 9
            horizontalPadding: 11
            size: CVDropdownBase.Size.Medium
            theme: CVDropdownBase.Theme.Dark
            visible: controller.newParticipants.length > controller.overflowIndex
            dropdownItem: WaitingParticipant {
                participantData: controller.newParticipants[controller.overflowIndex]
                handler: controller
                isOverflowItem: true
            }
        }
    }
}
