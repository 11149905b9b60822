#pragma once

#include "LodestarSourceItem.h"
#include "utils/OptionList.h"

#include <Corvanta/LodestarStreamSettings.h>

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Corvanta {
class OutgoingStreamManager;
}

// The editing-application sources the core discovers, as the dialog's source box lists them: while
// it runs, the core's reports come to the list's thread and replace the listed sources, kept to the
// applications of one kind when a kind is asked for.
class LodestarSourceList : public QObject {
    Q_OBJECT
public:
    explicit LodestarSourceList(QObject *parent = nullptr);
    ~LodestarSourceList() override;

    // Discovery in the engine's outgoing streams given, which the list keeps to stop it with; nothing
    // without them. Starting a running discovery again changes nothing.
    void Start(std::shared_ptr<Corvanta::OutgoingStreamManager> streams);
    void Stop();
    // 1 and 2 keep the sources of that application kind; any other value keeps every source.
    void SetApplicationKind(int kind) { applicationKind = kind; }

    QList<LodestarSourceItem *> GetItems() const { return items; }
    bool Lists(const QString &sourceId) const { return GetApplicationKindOf(sourceId).has_value(); }
    // The application kind of a listed source; empty when the id is not listed.
    std::optional<int> GetApplicationKindOf(const QString &sourceId) const;
    // A report of the core, on the list's thread.
    void Take(const std::vector<Corvanta::LodestarSourceInfo> &reported);

signals:
    // The listed sources were replaced.
    void Listed();

private:
    static constexpr uint64_t NoDiscovery = UINT64_MAX;

    int applicationKind = 0;
    std::function<void(const std::vector<Corvanta::LodestarSourceInfo> &)> callback;
    uint64_t handle = NoDiscovery;
    std::shared_ptr<Corvanta::OutgoingStreamManager> discovering;
    std::vector<Corvanta::LodestarSourceInfo> records;
    OwnedOptionList<LodestarSourceItem> items;
};
