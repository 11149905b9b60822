import QtWebView

// The page of a WebView2Window. Script callbacks and load requests only exist on the QML side of Qt
// WebView, so this document turns them into plain signals for the window's C++.
WebView {
    id: root

    signal navigationStarted(url address)
    signal navigationFinished(bool success)
    signal scriptFinished(int ticket, var result)

    function evaluate(ticket, script) {
        root.runJavaScript(script, result => root.scriptFinished(ticket, result));
    }

    onLoadingChanged: request => {
        if (request.status === WebView.LoadStartedStatus)
            root.navigationStarted(request.url);
        else
            root.navigationFinished(request.status === WebView.LoadSucceededStatus);
    }
}
