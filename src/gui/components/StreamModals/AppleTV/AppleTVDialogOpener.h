#pragma once

#include "components/StreamModals/DialogItemOpener.h"

#include <QQuickItem>
#include <QString>

#include <functional>
#include <memory>

class VulkanWindow;

// Builds an Apple TV dialog of the class `Dialog` from its document in the window's scene, inside
// `container`, with `prepare` run before it completes, and opens it; null when the window, the
// container, the window's scene or the document is missing, or the document's root is of another class.
template<typename Dialog>
Dialog *OpenAppleTVDialog(const std::weak_ptr<VulkanWindow> &window, QQuickItem *container, const QString &document,
                          const std::function<void(Dialog &)> &prepare)
{
    return OpenSceneDialog<Dialog>(window, container, document, [&](Dialog &dialog) {
        if (prepare)
            prepare(dialog);
        return true;
    });
}
