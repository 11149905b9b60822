#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

class QQmlEngine;
class QQuickItem;
class WebView2Window;

// The state of one WebView2Window: its page (a Qt WebView item in the window's scene), the address
// waiting for it, and the scripts that have not answered yet.
class WebView2WindowImpl : public QObject {
    Q_OBJECT
public:
    explicit WebView2WindowImpl(WebView2Window &owner);
    ~WebView2WindowImpl() override;

    // Ends the page; the addresses stay as they are.
    void Cleanup();
    void CreateWebView();
    void Navigate(const QUrl &url);
    void EvaluateJavaScript(const QString &script, const QJSValue &callback);
    void ClearBrowsingData();
    void UpdateBounds(int width, int height);

    bool isInitialized = false;
    QUrl pendingUrl;
    QUrl currentUrl;
    QString userDataFolder;

private slots:
    void OnNavigationStarted(const QUrl &url);
    void OnNavigationFinished(bool success);
    void OnScriptFinished(int ticket, const QVariant &answer);
    void OnPageUrlChanged();
    void OnTitleChanged();

private:
    using ScriptHandler = std::function<void(const QVariant &answer)>;
    void RunScript(const QString &script, ScriptHandler handler);
    void SetCurrentUrl(const QUrl &url);

    WebView2Window &owner;
    std::unique_ptr<QQmlEngine> engine;
    QPointer<QQuickItem> page;
    // Answers of a page that was ended never arrive: the map goes with the page.
    std::map<int, ScriptHandler> runningScripts;
    int lastTicket = 0;
};
