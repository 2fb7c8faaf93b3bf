// The floor of the main window's start-up: a bare window of its size with its 22 labels in its
// font, ending at its first paint. It links Qt Widgets alone.
#include "ApplicationFont.h"
#include "FirstPaint.h"
#include "Form1Design.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setFont(ApplicationFont());
    QWidget window;
    window.setFixedSize(391, 670);
    const auto add = [&](const TLabelDesign& design) {
        if (design.Name == nullptr)
            return;
        auto* label = new QLabel(QString::fromUtf8(design.Caption), &window);
        label->setGeometry(design.Place);
    };
    for (const TEntryDesign& entry : kEntryDesigns) {
        add(entry.Label);
        add(entry.Unit);
    }
    for (const TLabelDesign& credit : kCreditLabels)
        add(credit);
    QuitAfterFirstPaint(window);
    window.show();
    return application.exec();
}
