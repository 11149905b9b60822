#pragma once

#include "assetlibrary/DAMStreamMetadataReceiver.h"

#include <Corvanta/Backend/DAMEntities.h>

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <string>

// The metadata pop-up's record keeper: the library's record of the file of every library stream the
// sidecar manager reported, by stream key. It shows the record of the stream named by its QML property
// "streamItemId" in the properties "fileName", "fileOwner", "created", "modified" and "size", which
// the pop-up's document declares.
class DAMStreamMetadataController : public QQuickItem, public DAMStreamMetadataReceiver {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DAMStreamMetadataController(QQuickItem *parent = nullptr);

    void SetFileInfo(std::string streamId, Corvanta::Backend::DAMItemEntity info) override;
    void RemoveFileInfo(std::string streamId) override;
    QObject *GetReceiverObject() override { return this; }

    // Without a record of the shown stream the shown values stay as they are.
    Q_INVOKABLE void updateFileInfo();

private:
    std::map<std::string, Corvanta::Backend::DAMItemEntity> fileInfos;
};
