#include "WebView2Window.h"

#include "WebView2WindowImpl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QResizeEvent>
#include <QtWebView/qtwebviewfunctions.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

bool HasWebViewPlugin()
{
    const auto interfaceId = QStringLiteral("org.qt-project.Qt.QWebViewPluginInterface");
    for (const QString &libraryPath : QCoreApplication::libraryPaths()) {
        const QDir folder(libraryPath + QStringLiteral("/webview"));
        for (const QString &file : folder.entryList(QDir::Files)) {
            // Reads the plug-in's metadata without loading it.
            const QPluginLoader plugin(folder.filePath(file));
            if (plugin.metaData().value(QStringLiteral("IID")).toString() == interfaceId)
                return true;
        }
    }
    return false;
}

bool HasWebViewQmlModule()
{
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::QmlImportsPath) + QStringLiteral("/QtWebView/qmldir"));
}

// The web engine will not start as root with its sandbox on, and takes the whole process with it.
bool CanStartWebEngine()
{
#ifdef Q_OS_UNIX
    return geteuid() != 0 || !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX");
#else
    return true;
#endif
}

} // namespace

WebView2Window::WebView2Window(QWindow *parent) : QQuickWindow(parent), impl(std::make_unique<WebView2WindowImpl>(*this))
{
    setFlags(Qt::FramelessWindowHint);
}

WebView2Window::~WebView2Window() = default;

bool WebView2Window::IsWebView2Available()
{
    return CanStartWebEngine() && HasWebViewQmlModule() && HasWebViewPlugin();
}

// Loading the web engine quietly moves the process's Qt Quick windows to OpenGL. The client renders
// through Vulkan, so the choice is made again here and once more after the application object
// exists (CorvantaApp::SelectGraphicsApi); web pages are then composited in software.
void WebView2Window::InitializeWebViewBackend()
{
    QtWebView::initialize();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Vulkan);
}

QUrl WebView2Window::GetUrl() const
{
    return impl->currentUrl;
}

void WebView2Window::SetUrl(const QUrl &url)
{
    impl->Navigate(url);
}

bool WebView2Window::IsInitialized() const
{
    return impl->isInitialized;
}

void WebView2Window::reset()
{
    impl->Cleanup();
    impl->CreateWebView();
}

void WebView2Window::evaluateJavaScript(const QString &script, const QJSValue &callback)
{
    impl->EvaluateJavaScript(script, callback);
}

void WebView2Window::evaluateJavaScript(const QString &script)
{
    impl->EvaluateJavaScript(script, QJSValue());
}

void WebView2Window::clearBrowsingData()
{
    impl->ClearBrowsingData();
}

void WebView2Window::updateWebViewBounds(int width, int height)
{
    impl->UpdateBounds(width, height);
}

void WebView2Window::resizeEvent(QResizeEvent *event)
{
    QQuickWindow::resizeEvent(event);
    updateWebViewBounds(event->size().width(), event->size().height());
}
