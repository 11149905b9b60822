#pragma once

#include <QPoint>
#include <QQuickView>

// The updater's frameless window: a left-button drag that starts anywhere in it moves it, by the
// cursor's displacement in screen coordinates. The drag consumes nothing, so buttons and lists under
// the cursor work as usual.
class MovableWindow : public QQuickView {
    Q_OBJECT
public:
    explicit MovableWindow(QWindow *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint lastCursorPosition;
};
