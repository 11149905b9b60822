import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

CVDropdownPopup {
    id: strokeDropdown

    property color controllerColor: controller.primaryColor
    property bool isPrimaryColor: true

    function setColor(colorSelected) {
        if (isPrimaryColor)
            controller.primaryColor = colorSelected
        else
            controller.secondaryColor = colorSelected
    }

    function channelText(value) {
        return Math.round(255 * value).toString()
    }

    x: parent ? parent.width : 0
    y: 0

    popupContent: CVDropdownBase {
        size: CVDropdownBase.Size.Medium
        theme: CVDropdownBase.Theme.Light
        clip: true

        dropdownItem: ColumnLayout {
            Repeater {
                model: [["white", "red", "green", "blue", "#333333"],
                        ["#F0F0F0", "beige", "paleGreen", "orchid", "orange"]]

                delegate: RowLayout {
                    required property var modelData
                    Layout.alignment: Qt.AlignHCenter

                    Repeater {
                        model: parent.modelData

                        delegate: Rectangle {
                            required property var modelData
                            objectName: "swatch_" + modelData
                            width: 24
                            height: 24
                            color: modelData
                            border.color: "white"

                            MouseArea {
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: strokeDropdown.setColor(parent.color)
                            }
                        }
                    }
                }
            }

            GridLayout {
                Layout.alignment: Qt.AlignHCenter
                columns: 4
                rows: 2
                columnSpacing: 10
                rowSpacing: 0

                Repeater {
                    model: ["R", "G", "B", "A"]
                    delegate: Text {
                        required property string modelData
                        text: modelData
                        font: Fonts.text_medium_1
                        color: Colors.text_1
                    }
                }

                Repeater {
                    model: [
                        { name: "redChannelValue", channel: 0 },
                        { name: "greenChannelValue", channel: 1 },
                        { name: "blueChannelValue", channel: 2 },
                        { name: "alphaChannelValue", channel: 3 }
                    ]

                    delegate: Rectangle {
                        required property var modelData
                        width: 25
                        height: 20
                        color: Colors.background_light_80

                        TextInput {
                            objectName: parent.modelData.name
                            anchors.fill: parent
                            wrapMode: parent.modelData.channel === 3 ? TextEdit.WrapAnywhere : TextEdit.NoWrap
                            validator: IntValidator { bottom: 0; top: 255 }
                            text: {
                                const c = strokeDropdown.controllerColor
                                return strokeDropdown.channelText([c.r, c.g, c.b, c.a][parent.modelData.channel])
                            }
                            onTextEdited: {
                                const c = strokeDropdown.controllerColor
                                const channels = [c.r, c.g, c.b, c.a]
                                channels[parent.modelData.channel] = (text === "" ? 0 : parseInt(text)) / 255
                                strokeDropdown.setColor(Qt.rgba(channels[0], channels[1], channels[2], channels[3]))
                            }
                        }
                    }
                }
            }
        }
    }
}
