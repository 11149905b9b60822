import QtQuick
import QtQuick.Layouts
import gui

// "Download chats": a range of days picked on a calendar and the export's file type. Confirming hands
// both to the panel, which asks where to save the file.
CVModal {
    id: exportModal

    property var chatsController: null

    signal download(date start, date end, string fileExtension)

    title: "Download chats"
    modalSize: CVModal.ModalSize.Small
    confirmButtonText: "DOWNLOAD"
    showCancelButton: true
    confirmEnabled: !!chatsController && !chatsController.itemsListModel.chatState.isLoading

    onConfirm: {
        exportModal.download(calendar.startDate, calendar.endDate, chatsController ? chatsController.fileExtension : "txt");
        calendar.reset();
    }
    onCancel: {
        calendar.reset();
        close();
    }

    Component.onCompleted: calendar.reset()

    // Shared by both date boxes: it moves into the popup of the box that opened last.
    CVCalendar {
        id: calendar

        objectName: "chatExportCalendar"
        visible: !!parent && parent.objectName === "calendarHome"
    }

    modalBody: Component {
        ColumnLayout {
            spacing: 0

            Text {
                Layout.topMargin: 20
                Layout.bottomMargin: 3
                text: "START DATE"
                font: Fonts.overline_medium
                color: Colors.text_6
            }

            DateBox {
                objectName: "startDateBox"
                startDate: true
                calendarInstance: calendar
            }

            Text {
                Layout.topMargin: 9
                Layout.bottomMargin: 3
                text: "END DATE"
                font: Fonts.overline_medium
                color: Colors.text_6
            }

            DateBox {
                objectName: "endDateBox"
                startDate: false
                calendarInstance: calendar
            }

            RowLayout {
                Layout.topMargin: 12
                spacing: 9

                CVRadioButton {
                    objectName: "csvRadioButton"
                    buttonText: "CSV file"
                    font: Fonts.text_regular_2
                    checked: !!exportModal.chatsController && exportModal.chatsController.fileExtension === "csv"
                    onClicked: exportModal.chatsController.fileExtension = "csv"
                }

                CVRadioButton {
                    objectName: "txtRadioButton"
                    buttonText: "TXT file"
                    font: Fonts.text_regular_2
                    checked: !exportModal.chatsController || exportModal.chatsController.fileExtension === "txt"
                    onClicked: exportModal.chatsController.fileExtension = "txt"
                }
            }
        }
    }

    component DateBox: Rectangle {
        id: box

        property bool startDate: true
        property var calendarInstance: null
        readonly property date shown: !calendarInstance ? new Date(NaN)
                                      : startDate ? calendarInstance.startDate : calendarInstance.endDate

        implicitWidth: 213
        implicitHeight: 26
        color: "transparent"
        border.color: Colors.background_light_10
        radius: 3

        Text {
            objectName: "dateText"
            anchors.left: parent.left
            anchors.leftMargin: 9
            anchors.verticalCenter: parent.verticalCenter
            text: Qt.formatDate(isNaN(box.shown.getTime()) ? new Date() : box.shown, "M/d/yy")
            font: Fonts.text_regular_2
            color: Colors.text_1
        }

        CVIcon {
            anchors.right: parent.right
            anchors.rightMargin: 9
            anchors.verticalCenter: parent.verticalCenter
            size: 10
            source: IconSources.filled.arrow
            colorize: true
            color: Colors.text_6
        }

        MouseArea {
            id: boxArea

            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                if (box.calendarInstance && box.calendarInstance.parent !== calendarHome)
                    box.calendarInstance.parent = calendarHome;
                calendarPopup.open();
            }
        }

        CVDropdownPopup {
            id: calendarPopup

            objectName: "calendarPopup"
            width: 255
            height: 283
            x: box.x - 6
            y: 20 - box.height
            parentHovered: boxArea.containsMouse

            popupContent: CVDropdownBase {
                size: CVDropdownBase.Size.Small
                theme: CVDropdownBase.Theme.Dark
                implicitWidth: 255
                implicitHeight: 283
                dropdownItem: Item {
                    id: calendarHome

                    objectName: "calendarHome"
                }
            }
        }
    }
}
