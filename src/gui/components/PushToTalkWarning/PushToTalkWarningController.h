#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class ViewContext;

// The reminder, on entering a conference room, that the microphone opens only while the push-to-talk
// key is held; it offers to stop the reminder for good. The root of its own document.
class PushToTalkWarningController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pushToTalkKey READ GetPushToTalkKey WRITE SetPushToTalkKey NOTIFY PushToTalkKeyChanged)
public:
    explicit PushToTalkWarningController(QQuickItem *parent = nullptr);

    // Shows the reminder in the window's scene for the key of that stored text (already known to read
    // as a number); null when the user turned the reminder off or there is no scene to show it in.
    static PushToTalkWarningController *Open(std::shared_ptr<ViewContext> mainWindow, const std::string &keyText);

    QString GetPushToTalkKey() const { return pushToTalkKey; }
    // Announces every write, also of the same text.
    void SetPushToTalkKey(const QString &value);

    // "Do not show again".
    Q_INVOKABLE void disableWarning();

signals:
    void PushToTalkKeyChanged();

private:
    QString pushToTalkKey;
};
