import QtQuick
import QtQuick.Layouts
import gui

// The dashboard on screen: a loading screen until the dashboard's data is there, then the top bar
// above the room grid, with the version label in the corner of both. The grid and the tiles reach this
// root by its id.
DashboardViewController {
    id: dashboardViewController

    enum ViewState { Loading, Dashboard }

    property string version

    objectName: "dashboardViewController"
    anchors.fill: parent

    CVLoadingView {
        objectName: "dashboardLoadingView"
        visible: dashboardViewController.viewState === DashboardView.ViewState.Loading
    }

    ColumnLayout {
        id: dashboardContent

        objectName: "dashboardContent"
        anchors.fill: parent
        spacing: 0
        visible: dashboardViewController.viewState === DashboardView.ViewState.Dashboard

        DashboardTopBar {
            id: dashboardTopBar

            objectName: "dashboardTopBar"
            Layout.fillWidth: true
            // The bar's own property of that name would shadow the root's id here.
            dashboardViewController: dashboardContent.parent
            dashboardState: dashboardRooms.dashboardState
        }

        DashboardRooms {
            id: dashboardRooms

            objectName: "dashboardRooms"
            visible: dashboardViewController.viewState === DashboardView.ViewState.Dashboard
            dashboardState: dashboardViewController.dashboardState
            dashboardRoomsController: DashboardRoomsController {
                objectName: "dashboardRoomsController"
            }
            Layout.topMargin: 20
            Layout.bottomMargin: 20
            Layout.alignment: Qt.AlignLeft
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    Text {
        objectName: "versionLabel"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        z: 999
        color: Colors.text_1
        font.family: "Helvetica"
        font.pointSize: 10
        text: "Version " + dashboardViewController.version

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onClicked: dashboardViewController.openAbout()
        }
    }
}
