import QtQuick
import gui

// A browser view that a document places like any item (see WebView2Window). Who needs the address
// the page moved to finds the window by its object name "webView2Window".
EmbeddedWindowItem {
    id: root

    property url url

    signal navigationCompleted(bool success)
    signal messageReceived(string message)

    function evaluateJavaScript(script, callback) {
        webViewWindow.evaluateJavaScript(script, callback);
    }

    function clearBrowsingData() {
        webViewWindow.clearBrowsingData();
    }

    Component.onCompleted: webViewWindow.reset()

    embeddedWindow: WebView2Window {
        id: webViewWindow

        objectName: "webView2Window"
        url: root.url

        onIsInitializedChanged: {
            if (webViewWindow.isInitialized)
                webViewWindow.updateWebViewBounds(root.width, root.height);
        }
        onNavigationCompleted: success => root.navigationCompleted(success)
        onMessageReceived: message => root.messageReceived(message)
    }
}
