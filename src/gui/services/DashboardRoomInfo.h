/*
 * Holds one room's data as read-only properties for QML, next to a plain Values struct with the
 * same fields. Code builds and compares Values, and makes a record from them only when one is to
 * be shown.
 */
#pragma once

#include <QStandardItemModel>
#include <QString>

// One room as the dashboard's tiles show it: fixed when made, replaced as a whole when the room changes.
class DashboardRoomInfo : public QStandardItemModel {
    Q_OBJECT
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString hash MEMBER hash CONSTANT)
    Q_PROPERTY(QString displayName MEMBER displayName CONSTANT)
    Q_PROPERTY(QString creatorDisplayName MEMBER creatorDisplayName CONSTANT)
    Q_PROPERTY(QString participantCount MEMBER participantCount CONSTANT)
    Q_PROPERTY(bool isPublic MEMBER isPublic CONSTANT)
    Q_PROPERTY(bool isSanctum MEMBER isSanctum CONSTANT)
    Q_PROPERTY(bool canInvite MEMBER canInvite CONSTANT)
    Q_PROPERTY(bool canDelete MEMBER canDelete CONSTANT)
    Q_PROPERTY(bool canUpdate MEMBER canUpdate CONSTANT)
    Q_PROPERTY(bool canSeeRecordings MEMBER canSeeRecordings CONSTANT)
    Q_PROPERTY(bool canAttachDevice MEMBER canAttachDevice CONSTANT)
public:
    // Copyable, which a QObject is not, so it can be collected, sorted and compared freely.
    struct Values {
        QString id;
        QString hash;
        QString displayName;
        QString creatorDisplayName;
        QString participantCount;
        bool isPublic = false;
        bool isSanctum = false;
        bool canInvite = false;
        bool canDelete = false;
        bool canUpdate = false;
        bool canSeeRecordings = false;
        bool canAttachDevice = false;

        // Compares every field, so a field added here counts as a change once GetValues also fills
        // it.
        bool operator==(const Values &) const = default;
    };

    DashboardRoomInfo() = default;
    explicit DashboardRoomInfo(const Values &values);

    Values GetValues() const;
    // Compares the room's values only, not the rows of the underlying model.
    bool operator==(const DashboardRoomInfo &other) const { return GetValues() == other.GetValues(); }

private:
    // The properties are CONSTANT and have no change signal, so bindings would miss a later write
    // to these fields.
    QString id;
    QString hash;
    QString displayName;
    QString creatorDisplayName;
    QString participantCount;
    bool isPublic = false;
    bool isSanctum = false;
    bool canInvite = false;
    bool canDelete = false;
    bool canUpdate = false;
    bool canSeeRecordings = false;
    bool canAttachDevice = false;
};
