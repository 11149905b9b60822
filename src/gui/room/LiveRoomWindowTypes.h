#pragma once

#include "components/StreamModals/AppleTV/AppleTVModal.h"

#include <Corvanta/StreamIdentifier.h>

#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

class AppIntegrationsModal;
class QQuickItem;
class ScreenshareOverlayView;
class StreamWindow;
class ThumbnailsWindow;

namespace Corvanta {
struct RecordingSettingsEntity;
struct ScreenshareSettings;
} // namespace Corvanta

// A dialog item in the live-room view's scene, null once the item is destroyed.
using DialogItemPointer = QPointer<QQuickItem>;
