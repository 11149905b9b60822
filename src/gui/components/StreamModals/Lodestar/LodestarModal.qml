import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The editing-application stream dialog: the settings column on the left, the preview of the chosen
// source on the right. Its flavour (the application) sets the title and which sources are offered.
LodestarModalController {
    id: root

    enum LodestarSpecialization { Generic = 0, Avid = 1, PremierePro = 2 }

    function open() {
        streamModal.open();
    }

    objectName: "lodestarModalController"

    Component.onDestruction: streamModal.close()

    StreamModal {
        id: streamModal

        objectName: "lodestarStreamModal"
        modalContainer: root.parent
        controller: root
        title: root.specialization === LodestarModal.LodestarSpecialization.Avid
               ? qsTr("Stream Avid Media Composer (Lodestar)")
               : root.specialization === LodestarModal.LodestarSpecialization.PremierePro
                 ? qsTr("Stream Premiere Pro (Lodestar)") : qsTr("Stream Lodestar")
        modalBody: Item {
            implicitWidth: 780
            implicitHeight: 640

            RowLayout {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 16

                Flickable {
                    id: flickable

                    objectName: "lodestarSettingsArea"
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    clip: true
                    contentWidth: width
                    contentHeight: settings.height
                    boundsBehavior: Flickable.StopAtBounds

                    ScrollBar.vertical: CVScrollBar {
                        id: scrollBar

                        frame: flickable
                        isScrollBarNeeded: flickable.height < settings.height
                    }

                    WheelHandler {
                        onWheel: (wheel) => scrollBar.scrollElements(wheel)
                    }

                    LodestarSettings {
                        id: settings

                        width: flickable.width
                    }
                }

                SourcePreview {
                    objectName: "sourcePreview"
                    isLodestar: true
                    Layout.preferredWidth: 280
                    Layout.alignment: Qt.AlignTop
                }
            }
        }
    }
}
