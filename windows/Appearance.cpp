/*
 * Gives the application its font and icon once a QApplication exists, and paints single widgets in
 * the button colour through their own palette.
 */
#include "Appearance.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QWidget>

void SetUpAppearance(QApplication& application) {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Noto Sans CJK SC", "WenQuanYi Zen Hei"});
    font.setPixelSize(11);
    application.setFont(font);
    Q_INIT_RESOURCE(Tarvik); // the resource lives in a static library
    application.setWindowIcon(QIcon(":/Tarvik.xpm"));
}

void UseButtonFaceBackground(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window.setPalette(palette);
    // A child widget paints its palette's Window colour only with this switched on.
    window.setAutoFillBackground(true);
}
