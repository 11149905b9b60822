/*
 * Answers yes-or-no questions about a room and its local user from two stored records, mostly by
 * looking a number up in the room's feature set or the user's permission set. Some answers need
 * both, so that a permission counts only while the room has the matching feature. The properties
 * are constant: QML gets no change notice for them and sees new answers only through a new object.
 * Getters build on each other in places, so a change to one can move another.
 */
#pragma once

#include <Corvanta/Backend/RoomAccessEntity.h>

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the room offers and what the local user may do in it, read from the service's room and user
// records by the service's feature and permission numbers. Immutable: the room replaces it whole when
// the access changes, so any thread may read it. A default one allows nothing.
class RoomAccess : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The room owns its access object")
    Q_PROPERTY(bool isRoomMfaRequired READ IsRoomMfaRequired CONSTANT)
    Q_PROPERTY(bool isRoomPublic READ IsRoomPublic CONSTANT)
    Q_PROPERTY(bool isRoomViewOnly READ IsRoomViewOnly CONSTANT)
    Q_PROPERTY(bool isSanctum READ IsSanctum CONSTANT)
    Q_PROPERTY(bool isRoomWatermarkEnabled READ IsRoomWatermarkEnabled CONSTANT)
    Q_PROPERTY(bool isRoomForensicWatermarkEnabled READ IsRoomForensicWatermarkEnabled CONSTANT)
    Q_PROPERTY(bool isParallelStreamsEnabled READ IsParallelStreamsEnabled CONSTANT)
    Q_PROPERTY(bool isLodestarAvidEnabled READ IsLodestarAvidEnabled CONSTANT)
    Q_PROPERTY(bool isLodestarPremiereProEnabled READ IsLodestarPremiereProEnabled CONSTANT)
    Q_PROPERTY(bool isWHIPIngestEnabled READ IsWHIPIngestEnabled CONSTANT)
    Q_PROPERTY(bool isRoomDamEnabled READ IsRoomDamEnabled CONSTANT)
    Q_PROPERTY(bool isRoomDamBoxEnabled READ IsRoomDamBoxEnabled CONSTANT)
    Q_PROPERTY(bool isAppShareEnabled READ IsAppShareEnabled CONSTANT)
    Q_PROPERTY(bool isAppBoxHubsEnabled READ IsAppBoxHubsEnabled CONSTANT)
    Q_PROPERTY(bool isAppDisguiseCloudEnabled READ IsAppDisguiseCloudEnabled CONSTANT)
    Q_PROPERTY(bool isAppFlowProductionTrackingEnabled READ IsAppFlowProductionTrackingEnabled CONSTANT)
    Q_PROPERTY(bool isAppFrameioEnabled READ IsAppFrameioEnabled CONSTANT)
    Q_PROPERTY(bool isAppIconikEnabled READ IsAppIconikEnabled CONSTANT)
    Q_PROPERTY(bool isAppMediaSiloEnabled READ IsAppMediaSiloEnabled CONSTANT)
    Q_PROPERTY(bool isAppSyncSketchEnabled READ IsAppSyncSketchEnabled CONSTANT)
    Q_PROPERTY(bool isRoomChatsEnabled READ IsRoomChatsEnabled CONSTANT)
    Q_PROPERTY(bool isRoomNotesEnabled READ IsRoomNotesEnabled CONSTANT)
    Q_PROPERTY(bool isRoomNotesDownloadEnabled READ IsRoomNotesDownloadEnabled CONSTANT)
    Q_PROPERTY(bool isRoomDrawingsEnabled READ IsRoomDrawingsEnabled CONSTANT)
    Q_PROPERTY(bool isRoomRecordingEnabled READ IsRoomRecordingEnabled CONSTANT)
    Q_PROPERTY(bool userCanJoinRoom READ UserCanJoinRoom CONSTANT)
    Q_PROPERTY(bool userCanUpdateRoom READ UserCanUpdateRoom CONSTANT)
    Q_PROPERTY(bool userIsViewerOnly READ UserIsViewerOnly CONSTANT)
    Q_PROPERTY(bool userCanInvite READ UserCanInvite CONSTANT)
    Q_PROPERTY(bool userCanEnableDnD READ UserCanEnableDnD CONSTANT)
    Q_PROPERTY(bool userIsDndAdmin READ UserIsDndAdmin CONSTANT)
    Q_PROPERTY(bool userCanEndSession READ UserCanEndSession CONSTANT)
    Q_PROPERTY(bool userCanRecord READ UserCanRecord CONSTANT)
    Q_PROPERTY(bool userCanMuteAll READ UserCanMuteAll CONSTANT)
    Q_PROPERTY(bool userCanKickFromRoom READ UserCanKickFromRoom CONSTANT)
    Q_PROPERTY(bool userCanDownloadChats READ UserCanDownloadChats CONSTANT)
    Q_PROPERTY(bool userCanDeleteChats READ UserCanDeleteChats CONSTANT)
    Q_PROPERTY(bool userCanDownloadNotes READ UserCanDownloadNotes CONSTANT)
    Q_PROPERTY(bool userCanDeleteAllDrawings READ UserCanDeleteAllDrawings CONSTANT)
    Q_PROPERTY(bool userCanAttachDevice READ UserCanAttachDevice CONSTANT)
public:
    // OpenRoomPermitted: an organisation whose features carry it may create open rooms.
    enum Feature {
        // These values are looked up as they are in the room record's feature set, so renumbering
        // one silently changes what is tested. Other features are tested below by bare number, and
        // 16 appears both here and as a literal in IsRoomDamBoxEnabled.
        MfaRequired = 1,
        OpenRoomPermitted = 2,
        ViewOnly = 3,
        ForensicWatermark = 6,
        LegacyRecording = 7,
        Recording = 8,
        AssetLibrary = 16,
        Drawings = 28
    };
    // Looked up in the user's permission set, which is separate from the features: 23 here and
    // feature 23 have nothing to do with each other. Both are combined with a room feature before
    // they allow anything.
    enum Permission { Record = 11, DeleteAllDrawings = 23 };

    RoomAccess();
    // Copies both records, so the answer they came in may be changed or destroyed afterwards.
    RoomAccess(const Corvanta::Backend::RoomEntity &room, const Corvanta::Backend::UserAccessEntity &user);
    // Just the two drawing switches, for rooms that know nothing else.
    RoomAccess(bool roomDrawingsEnabled, bool canDeleteAllDrawings);

    bool IsRoomMfaRequired() const { return HasFeature(MfaRequired); }
    bool IsRoomPublic() const { return room.isPublic; }
    // Read from the record's own flag, not from the ViewOnly feature number, so holding feature 3
    // does not by itself make this true.
    bool IsRoomViewOnly() const { return room.isViewOnly; }
    bool IsSanctum() const { return room.isSanctum; }
    bool IsRoomWatermarkEnabled() const { return HasFeature(5); }
    bool IsRoomForensicWatermarkEnabled() const { return HasFeature(ForensicWatermark); }
    bool IsParallelStreamsEnabled() const { return HasFeature(10); }
    bool IsLodestarAvidEnabled() const { return HasFeature(13); }
    bool IsLodestarPremiereProEnabled() const { return HasFeature(14); }
    bool IsWHIPIngestEnabled() const { return HasFeature(15); }
    // Box is the one source behind this answer, so feature 16 turns both on together.
    bool IsRoomDamEnabled() const { return IsRoomDamBoxEnabled(); }
    bool IsRoomDamBoxEnabled() const { return HasFeature(16); }
    // One feature from 17 to 23 is enough. These are the numbers the seven app getters below test
    // singly, so an app with a number outside the range also needs this call changed.
    bool IsAppShareEnabled() const { return HasAnyFeature(17, 23); }
    bool IsAppBoxHubsEnabled() const { return HasFeature(17); }
    bool IsAppDisguiseCloudEnabled() const { return HasFeature(18); }
    bool IsAppFlowProductionTrackingEnabled() const { return HasFeature(19); }
    bool IsAppFrameioEnabled() const { return HasFeature(20); }
    bool IsAppIconikEnabled() const { return HasFeature(21); }
    bool IsAppMediaSiloEnabled() const { return HasFeature(22); }
    bool IsAppSyncSketchEnabled() const { return HasFeature(23); }
    bool IsRoomChatsEnabled() const { return HasFeature(26); }
    bool IsRoomNotesEnabled() const { return HasFeature(24); }
    // Independent of feature 24: a room can answer yes here and no to IsRoomNotesEnabled.
    bool IsRoomNotesDownloadEnabled() const { return HasFeature(25); }
    bool IsRoomDrawingsEnabled() const { return HasFeature(Drawings); }
    // Either number will do: a room with 7 alone can record, while IsRoomNonLegacyRecordingEnabled
    // says no for it.
    bool IsRoomRecordingEnabled() const { return HasFeature(LegacyRecording) || HasFeature(Recording); }
    bool UserCanJoinRoom() const { return user.canJoin; }
    bool UserCanUpdateRoom() const { return HasPermission(17); }
    // In a view-only room the user is a viewer unless their own record exempts them; in other
    // rooms the exemption changes nothing. RoomAccessApplier::DetermineMode turns a yes into the
    // ViewOnly mode, except for a recording start.
    bool UserIsViewerOnly() const { return IsRoomViewOnly() && !user.viewOnlyExempt; }
    bool UserCanInvite() const { return HasPermission(14); }
    // Permission 21 alone makes the user an admin in UserIsDndAdmin, but enabling also takes
    // feature 4 in the room, so an admin can get a no here.
    bool UserCanEnableDnD() const { return HasFeature(4) && HasPermission(21); }
    bool UserIsDndAdmin() const { return HasPermission(21); }
    // Shares permission 19 with kicking, so the two cannot be granted apart.
    bool UserCanEndSession() const { return UserCanKickFromRoom(); }
    // Permission 11 in a room with neither feature 7 nor 8 gives no.
    bool UserCanRecord() const { return IsRoomRecordingEnabled() && HasPermission(Record); }
    bool UserCanMuteAll() const { return HasPermission(20); }
    bool UserCanKickFromRoom() const { return HasPermission(19); }
    // The room must offer the download (feature 27) and the user must hold permission 4; whether
    // chats are enabled (feature 26) is not asked.
    bool UserCanDownloadChats() const { return HasFeature(27) && HasPermission(4); }
    bool UserCanDeleteChats() const { return HasPermission(3); }
    // Feature 25 is the one IsRoomNotesDownloadEnabled reports; permission 8 adds the user's side.
    bool UserCanDownloadNotes() const { return HasFeature(25) && HasPermission(8); }
    bool UserCanDeleteAllDrawings() const { return IsRoomDrawingsEnabled() && HasPermission(DeleteAllDrawings); }
    bool UserCanAttachDevice() const { return HasPermission(16); }
    bool IsRoomNonLegacyRecordingEnabled() const { return HasFeature(Recording); }
    // Unlike UserCanRecord, this does not ask for a recording feature, so it can hold in a room
    // that cannot record.
    bool UserCanAccessRecordings() const { return HasPermission(9); }

    // Compares the records only, so two objects that carry the same answer are equal.
    bool Equals(const RoomAccess &other) const;
    friend bool operator==(const RoomAccess &a, const RoomAccess &b) { return a.Equals(b); }

signals:
    void RoomForensicWatermarkChanged(bool enabled);

private:
    // A number missing from the set is a plain no, so a feature this client does not know about
    // has no effect.
    bool HasFeature(int feature) const { return room.features.count(feature) > 0; }
    // Both ends belong to the range.
    bool HasAnyFeature(int first, int last) const;
    bool HasPermission(int permission) const { return user.permissions.count(permission) > 0; }

    Corvanta::Backend::RoomEntity room;
    Corvanta::Backend::UserAccessEntity user;
};
