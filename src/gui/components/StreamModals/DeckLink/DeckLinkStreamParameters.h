#pragma once

#include <Corvanta/DeckLinkStreamSettings.h>

class DeckLinkSettingsController;

// The core's parameters of a capture-card stream as the settings hold them; bit rates in bit/s. The
// height and frame rate are left to the card's signal.
Corvanta::DeckLinkStreamParameters MakeDeckLinkStreamParameters(const DeckLinkSettingsController &settings,
                                                                int minimumBitRate, int maximumBitRate);
