#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <set>

namespace Corvanta::Backend {
struct RoomEntity;
struct UserAccessEntity;
}

// What the room offers and what the local user may do in it, by the service's feature and permission
// numbers. The room replaces it whole when the access changes; a default one allows nothing.
class RoomAccess : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The room owns its access object")
    Q_PROPERTY(bool isRoomDrawingsEnabled READ IsRoomDrawingsEnabled CONSTANT)
    Q_PROPERTY(bool userCanDeleteAllDrawings READ UserCanDeleteAllDrawings CONSTANT)
    Q_PROPERTY(bool isRoomRecordingEnabled READ IsRoomRecordingEnabled CONSTANT)
    Q_PROPERTY(bool userCanRecord READ UserCanRecord CONSTANT)
    Q_PROPERTY(bool isRoomDamEnabled READ IsRoomDamEnabled CONSTANT)
    Q_PROPERTY(bool isRoomMfaRequired READ IsRoomMfaRequired CONSTANT)
public:
    enum Feature { Drawings = 4, LegacyRecording = 7, Recording = 8, AssetLibrary = 16 };
    enum Permission { DeleteAllDrawings = 5, Record = 11 };

    RoomAccess();
    RoomAccess(const Corvanta::Backend::RoomEntity &room, const Corvanta::Backend::UserAccessEntity &user);
    // Just the two drawing switches, for rooms that know nothing else.
    RoomAccess(bool roomDrawingsEnabled, bool canDeleteAllDrawings);

    bool IsRoomDrawingsEnabled() const { return features.count(Drawings) > 0; }
    bool UserCanDeleteAllDrawings() const { return permissions.count(DeleteAllDrawings) > 0; }
    bool IsRoomRecordingEnabled() const { return features.count(LegacyRecording) || features.count(Recording); }
    bool IsRoomNonLegacyRecordingEnabled() const { return features.count(Recording) > 0; }
    bool UserCanRecord() const { return permissions.count(Record) > 0; }
    bool IsRoomDamEnabled() const { return features.count(AssetLibrary) > 0; }
    bool IsRoomMfaRequired() const { return mfaRequired; }
    bool UserIsViewerOnly() const { return viewerOnly; }

    bool Equals(const RoomAccess &other) const
    {
        return features == other.features && permissions == other.permissions && mfaRequired == other.mfaRequired &&
               viewerOnly == other.viewerOnly;
    }
    friend bool operator==(const RoomAccess &a, const RoomAccess &b) { return a.Equals(b); }

private:
    std::set<int> features;
    std::set<int> permissions;
    bool mfaRequired = false;
    bool viewerOnly = false;
};
