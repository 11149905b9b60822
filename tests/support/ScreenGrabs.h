#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

// What a user of an X server without a display of its own (Xvfb) sees of one screen pixel: the screen
// as the server holds it (one GetImage of the root, as screen sharing and remote desktops read it), or
// as xwd reads it, which takes the windows of one visual and colormap as one area and reads each part of
// it out of the first such window. Link xcb; xwd comes with x11-apps.
namespace ScreenGrabs {

enum class Reader { Screen, Xwd };

// The application's own connection, on which its windows' requests go.
inline xcb_connection_t *QtConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Once this returns, the X server has carried out every request the application's windows sent before.
inline void SyncWithServer()
{
    std::free(xcb_get_input_focus_reply(QtConnection(), xcb_get_input_focus(QtConnection()), nullptr));
}

inline QColor ScreenAt(const QPoint &point)
{
    xcb_connection_t *c = QtConnection();
    if (!c)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(point.x()), int16_t(point.y()), 1, 1, ~0u),
        nullptr);
    if (!image)
        return {};
    const uint8_t *pixel = xcb_get_image_data(image);
    const QColor colour(pixel[2], pixel[1], pixel[0]);
    std::free(image);
    return colour;
}

// xwd's file: a header of 32-bit big-endian fields, the colours (12 bytes each), the pixels.
inline QColor XwdAt(const QPoint &point)
{
    QProcess xwd;
    xwd.start(QStringLiteral("xwd"), {QStringLiteral("-root"), QStringLiteral("-silent")});
    if (!xwd.waitForFinished(30000) || xwd.exitCode() != 0)
        return {};
    const QByteArray file = xwd.readAllStandardOutput();
    const auto field = [&file](int index) {
        const auto *bytes = reinterpret_cast<const uint8_t *>(file.constData()) + 4 * index;
        return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    };
    if (file.size() < 100)
        return {};
    const bool lsbFirst = field(7) == 0;
    const uint32_t headerSize = field(0), bytesPerPixel = field(11) / 8, bytesPerLine = field(12), colours = field(19);
    const qsizetype at = qsizetype(headerSize + colours * 12 + point.y() * bytesPerLine + point.x() * bytesPerPixel);
    if (bytesPerPixel < 3 || at + bytesPerPixel > file.size())
        return {};
    const auto *pixel = reinterpret_cast<const uint8_t *>(file.constData()) + at;
    const uint32_t last = bytesPerPixel - 1;
    return lsbFirst ? QColor(pixel[2], pixel[1], pixel[0]) : QColor(pixel[last - 2], pixel[last - 1], pixel[last]);
}

inline QColor Read(Reader reader, const QPoint &point)
{
    return reader == Reader::Screen ? ScreenAt(point) : XwdAt(point);
}

inline bool Shows(Reader reader, const QPoint &point, const QColor &colour, int tolerance = 4)
{
    const QColor seen = Read(reader, point);
    return seen.isValid() && std::abs(seen.red() - colour.red()) <= tolerance &&
           std::abs(seen.green() - colour.green()) <= tolerance && std::abs(seen.blue() - colour.blue()) <= tolerance;
}

} // namespace ScreenGrabs

Q_DECLARE_METATYPE(ScreenGrabs::Reader)
