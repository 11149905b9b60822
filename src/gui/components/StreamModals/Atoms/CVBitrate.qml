import QtQuick
import QtQuick.Controls
import gui

// The maximum video bit rate of the stream a dialog will start, in kbit/s: a framed number box and a
// slider, both showing the controller's bitRate. A drag writes every step it reaches; a typed number
// is written when it is confirmed (Return, Enter, or the box losing the focus), clamped to the limits
// but not snapped to the slider's steps.
Row {
    id: root

    property var textDisplay: qsTr("Max. bit rate (kbps)")
    property int minBitRate: 0
    property int maxBitRate: 0
    property int sliderWidth: 100
    property int textBoxWidth: 140
    property int textBoxheight: 48
    property var controller

    // parseInt reads as ECMAScript does: leading spaces, a sign, "0x", the digits up to the first
    // other character; a text that does not start with a number gives none.
    function commit() {
        const typed = parseInt(textInput.text);
        slider.value = isNaN(typed) ? root.minBitRate : typed;
        textInput.text = Qt.binding(() => Math.round(slider.value).toString());
        if (root.controller)
            root.controller.bitRate = slider.value;
        if (root.controller)
            slider.value = Qt.binding(() => root.controller.bitRate);
        else
            slider.value = Qt.binding(() => 1000);
    }

    spacing: 10

    Rectangle {
        objectName: "bitRateTextBox"
        implicitWidth: root.textBoxWidth
        implicitHeight: root.textBoxheight
        color: "transparent"
        border.width: 1
        border.color: Colors.background_light_20
        radius: 3

        Column {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter

            Text {
                leftPadding: 18
                text: root.textDisplay
                font: Fonts.heading_regular_7
                color: Colors.text_6
            }

            TextInput {
                id: textInput

                objectName: "bitRateTextInput"
                leftPadding: 18
                width: root.textBoxWidth - 18
                font: Fonts.heading_regular_7
                color: Colors.text_1
                selectByMouse: true
                text: Math.round(slider.value).toString()
                onEditingFinished: root.commit()
            }
        }
    }

    Slider {
        id: slider

        objectName: "bitRateSlider"
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: root.sliderWidth
        from: root.minBitRate
        to: root.maxBitRate
        stepSize: 500
        snapMode: Slider.SnapAlways
        value: root.controller ? root.controller.bitRate : 1000
        onMoved: {
            if (root.controller)
                root.controller.bitRate = slider.value;
        }

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            implicitWidth: root.sliderWidth
            implicitHeight: 4
            width: slider.availableWidth
            height: implicitHeight
            radius: 2
            color: Colors.background_light_20

            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                color: Colors.background_light_80
                radius: 2
            }
        }

        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            implicitWidth: 12
            implicitHeight: 12
            radius: 10
            color: "#FFf9fafb"
            border.color: Colors.background_light_20
        }
    }
}
