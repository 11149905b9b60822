#pragma once

#include "components/StreamModals/DeckLinkOutput/DeckLinkOutputSettingsController.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class ViewContext;
class StreamRoom;

// The "Output to DeckLink" dialog of one room stream: on START the stream's item plays it out on the
// chosen card with the chosen settings, and the start is recorded. The output then belongs to the
// stream's tile.
class DeckLinkOutputModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool startStreamEnabled READ IsStartStreamEnabled NOTIFY StartStreamEnabledChanged)
public:
    explicit DeckLinkOutputModalController(QQuickItem *parent = nullptr);

    // Creates the dialog of the stream under `parent` and opens it; null when the window, its QML
    // engine, the document or the room is missing.
    static DeckLinkOutputModalController *Open(std::shared_ptr<ViewContext> window, QQuickItem *parent,
                                               const std::string &streamId);

    bool IsStartStreamEnabled() const;
    DeckLinkOutputSettingsController *GetSettings() const { return settings; }

    Q_INVOKABLE void execute();
    Q_INVOKABLE void closeModal();

signals:
    void StartStreamEnabledChanged();

private:
    std::weak_ptr<StreamRoom> room;
    QPointer<DeckLinkOutputSettingsController> settings;
};
