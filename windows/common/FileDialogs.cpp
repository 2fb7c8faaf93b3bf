/*
 * Asks the user for files and writes them whole. Both dialogs end in Chosen, which stores the
 * picked file's folder through the caller's reference, so a reference from LastFolder is updated
 * in place for the next dialog. SaveAtomically reports a failure to the user in a box and returns
 * nothing to its caller.
 */
#include "common/FileDialogs.h"

#include "common/ErrorBoxes.h"
#include "common/Language.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

namespace {

// The file chosen in `dialog`, remembering its folder; empty when cancelled.
QString Chosen(QFileDialog& dialog, QString& folder) {
    // A cancelled dialog leaves `folder` as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().first();
    folder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace

QString AskFileToSave(QWidget* parent, const QString& title, QString& folder,
                      const QStringList& filters, const QString& fileName) {
    QFileDialog dialog(parent, title, folder);
    dialog.setObjectName("dlgSave");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // "Table (*.csv)" gives "csv)" after the section and "csv" once chopped. This holds for
    // filters with a single pattern, and `filters` must not be empty.
    const auto suffixOf = [](const QString& filter) { return filter.section("(*.", 1).chopped(1); };
    dialog.setDefaultSuffix(suffixOf(filters.first()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, &suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    dialog.selectFile(fileName);
    return Chosen(dialog, folder);
}

QString AskFileToOpen(QWidget* parent, const QString& title, QString& folder,
                      const QStringList& filters) {
    QFileDialog dialog(parent, title, folder);
    dialog.setObjectName("dlgOpen");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    return Chosen(dialog, folder);
}

void SaveAtomically(QWidget* parent, const QString& path,
                    const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    // The steps run in this order and stop at the first failure; the target file is replaced only
    // by commit.
    if (file.open(QIODevice::WriteOnly) && write(file) && file.commit())
        return;
    const QString reason = file.errorString();
    file.cancelWriting();
    // Both values go into one arg call, so a "%2" within the path is not taken for a marker.
    ShowStopBox(
        parent, Tr(application::TText::SaveFailedCaption),
        Tr(application::TText::SaveFailedMessage).arg(QDir::toNativeSeparators(path), reason));
}

QString& LastFolder(TFileKind kind) {
    static QString parameters = QDir::homePath();
    static QString exports = QDir::homePath();
    return kind == TFileKind::Parameters ? parameters : exports;
}
