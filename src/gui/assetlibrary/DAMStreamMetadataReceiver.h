#pragma once

#include <Corvanta/Backend/DAMEntities.h>

#include <string>

class QObject;

// Where the sidecar manager reports the library's record of each library stream's file, by stream
// key: the metadata pop-up of a library stream's tile. The pop-up belongs to a view above this layer,
// so the manager knows it only through this interface.
class DAMStreamMetadataReceiver {
public:
    // Stores the record of that stream, replacing an earlier one, and shows it if it is the shown stream.
    virtual void SetFileInfo(std::string streamId, Corvanta::Backend::DAMItemEntity info) = 0;
    virtual void RemoveFileInfo(std::string streamId) = 0;
    // The object whose destruction ends the reports.
    virtual QObject *GetReceiverObject() = 0;

protected:
    ~DAMStreamMetadataReceiver() = default;
};
