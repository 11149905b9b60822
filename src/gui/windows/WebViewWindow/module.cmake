# The browser view that a Qt Quick scene places like an item: a window of its own, running Qt WebView,
# kept as a native child over the item's rectangle.
corvanta_gui_files(
    SOURCES
        WebView2Window.cpp WebView2Window.h
        WebView2WindowImpl.cpp WebView2WindowImpl.h
        WebPageScripts.cpp WebPageScripts.h
        EmbeddedWindowItem.cpp EmbeddedWindowItem.h
    QML
        WebView2.qml
        WebViewPage.qml
)
