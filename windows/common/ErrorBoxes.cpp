/*
 * Derives the application's title from the program's path and shows errors in a modal box.
 */
#include "common/ErrorBoxes.h"

#include <QFileInfo>
#include <QMessageBox>

QString ApplicationTitle(const QString& programPath) {
    const QString name = QFileInfo(programPath).fileName();
    // Without a full stop left(-1) keeps the whole name; "TARVIK.old.exe" ends as "Tarvik".
    const QString stem = name.left(name.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}

void ShowStopBox(QWidget* parent, const QString& caption, const QString& text,
                 const QString& detail) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setInformativeText(detail);
    box.exec();
}
