/*
 * Turns the core's card reports into the options of a combo box. Subscribe registers a callback
 * that filters the cards by direction and reduces them to plain values, which are handed to the
 * owner's thread, where Update rebuilds the options and then runs `changed`. The subscription id
 * ties the calls together: at 0 or above a subscription is active, at -1 there is none.
 */
#include "DeckLinkDeviceList.h"

#include "utils/ThreadHandOff.h"

#include <Corvanta/DeckLinkManager.h>

#include <algorithm>
#include <list>
#include <memory>

DeckLinkDeviceList::DeckLinkDeviceList(QObject *owner, Corvanta::DeckLinkDeviceMode mode,
                                       std::function<void()> changed)
    : owner(owner), mode(mode), changed(std::move(changed))
{
}

DeckLinkDeviceList::~DeckLinkDeviceList()
{
    Unsubscribe();
}

void DeckLinkDeviceList::Subscribe()
{
    const auto manager = Corvanta::DeckLinkManager::Instance();
    if (subscriptionId >= 0)
        manager->Unsubscribe(subscriptionId);
    // The hand-off is dropped once the owner, and with it this list, is gone.
    subscriptionId = manager->Subscribe(
        [this, owner = owner, mode = mode](const std::list<std::shared_ptr<Corvanta::DeckLinkDevice>> &cards) {
            std::vector<Corvanta::DeckLinkDeviceInfo> devices;
            for (const auto &card : cards) {
                if (!card->SupportsMode(mode))
                    continue;
                // Use is judged per direction, so a card busy as an output can still be chosen in
                // an input list.
                const bool inUse = mode == Corvanta::DeckLinkDeviceMode::Output ? card->IsOutputDeviceInUse()
                                                                                : card->IsInputDeviceInUse();
                devices.push_back({card->GetID(), card->GetName(), inUse});
            }
            RunOnThreadOf(owner, [this, devices] { Update(devices); }, HandOffTiming::Later);
        });
}

void DeckLinkDeviceList::Unsubscribe()
{
    if (subscriptionId < 0)
        return;
    Corvanta::DeckLinkManager::Instance()->Unsubscribe(subscriptionId);
    // Back to -1, so that a second call, such as the destructor's after an explicit Unsubscribe,
    // returns early.
    subscriptionId = -1;
}

int DeckLinkDeviceList::FirstEnabledId() const
{
    const auto first =
        std::find_if(options.begin(), options.end(), [](const OptionItem *item) { return item->IsEnabled(); });
    return first != options.end() ? (*first)->GetValue() : -1;
}

void DeckLinkDeviceList::Update(const std::vector<Corvanta::DeckLinkDeviceInfo> &devices)
{
    QList<OptionItem *> next;
    for (const auto &device : devices) {
        QString name = QString::fromStdString(device.name);
        if (device.inUse)
            name += QStringLiteral(" (in use)");
        next.append(new OptionItem(name, static_cast<int>(device.id), !device.inUse));
    }
    options = next;
    if (changed)
        changed();
}
