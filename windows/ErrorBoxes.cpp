/*
 * Shows modal stop boxes; a fault's box is the plain one with the running program's name as
 * caption.
 */
#include "ErrorBoxes.h"

#include "ramp/FaultMessage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

QString ApplicationTitle(const QString& programPath) {
    const QString name = QFileInfo(programPath).fileName();
    // Without a full stop indexOf gives -1 and left(-1) keeps the whole name; "TARVIK.EXE" becomes
    // "Tarvik".
    const QString stem = name.left(name.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}

void ShowStopBox(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ShowErrorBox(QWidget* parent, const ramp::ERampError& fault) {
    ShowStopBox(parent, ApplicationTitle(QCoreApplication::applicationFilePath()),
                QString::fromStdString(ramp::ShownMessage(fault)));
}
