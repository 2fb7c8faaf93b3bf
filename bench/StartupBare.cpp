// The floors of the main window's start-up, each ending at its first paint and linking Qt
// Widgets alone: a bare window of its size with its 22 labels in its font; with --controls,
// also the entries, buttons, table and text panel as Qt makes them, in their places, with none
// of the program's own set-up.
#include "FirstPaint.h"
#include "app/ApplicationFont.h"
#include "main/Form1Design.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <cstring>

namespace {

void AddControls(QWidget& window) {
    for (const TEntryDesign& entry : kEntryDesigns)
        (new QLineEdit(QString::fromUtf8(InitialText(entry)), &window))->setGeometry(entry.Place);
    auto* table = new QTableView(&window);
    table->setGeometry(24, 280, 345, 321);
    auto* rows = new QStandardItemModel(2, 3, &window);
    rows->setHorizontalHeaderLabels({"台阶号", "台阶速度(Hz)", "台阶步数"});
    table->setModel(rows);
    (new QPushButton("计算", &window))->setGeometry(152, 248, 105, 25);
    (new QPlainTextEdit(&window))->setGeometry(392, 280, 337, 321);
    (new QPushButton("帮助", &window))->setGeometry(272, 640, 91, 25);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setFont(ApplicationFont());
    QWidget window;
    window.setFixedSize(391, 670);
    const auto add = [&](const TLabelDesign& design) {
        if (design.Name == nullptr)
            return;
        const std::string_view caption =
            application::Text(design.Caption, application::TLanguage::Chinese);
        auto* label = new QLabel(
            QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), &window);
        label->setGeometry(design.Place);
    };
    for (const TEntryDesign& entry : kEntryDesigns) {
        add(entry.Label);
        add(entry.Unit);
    }
    for (const TLabelDesign& credit : kCreditLabels)
        add(credit);
    if (argc > 1 && std::strcmp(argv[1], "--controls") == 0)
        AddControls(window);
    QuitAfterFirstPaint(window);
    window.show();
    return application.exec();
}
