/*
 * Keeps file records by stream key on the controller's own thread and, after each change, copies
 * the shown stream's record into properties that the pop-up's document declares.
 */
#include "DAMStreamMetadataController.h"

#include "utils/ThreadHandOff.h"

DAMStreamMetadataController::DAMStreamMetadataController(QQuickItem *parent) : QQuickItem(parent) {}

void DAMStreamMetadataController::SetFileInfo(std::string streamId, Corvanta::Backend::DAMItemEntity info)
{
    // The records and the shown properties belong to the pop-up's thread, whoever reports.
    RunOnThreadOf(this, [this, streamId = std::move(streamId), info = std::move(info)] {
        // A second report for the same key replaces the first.
        fileInfos[streamId] = info;
        updateFileInfo();
    });
}

void DAMStreamMetadataController::RemoveFileInfo(std::string streamId)
{
    RunOnThreadOf(this, [this, streamId = std::move(streamId)] {
        fileInfos.erase(streamId);
        updateFileInfo();
    });
}

void DAMStreamMetadataController::updateFileInfo()
{
    // The key is read afresh on each call, so updateFileInfo has to run again after streamItemId
    // changes.
    const std::string key = property("streamItemId").toString().toStdString();
    const auto it = fileInfos.find(key);
    if (it == fileInfos.end())
        return;
    const auto &info = it->second;
    setProperty("fileName", QString::fromStdString(info.name));
    setProperty("fileOwner", QString::fromStdString(info.owner));
    setProperty("created", QString::fromStdString(info.createdAt));
    setProperty("modified", QString::fromStdString(info.modifiedAt));
    setProperty("size", info.sizeBytes);
}
