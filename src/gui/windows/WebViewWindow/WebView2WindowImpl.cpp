#include "WebView2WindowImpl.h"

#include "WebPageScripts.h"
#include "WebView2Window.h"

#include <Corvanta/Logger.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStandardPaths>

namespace {

constexpr auto WebView2WindowImplCategory = "WebView";
const auto PageDocument = QStringLiteral("qrc:/corvanta/gui/windows/WebViewWindow/WebViewPage.qml");

} // namespace

WebView2WindowImpl::WebView2WindowImpl(WebView2Window &owner)
    : userDataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                     QStringLiteral("/WebView2UserData")),
      owner(owner)
{
    QDir().mkpath(userDataFolder);
}

WebView2WindowImpl::~WebView2WindowImpl()
{
    // The window is going: nobody is left to hear that it is no longer initialised.
    const QSignalBlocker blocker(owner);
    Cleanup();
    // Pages still waiting for their deferred end go now, while the engine that made them exists.
    qDeleteAll(children());
}

// The page may be what is calling (a handler of its navigation or of a script's answer): it leaves the
// scene and falls silent now, and ends on a later turn of the event loop.
void WebView2WindowImpl::Cleanup()
{
    if (page) {
        disconnect(page, nullptr, this, nullptr);
        page->setVisible(false);
        page->setParentItem(nullptr);
        page->deleteLater();
        page.clear();
    }
    runningScripts.clear();
    isInitialized = false;
    emit owner.IsInitializedChanged();
}

void WebView2WindowImpl::CreateWebView()
{
    if (isInitialized)
        return;
    if (!engine)
        engine = std::make_unique<QQmlEngine>();
    QQmlComponent component(engine.get(), QUrl(PageDocument));
    QObject *created = component.create();
    page = qobject_cast<QQuickItem *>(created);
    if (!page) {
        delete created;
        LOG(Corvanta::Logger::Error, WebView2WindowImplCategory, "Cannot create the web view: %s", qPrintable(component.errorString()));
        return;
    }
    page->setParent(this);
    page->setParentItem(owner.contentItem());
    UpdateBounds(owner.width(), owner.height());
    connect(page, SIGNAL(navigationStarted(QUrl)), this, SLOT(OnNavigationStarted(QUrl)));
    connect(page, SIGNAL(navigationFinished(bool)), this, SLOT(OnNavigationFinished(bool)));
    connect(page, SIGNAL(scriptFinished(int, QVariant)), this, SLOT(OnScriptFinished(int, QVariant)));
    connect(page, SIGNAL(urlChanged()), this, SLOT(OnPageUrlChanged()));
    connect(page, SIGNAL(titleChanged()), this, SLOT(OnTitleChanged()));

    isInitialized = true;
    emit owner.IsInitializedChanged();
    if (!pendingUrl.isEmpty()) {
        Navigate(pendingUrl);
        pendingUrl.clear();
    }
}

void WebView2WindowImpl::Navigate(const QUrl &url)
{
    if (!isInitialized || !page) {
        pendingUrl = url;
        return;
    }
    // Set first: the page reports its new address while it is still being told.
    currentUrl = url;
    page->setProperty("url", url);
    emit owner.URLChanged(currentUrl);
}

void WebView2WindowImpl::EvaluateJavaScript(const QString &script, const QJSValue &callback)
{
    if (!isInitialized || !page)
        return;
    ScriptHandler handler;
    if (callback.isCallable()) {
        handler = [callback](const QVariant &answer) mutable {
            // The engine that made the callback may have ended while the page was busy.
            if (!callback.isCallable())
                return;
            const auto result = WebPageScripts::ReadResult(answer);
            if (result.failed)
                callback.call({QJSValue(QStringLiteral("Error executing script")), QJSValue(true)});
            else
                callback.call({QJSValue(result.json), QJSValue(false)});
        };
    }
    RunScript(WebPageScripts::WrapForResult(script), std::move(handler));
}

void WebView2WindowImpl::ClearBrowsingData()
{
    if (!isInitialized || !page)
        return;
    QMetaObject::invokeMethod(page, "deleteAllCookies");
    RunScript(WebPageScripts::ClearStorage(), {});
}

void WebView2WindowImpl::UpdateBounds(int width, int height)
{
    if (page)
        page->setSize(QSizeF(width, height));
}

void WebView2WindowImpl::OnNavigationStarted(const QUrl &url)
{
    SetCurrentUrl(url);
}

// The message bridge goes in before anyone hears of the completion, so that a script the
// application runs in answer finds it.
void WebView2WindowImpl::OnNavigationFinished(bool success)
{
    if (success)
        RunScript(WebPageScripts::MessageBridge(), {});
    emit owner.navigationCompleted(success);
}

void WebView2WindowImpl::OnScriptFinished(int ticket, const QVariant &answer)
{
    auto node = runningScripts.extract(ticket);
    if (!node.empty())
        node.mapped()(answer);
}

// Redirects move the page without a new navigation start.
void WebView2WindowImpl::OnPageUrlChanged()
{
    SetCurrentUrl(page->property("url").toUrl());
}

void WebView2WindowImpl::OnTitleChanged()
{
    if (!WebPageScripts::IsMessageBell(page->property("title").toString()))
        return;
    RunScript(WebPageScripts::TakeMessages(), [this](const QVariant &answer) {
        for (const QString &message : WebPageScripts::ReadMessages(answer))
            emit owner.messageReceived(message);
    });
}

void WebView2WindowImpl::RunScript(const QString &script, ScriptHandler handler)
{
    const int ticket = ++lastTicket;
    if (handler)
        runningScripts.emplace(ticket, std::move(handler));
    QMetaObject::invokeMethod(page, "evaluate", Q_ARG(QVariant, ticket), Q_ARG(QVariant, script));
}

void WebView2WindowImpl::SetCurrentUrl(const QUrl &url)
{
    if (url.isEmpty() || url == currentUrl)
        return;
    currentUrl = url;
    emit owner.URLChanged(currentUrl);
}
