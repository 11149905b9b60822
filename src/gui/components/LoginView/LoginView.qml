import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The sign-in screen: header with the logo, alerts and help; body with the e-mail, sign-up and room link.
LoginViewController {
    id: loginViewController

    enum AccessType {
        Default,
        PrivateRoom
    }

    objectName: "loginViewController"
    anchors.fill: parent

    LandingView {
        headerContent: Component {
            LoginHeaderView {
                controller: loginViewController
            }
        }
        bodyContent: Component {
            LoginActionsView {}
        }
    }
}
