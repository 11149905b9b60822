#include "utils/ClientPalette.h"

#include <QQuickItem>
#include <QtQuick/private/qquickpalette_p.h>
#include <QtQuick/private/qquickwindow_p.h>

#include <utility>

namespace {

// Qt Quick's file dialog in its basic style draws the folder path on a white strip whatever the
// palette says, under text of the palette's colour; the strip takes the palette's base colour.
void DarkenFolderPaths(QQuickItem *item)
{
    if (item->inherits("QQuickFolderBreadcrumbBar")) {
        if (auto *strip = item->property("background").value<QQuickItem *>())
            strip->setProperty("color", ClientPalette().color(QPalette::Base));
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        DarkenFolderPaths(child);
}

} // namespace

QPalette ClientPalette()
{
    // Design tokens, by role: background_theme_dark for fields and lists, background_theme_med for
    // windows, comboBox_background for buttons, comboBox_hover for what is selected, the surfaces'
    // strokes for the bevels, text_1 for text, text_disabled_1 for text that is off or a placeholder, and
    // system_info_6 and system_info_7 for links.
    const QColor text(0xff, 0xff, 0xff);
    const QColor disabledText(0x7f, 0x7f, 0x7f);
    const QColor selected(0x36, 0x36, 0x35);
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(0x18, 0x18, 0x18)},
        {QPalette::WindowText, text},
        {QPalette::Base, QColor(0x0f, 0x0f, 0x0f)},
        {QPalette::AlternateBase, QColor(0x18, 0x18, 0x18)},
        {QPalette::ToolTipBase, QColor(0x1f, 0x1f, 0x1f)},
        {QPalette::ToolTipText, text},
        {QPalette::PlaceholderText, disabledText},
        {QPalette::Text, text},
        {QPalette::Button, QColor(0x25, 0x25, 0x25)},
        {QPalette::ButtonText, text},
        {QPalette::BrightText, text},
        {QPalette::Light, selected},
        {QPalette::Midlight, QColor(0x2b, 0x2b, 0x2b)},
        {QPalette::Mid, QColor(0x28, 0x28, 0x28)},
        {QPalette::Dark, QColor(0x1b, 0x1b, 0x1b)},
        {QPalette::Shadow, Qt::black},
        {QPalette::Highlight, selected},
        {QPalette::HighlightedText, text},
        {QPalette::Link, QColor(0x60, 0xa5, 0xfa)},
        {QPalette::LinkVisited, QColor(0x93, 0xc5, 0xfd)},
    };
    QPalette palette;
    for (const auto &[role, color] : roles)
        palette.setColor(role, color);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

void ApplyClientPalette(QQuickWindow &window)
{
    QQuickWindowPrivate::get(&window)->palette()->fromQPalette(ClientPalette());
    // Pop-ups open in a layer that comes with the first of them.
    QQuickItem *content = window.contentItem();
    const auto watchLayers = [content] {
        const auto layers = content->childItems();
        for (QQuickItem *layer : layers) {
            if (!layer->inherits("QQuickOverlay") || layer->property("clientPaletteWatched").toBool())
                continue;
            layer->setProperty("clientPaletteWatched", true);
            QObject::connect(layer, &QQuickItem::childrenChanged, layer, [layer] { DarkenFolderPaths(layer); });
            DarkenFolderPaths(layer);
        }
    };
    // Queued: the layer announces itself while it is still being made, before it is known as one.
    QObject::connect(content, &QQuickItem::childrenChanged, content, watchLayers, Qt::QueuedConnection);
    watchLayers();
}
