#pragma once

#include <QJSValue>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class WebView2WindowImpl;

// A browser view in a window of its own, for Qt Quick scenes: the WebView2 component keeps it as a
// native child over an item's rectangle. It navigates, runs scripts with their results handed to
// JavaScript callbacks, forwards the texts that pages post (`window.corvanta.postMessage(text)`)
// and clears browsing data. Built on Qt WebView; everything happens on the GUI thread.
class WebView2Window : public QQuickWindow {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ GetUrl WRITE SetUrl NOTIFY URLChanged)
    Q_PROPERTY(bool isInitialized READ IsInitialized NOTIFY IsInitializedChanged)
public:
    explicit WebView2Window(QWindow *parent = nullptr);
    ~WebView2Window() override;

    // Whether a web view can be shown here; when not, callers open pages in the system browser.
    static bool IsWebView2Available();
    // Qt WebView's start-up, before the application object exists (see the definition).
    static void InitializeWebViewBackend();

    QUrl GetUrl() const;
    void SetUrl(const QUrl &url);
    bool IsInitialized() const;

    // Ends the current page and web view, then creates a new one: addresses set meanwhile are kept.
    Q_INVOKABLE void reset();
    // Calls `callback(resultJson, false)` with the script's completion value as JSON text, or
    // `callback("Error executing script", true)` when the script fails. Nothing happens before the
    // web view is ready.
    Q_INVOKABLE void evaluateJavaScript(const QString &script, const QJSValue &callback);
    Q_INVOKABLE void evaluateJavaScript(const QString &script);
    // Cookies of every site, and the shown page's local and session storage.
    Q_INVOKABLE void clearBrowsingData();
    Q_INVOKABLE void updateWebViewBounds(int width, int height);

signals:
    void IsInitializedChanged();
    void URLChanged(QUrl url);
    void navigationCompleted(bool success);
    void messageReceived(QString message);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<WebView2WindowImpl> impl;
};
