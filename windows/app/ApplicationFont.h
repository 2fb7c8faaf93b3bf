#pragma once

#include <QFont>
#include <QStringList>

// "MS Sans Serif" at 11 pixels, as the windows were designed, falling back to a CJK face so
// that every Chinese text renders.
inline QFont ApplicationFont() {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Noto Sans CJK SC", "WenQuanYi Zen Hei"});
    font.setPixelSize(11);
    return font;
}
