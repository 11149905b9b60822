import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The alerts dialog's list: every alert of the account, unread ones marked "New"; a click on an unread
// alert dismisses it.
AlertsModalController {
    id: controller

    readonly property var rows: controller.itemsListModel.alertsList ?? []

    objectName: "alertsModalBody"

    Flickable {
        id: alertsArea

        objectName: "alertsArea"
        anchors.fill: parent
        anchors.margins: 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: alertsColumn.height

        ScrollBar.vertical: CVScrollBar {
            id: scrollBar

            objectName: "alertsScrollBar"
            frame: alertsArea
            isScrollBarNeeded: alertsArea.contentHeight > alertsArea.height
        }

        WheelHandler {
            onWheel: (wheel) => scrollBar.scrollElements(wheel)
        }

        Column {
            id: alertsColumn

            width: alertsArea.width
            spacing: 10

            Repeater {
                model: controller.rows

                Item {
                    id: alertRow

                    required property var modelData
                    readonly property bool wasRead: !!modelData.wasRead
                    readonly property bool isLoading: !!modelData.isLoading

                    objectName: "alert-" + (modelData.id ?? "")
                    width: alertsColumn.width
                    height: rowContent.implicitHeight + 16

                    RowLayout {
                        id: rowContent

                        anchors.fill: parent
                        spacing: 8

                        Text {
                            objectName: "alertText"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            text: alertRow.modelData.content ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font: Fonts.text_medium_1
                            color: alertRow.wasRead ? Colors.text_7 : Colors.text_1
                        }

                        Item {
                            Layout.fillWidth: true
                        }

                        Rectangle {
                            objectName: "newBadge"
                            visible: !alertRow.wasRead
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 20
                            Layout.alignment: Qt.AlignVCenter
                            color: "red"

                            Text {
                                objectName: "newText"
                                anchors.centerIn: parent
                                visible: !alertRow.isLoading
                                text: "New"
                                font: Fonts.text_medium_1
                                color: Colors.text_1
                            }

                            CVLoadingWheel {
                                objectName: "dismissWheel"
                                anchors.centerIn: parent
                                equidistant: false
                                width: 20
                                height: 20
                                visible: alertRow.isLoading
                            }
                        }
                    }

                    MouseArea {
                        objectName: "alertArea"
                        anchors.fill: parent
                        enabled: !alertRow.isLoading && !alertRow.wasRead
                        hoverEnabled: enabled
                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: controller.dismissAlert(alertRow.modelData.id)
                    }
                }
            }
        }
    }

    CVLoadingWheel {
        objectName: "alertsLoadingWheel"
        equidistant: false
        width: 24
        height: 24
        anchors.horizontalCenter: alertsArea.horizontalCenter
        anchors.bottom: emptyText.top
        anchors.bottomMargin: 25
        visible: controller.rows.length === 0 && controller.itemsListModel.isLoading
    }

    Text {
        id: emptyText

        objectName: "emptyAlertsText"
        anchors.centerIn: alertsArea
        visible: controller.rows.length === 0
        text: controller.itemsListModel.isLoading ? "Alerts loading..." : "No alerts"
        font: Fonts.text_medium_1
        color: Colors.text_1
    }
}
