#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;
class QWidget;

// The folders the dialogs open in, one for each kind of file, remembered while the program
// runs; the home folder at first.
enum class TFileKind { Parameters, Exports };
QString& LastFolder(TFileKind kind);

// The file the user names in a save dialog that opens in `folder` with `fileName` proposed;
// the first of `filters` (each naming one suffix) is the default and its suffix the one a
// bare name gets. Empty when cancelled; otherwise `folder` becomes the file's.
QString AskFileToSave(QWidget* parent, const QString& title, QString& folder,
                      const QStringList& filters, const QString& fileName);

// The existing file the user picks in an open dialog that opens in `folder`; empty when
// cancelled; otherwise `folder` becomes the file's.
QString AskFileToOpen(QWidget* parent, const QString& title, QString& folder,
                      const QStringList& filters);

// Writes `path` whole or not at all; on failure shows a box with the system's reason.
void SaveAtomically(QWidget* parent, const QString& path,
                    const std::function<bool(QIODevice&)>& write);
