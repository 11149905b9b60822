/*
 * Keeps a list of sources in step with the core's reports between Start and Stop. Each report is
 * handed to this object's thread, where Take filters it, rebuilds the records and the items
 * together and emits Listed; lookups by id read the records.
 */
#include "LodestarSourceList.h"

#include "utils/ThreadHandOff.h"

#include <Corvanta/OutgoingStreamManager.h>

LodestarSourceList::LodestarSourceList(QObject *parent) : QObject(parent) {}

LodestarSourceList::~LodestarSourceList()
{
    Stop();
}

void LodestarSourceList::Start(std::shared_ptr<Corvanta::OutgoingStreamManager> streams)
{
    if (handle != NoDiscovery || !streams)
        return;
    // The core reports on its own thread; the list is replaced on this object's.
    callback = [this](const std::vector<Corvanta::LodestarSourceInfo> &reported) {
        // Copies the report into the closure, because the reference may be gone by the time Take
        // runs.
        RunOnThreadOf(this, [this, reported] { Take(reported); }, HandOffTiming::Later);
    };
    discovering = std::move(streams);
    handle = discovering->StartLodestarSourceDiscovery(callback);
}

void LodestarSourceList::Stop()
{
    // The handle must be given back before the streams are released; without a discovery, that
    // pointer may be null.
    if (handle != NoDiscovery)
        discovering->StopLodestarSourceDiscovery(handle);
    discovering.reset();
    handle = NoDiscovery;
    callback = nullptr;
}

void LodestarSourceList::Take(const std::vector<Corvanta::LodestarSourceInfo> &reported)
{
    // The kind is read per report, so changing it leaves the current list as it is until the next
    // one.
    const bool oneKind = applicationKind == 1 || applicationKind == 2;
    records.clear();
    QList<LodestarSourceItem *> next;
    for (const auto &source : reported) {
        if (oneKind && source.applicationKind != applicationKind)
            continue;
        records.push_back(source);
        next.append(new LodestarSourceItem(QString::fromStdString(source.name), QString::fromStdString(source.id),
                                           source.applicationKind));
    }
    items = next;
    emit Listed();
}

std::optional<int> LodestarSourceList::GetApplicationKindOf(const QString &sourceId) const
{
    const std::string id = sourceId.toStdString();
    for (const auto &source : records)
        if (source.id == id)
            return source.applicationKind;
    return std::nullopt;
}
