#pragma once

#include "BoxWatcher.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QDialog;

// What to do with the popups and modal windows an action opens.
struct UiScript {
    // The item to pick by keyboard from a context menu, or from one of its submenus; empty: Esc.
    QString menuChoice;
    QString saveAs; // the file name to give a save dialog; empty: cancel it
    // What to do with any other dialog: fill it in and close it. None: leave it alone.
    std::function<void(QDialog&)> dialog = {};
};

struct SeenUi {
    QStringList menuItems;       // texts of the last context menu's items
    QStringList menuObjectNames; // and their object names
    QStringList menuShortcuts;   // and their shortcuts, as the menu shows them
    QStringList menuDisabled;    // texts of the items that cannot be chosen
    QString menuActive;          // the item the menu opened on, if any
    QStringList dialogTitles;    // of the file dialogs, and the others answered
    std::vector<SeenBox> boxes;  // message boxes, each closed with OK
};

// Runs `action` and answers what it opens as `script` says.
SeenUi RunDriving(const std::function<void()>& action, const UiScript& script);
