#pragma once

class QApplication;
class QWidget;

// The application's font ("MS Sans Serif" at 11 px, falling back to a CJK face so every
// Chinese text renders) and icon.
void SetUpAppearance(QApplication& application);

// Fills a window's background with the button-face colour.
void UseButtonFaceBackground(QWidget& window);
