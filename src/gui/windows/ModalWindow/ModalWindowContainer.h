#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// Root of the modal frame's document: carries the frame's settings between the window that uses the
// frame and the document that draws it.
class ModalWindowContainer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow *rootWindow READ GetRootWindow NOTIFY RootWindowChanged)
    Q_PROPERTY(bool resizeEnabled READ IsResizeEnabled WRITE SetResizeEnabled NOTIFY ResizeEnabledChanged)
    Q_PROPERTY(bool dragEnabled READ IsDragEnabled WRITE SetDragEnabled NOTIFY DragEnabledChanged)
    Q_PROPERTY(bool titleBarEnabled READ IsTitleBarEnabled WRITE SetTitleBarEnabled NOTIFY TitleBarEnabledChanged)
    Q_PROPERTY(QString modalName READ GetModalName WRITE SetModalName NOTIFY ModalNameChanged)
    Q_PROPERTY(QRect availableScreenGeometry READ GetAvailableScreenGeometry)
    Q_PROPERTY(bool addBorders READ IsAddBorders WRITE SetAddBorders NOTIFY AddBordersChanged)
public:
    ModalWindowContainer() = default;
    ~ModalWindowContainer() override;

    QWindow *GetRootWindow() const { return rootWindow; }
    void SetRootWindow(QWindow *window);
    bool IsResizeEnabled() const { return resizeEnabled; }
    void SetResizeEnabled(bool enabled);
    bool IsDragEnabled() const { return dragEnabled; }
    void SetDragEnabled(bool enabled);
    bool IsTitleBarEnabled() const { return titleBarEnabled; }
    void SetTitleBarEnabled(bool enabled);
    QString GetModalName() const { return modalName; }
    void SetModalName(const QString &name);
    // The available area of the root window's screen; null without a root window.
    QRect GetAvailableScreenGeometry() const;
    bool IsAddBorders() const { return addBorders; }
    void SetAddBorders(bool enabled);

    Q_INVOKABLE void hideWindowStandardButtons();
    // Closes the root window on a later turn of the event loop, after the caller's handler has returned.
    Q_INVOKABLE void close();

signals:
    void RootWindowChanged();
    void ResizeEnabledChanged();
    void DragEnabledChanged();
    void ModalNameChanged();
    void TitleBarEnabledChanged();
    void AddBordersChanged();

private:
    QPointer<QWindow> rootWindow;
    QString modalName = QStringLiteral("Modal Name");
    bool resizeEnabled = false;
    bool dragEnabled = false;
    bool titleBarEnabled = false;
    bool addBorders = true;
};
