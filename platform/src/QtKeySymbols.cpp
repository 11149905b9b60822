#include "Platform/XTestInputInjector.h"

#include <QChar>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <utility>

namespace Platform {
namespace {

// Keys outside the character range, as Qt numbers them, and the X keysym each one types.
constexpr std::pair<int, uint32_t> FunctionKeys[] = {
    {Qt::Key_Escape, XK_Escape},
    {Qt::Key_Tab, XK_Tab},
    {Qt::Key_Backtab, XK_ISO_Left_Tab},
    {Qt::Key_Backspace, XK_BackSpace},
    {Qt::Key_Return, XK_Return},
    {Qt::Key_Enter, XK_KP_Enter},
    {Qt::Key_Insert, XK_Insert},
    {Qt::Key_Delete, XK_Delete},
    {Qt::Key_Pause, XK_Pause},
    {Qt::Key_Print, XK_Print},
    {Qt::Key_SysReq, XK_Sys_Req},
    {Qt::Key_Clear, XK_Clear},
    {Qt::Key_Home, XK_Home},
    {Qt::Key_End, XK_End},
    {Qt::Key_Left, XK_Left},
    {Qt::Key_Up, XK_Up},
    {Qt::Key_Right, XK_Right},
    {Qt::Key_Down, XK_Down},
    {Qt::Key_PageUp, XK_Prior},
    {Qt::Key_PageDown, XK_Next},
    {Qt::Key_Shift, XK_Shift_L},
    {Qt::Key_Control, XK_Control_L},
    // The key Qt calls Meta is the Windows (or, from a Mac, the Control) key: Super on this desktop.
    {Qt::Key_Meta, XK_Super_L},
    {Qt::Key_Alt, XK_Alt_L},
    {Qt::Key_AltGr, XK_ISO_Level3_Shift},
    {Qt::Key_CapsLock, XK_Caps_Lock},
    {Qt::Key_NumLock, XK_Num_Lock},
    {Qt::Key_ScrollLock, XK_Scroll_Lock},
    {Qt::Key_Super_L, XK_Super_L},
    {Qt::Key_Super_R, XK_Super_R},
    {Qt::Key_Hyper_L, XK_Hyper_L},
    {Qt::Key_Hyper_R, XK_Hyper_R},
    {Qt::Key_Menu, XK_Menu},
    {Qt::Key_Help, XK_Help},
    {Qt::Key_VolumeDown, XF86XK_AudioLowerVolume},
    {Qt::Key_VolumeMute, XF86XK_AudioMute},
    {Qt::Key_VolumeUp, XF86XK_AudioRaiseVolume},
    {Qt::Key_MediaPlay, XF86XK_AudioPlay},
    {Qt::Key_MediaStop, XF86XK_AudioStop},
    {Qt::Key_MediaPrevious, XF86XK_AudioPrev},
    {Qt::Key_MediaNext, XF86XK_AudioNext},
};

// Beyond Latin-1, X names a character by its Unicode code point with this bit set.
constexpr uint32_t UnicodeKeySymbol = 0x01000000;

} // namespace

uint32_t KeySymbolForQtKey(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return XK_F1 + uint32_t(key - Qt::Key_F1);
    for (const auto &[qtKey, symbol] : FunctionKeys)
        if (qtKey == key)
            return symbol;
    // Qt names a character key by its capital letter; the key types the small one unless shifted.
    if (key >= 0x20 && key <= 0xff)
        return QChar(char16_t(key)).toLower().unicode();
    if (key > 0xff && key <= 0x10ffff)
        return UnicodeKeySymbol | uint32_t(QChar::toLower(char32_t(key)));
    return 0;
}

} // namespace Platform
