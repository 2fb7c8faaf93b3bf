#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <vector>

// What a modal message box showed before the test closed it with OK.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    bool applicationModal;
    int buttons;
    QString okText;
    QString detail; // the informative text below the text
};

// Runs `action`, which may open modal message boxes; each is recorded, handed to `whileShown`
// and closed.
std::vector<SeenBox> RunClosingBoxes(const std::function<void()>& action,
                                     const std::function<void()>& whileShown = {});
