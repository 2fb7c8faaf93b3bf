/*
 * Finds the plot module and keeps the outcome for the rest of the run: Load tries the plugins
 * linked in, then two folders, and CurvePlot hands out its result.
 */
#include "curve/CurvePlot.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QStringList>

namespace {

struct TLoaded {
    const ICurvePlot* Plot = nullptr;
    QString WhyNot;
};

TLoaded Load() {
    for (QObject* linkedIn : QPluginLoader::staticInstances())
        if (const auto* plot = qobject_cast<ICurvePlot*>(linkedIn))
            return {plot, {}};
    // Beside the program in the build tree; installed, in the program's library folder.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QStringList reasons;
    for (const QString& folder : {QString("."), QString(TARVIK_CURVE_PLOT_FOLDER)}) {
        QPluginLoader loader(programFolder.filePath(folder + "/" TARVIK_CURVE_PLOT_FILE));
        // The loader's destructor does not unload the library, so the pointer stays valid after
        // it.
        if (const auto* plot = qobject_cast<ICurvePlot*>(loader.instance()))
            return {plot, {}};
        reasons << loader.errorString();
    }
    return {nullptr, reasons.join('\n')};
}

} // namespace

const ICurvePlot* CurvePlot(QString* whyNot) {
    // A failure is kept too: later calls give the same null and the same reasons without trying
    // again.
    static const TLoaded loaded = Load();
    if (whyNot != nullptr)
        *whyNot = loaded.WhyNot;
    return loaded.Plot;
}
