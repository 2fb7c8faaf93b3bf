#pragma once

class QApplication;
class QLabel;
class QWidget;

// The application's font ("MS Sans Serif" at 11 px, falling back to a CJK face so every
// Chinese text renders) and icon.
void SetUpAppearance(QApplication& application);

// Fills a window's background with the button-face colour.
void UseButtonFaceBackground(QWidget& window);

// Narrows a label's font horizontally until its caption fits the label's width: the designed
// sizes were measured for the designed font, and a fallback face may run wider.
void CondenseToFit(QLabel& label);
