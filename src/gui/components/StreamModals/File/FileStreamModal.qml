import QtQuick
import gui

StreamModalFrame {
    objectName: "fileStreamModal"
    property bool isUrl
    property bool flag
    property string firstText
    property string secondText

    title: qsTr("Stream a file")
    description: qsTr("Choose a file or a URL to share with the room.")
}
