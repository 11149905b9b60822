#pragma once

#include "utils/OptionList.h"

#include <Corvanta/DeckLinkDevice.h>
#include <Corvanta/DeckLinkTypes.h>

#include <QList>

#include <cstdint>
#include <functional>
#include <list>
#include <vector>

class QObject;

// The capture cards that the core discovers for one direction, as the option list of a card combo box:
// each card by its name, with " (in use)" and not selectable while another stream has it. The core
// reports on its own thread; the list is replaced on the owner's thread, and `changed` runs there after.
class DeckLinkDeviceList {
public:
    DeckLinkDeviceList(QObject *owner, Corvanta::DeckLinkDeviceMode mode, std::function<void()> changed);
    ~DeckLinkDeviceList();
    DeckLinkDeviceList(const DeckLinkDeviceList &) = delete;
    DeckLinkDeviceList &operator=(const DeckLinkDeviceList &) = delete;

    // Follows the cards from now on, in place of an earlier subscription.
    void Subscribe();
    void Unsubscribe();

    operator QList<OptionItem *>() const { return options; }
    const OptionList &Options() const { return options; }
    // The first card that can be chosen; -1 when there is none.
    int FirstEnabledId() const;
    // Replaces the list with these cards and runs `changed`.
    void Update(const std::vector<Corvanta::DeckLinkDeviceInfo> &devices);

private:
    QObject *const owner;
    const Corvanta::DeckLinkDeviceMode mode;
    const std::function<void()> changed;
    OptionList options;
    int64_t subscriptionId = -1;
};
