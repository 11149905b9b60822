/*
 * Builds the push-to-talk reminder in the window's scene and remembers that the user no longer
 * wants it. Open goes through the stored switch, the window and the scene, then turns the stored
 * key code into readable text for the document to show.
 */
#include "PushToTalkWarningController.h"

#include "SettingsKeys.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/ViewContext.h"

#include <Corvanta/Configuration.h>

#include <QKeySequence>

#include <string>

PushToTalkWarningController::PushToTalkWarningController(QQuickItem *parent) : QQuickItem(parent) {}

PushToTalkWarningController *PushToTalkWarningController::Open(std::shared_ptr<ViewContext> mainWindow,
                                                               const std::string &keyText)
{
    // Not stored counts as turned off: the reminder shows only once the store holds false for it.
    if (Corvanta::Configuration::GetPropertyBool(Corvanta::Settings::PushToTalkNotificationDisabled, true, {})
        || !mainWindow)
        return nullptr;
    const auto window = mainWindow->GetSceneWindow();
    if (!window)
        return nullptr;
    return CreateSceneController<PushToTalkWarningController>(
        window, QUrl(QStringLiteral("qrc:/corvanta/gui/components/PushToTalkWarning/PushToTalkWarning.qml")),
        [&](PushToTalkWarningController *controller) {
            if (!window->GetRootItem().lock())
                return;
            int key = 0;
            try {
                // stoi takes the leading number, so "77" gives 77, the Qt code of M, and the
                // reminder reads "M". Text without a number, or one too large for an int, throws
                // and the key text stays empty.
                key = std::stoi(keyText);
            } catch (const std::exception &) {
                return;
            }
            controller->SetPushToTalkKey(QKeySequence(key).toString(QKeySequence::PortableText));
        });
}

void PushToTalkWarningController::SetPushToTalkKey(const QString &value)
{
    pushToTalkKey = value;
    emit PushToTalkKeyChanged();
}

// Writes the setting that Open tests first; the reminder already on screen is left as it is.
void PushToTalkWarningController::disableWarning()
{
    Corvanta::Configuration::SetPropertyBool(Corvanta::Settings::PushToTalkNotificationDisabled, true, {});
}
