#pragma once

class QCoreApplication;

// Qt's own texts (box buttons, context menus) in Simplified Chinese, like the rest of the
// interface, whatever the system's language. Returns whether Qt's translation was found.
bool LoadChineseQtTexts(QCoreApplication& application);
