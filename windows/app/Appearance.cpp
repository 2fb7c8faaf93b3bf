#include "app/Appearance.h"

#include "app/ApplicationFont.h"
#include "app/Tarvik.xpm"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

void SetUpAppearance(QApplication& application) {
    application.setFont(ApplicationFont());
    // Read from the program itself: a file or resource would have Qt load every image-format
    // plugin to find the one that reads it.
    application.setWindowIcon(QIcon(QPixmap(Tarvik)));
}

void UseButtonFaceBackground(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

void CondenseToFit(QLabel& label) {
    // From the font the label inherits, so that a caption worded anew is fitted afresh.
    label.setFont(label.parentWidget() != nullptr ? label.parentWidget()->font() : QFont());
    QFont font = label.font();
    const auto advance = [&] { return QFontMetrics(font).horizontalAdvance(label.text()); };
    if (advance() <= label.width())
        return;
    constexpr int kNarrowest = QFont::UltraCondensed;
    // Advances round to whole pixels, so the proportional guess may need a few steps more.
    int stretch = std::max(kNarrowest, 100 * label.width() / advance());
    font.setStretch(stretch);
    while (advance() > label.width() && stretch > kNarrowest)
        font.setStretch(--stretch);
    label.setFont(font);
}
