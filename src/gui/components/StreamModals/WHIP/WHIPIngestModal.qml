import QtQuick
import gui

StreamModalFrame {
    objectName: "whipIngestModal"

    title: qsTr("WHIP ingest")
    description: qsTr("Connection details for an outside encoder.")
}
