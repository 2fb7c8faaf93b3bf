#pragma once

#include <QString>

class QWidget;

// The application title: the program file's name without its directory and without
// everything from its first full stop, every character after the first in lower case.
QString ApplicationTitle(const QString& programPath);

// An application-modal box with the stop icon and one OK button, and below its text the
// `detail` that helps mend what it reports, when there is any.
void ShowStopBox(QWidget* parent, const QString& caption, const QString& text,
                 const QString& detail = {});
