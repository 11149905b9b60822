import QtQuick
import gui

// The live support chat page in the window's browser view.
Item {
    id: controller

    property url url


    Loader {
        anchors.fill: parent
        sourceComponent: webView2
    }

    Component {
        id: webView2

        WebView2 {
            objectName: "supportChatView"
            url: controller.url
        }
    }
}
