/*
 * Turns one ramp record into a document or a picture and delivers it to a file or the clipboard.
 * The menu builder walks kExports and ties each item to SaveRamp or CopyRamp. SaveRamp asks for a
 * path and runs WriteExport inside SaveAtomically, while CopyRamp builds its output in memory.
 * ExportFormatName decides the route: a kind with a name is written by that output format, a kind
 * without one is drawn from the chart by RenderPlot.
 */
#include "RampExport.h"

#include "ErrorBoxes.h"
#include "RampChart.h"
#include "formats/OutputFormats.h"

#include <QBuffer>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {

// Pictures have one size whichever window asks, so saved plots compare across sessions.
constexpr QSize kPlotSize{960, 540};

struct TExportDesign {
    TRampExport What;
    const char* SaveItem;
    // Null when the kind has no copy item, as for SVG.
    const char* CopyItem;
    const char* DialogTitle;
    const char* FileName;
    QStringList Filters; // the first is the default; each names one suffix
};

// Row order is the order of the menu items. Every TRampExport value needs a row, because Design
// dereferences its search result unchecked.
const TExportDesign kExports[] = {
    {TRampExport::SpeedTable,
     "保存速度表(.h/.inc)…",
     "复制速度表(C 格式)",
     "保存速度表",
     "speed_table.h",
     {"C 头文件 (*.h)", "C 包含文件 (*.inc)"}},
    {TRampExport::Csv, "保存 CSV…", "复制 CSV", "保存 CSV", "ramp.csv", {"CSV 表格 (*.csv)"}},
    {TRampExport::Json,
     "保存 JSON…",
     "复制 JSON",
     "保存 JSON",
     "ramp.json",
     {"JSON 文档 (*.json)"}},
    {TRampExport::Png,
     "保存曲线图(PNG)…",
     "复制曲线图",
     "保存曲线图",
     "ramp.png",
     {"PNG 图片 (*.png)"}},
    {TRampExport::Svg,
     "保存曲线图(SVG)…",
     nullptr,
     "保存曲线图",
     "ramp.svg",
     {"SVG 矢量图 (*.svg)"}},
};

const TExportDesign& Design(TRampExport what) {
    return *std::find_if(std::begin(kExports), std::end(kExports),
                         [what](const TExportDesign& design) { return design.What == what; });
}

// A failed write of the output; the device keeps the reason.
struct TWriteFailed {};

bool WriteDocument(QIODevice& device, const TRampRecord& ramp,
                   const formats::TOutputFormat& format) {
    // The byte callback returns nothing, so a short write leaves WriteRampDocument by an
    // exception, which becomes false here. Exceptions of other types pass on to the caller.
    try {
        // The window has no firmware options: its documents are tarvik-ramp's without any.
        const formats::TTableOptions none;
        formats::WriteRampDocument(format, ramp.Params, ramp.DecimalSeparator, none,
                                   [&device](std::string_view bytes) {
                                       const auto size = static_cast<qint64>(bytes.size());
                                       if (device.write(bytes.data(), size) != size)
                                           throw TWriteFailed{};
                                   });
    } catch (const TWriteFailed&) {
        return false;
    }
    return true;
}

void RenderPlot(const TRampRecord& ramp, QPainter& painter) {
    // The view takes ownership of the chart, hence release; both are gone when this function
    // returns.
    QChartView view(CreateRampChart(ramp).release());
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(kPlotSize);
    // Qualified because QGraphicsView has a render of its own that hides the widget's and draws
    // the scene without the widget around it.
    view.QWidget::render(&painter);
}

QImage PlotImage(const TRampRecord& ramp) {
    QImage image(kPlotSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so they are set before anything is drawn over them.
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPlot(ramp, painter);
    return image;
}

bool WritePlotSvg(QIODevice& device, const TRampRecord& ramp) {
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(kPlotSize);
    // The view box equals the size, so one painter unit is one unit of the picture and the layout
    // matches the PNG's.
    svg.setViewBox(QRect({}, kPlotSize));
    svg.setTitle("加速曲线");
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    RenderPlot(ramp, painter);
    return painter.end();
}

bool WriteExport(QIODevice& device, const TRampRecord& ramp, TRampExport what) {
    switch (what) {
    case TRampExport::Png:
        return PlotImage(ramp).save(&device, "PNG");
    case TRampExport::Svg:
        return WritePlotSvg(device, ramp);
    default:
        // Only kinds with a format name get here, so the inner dereference holds. The format
        // itself must exist too; the menus see to that by disabling items that are not Available.
        return WriteDocument(device, ramp, *formats::FindOutputFormat(*ExportFormatName(what)));
    }
}

bool Available(TRampExport what) {
    const std::optional<std::string_view> name = ExportFormatName(what);
    // Pictures have no format name and need no lookup, so they count as available.
    return !name || formats::FindOutputFormat(*name) != nullptr;
}

// Separate from the folder of the parameter dialogs, which has its own variable in another file.
QString& LastFolder() {
    static QString folder = QDir::homePath();
    return folder;
}

} // namespace

std::optional<std::string_view> ExportFormatName(TRampExport what) {
    switch (what) {
    case TRampExport::SpeedTable:
        return "c";
    case TRampExport::Csv:
        return "csv";
    case TRampExport::Json:
        return "json";
    case TRampExport::Png:
    case TRampExport::Svg:
        break;
    }
    return std::nullopt;
}

std::optional<QByteArray> RampDocument(const TRampRecord& ramp, std::string_view formatName) {
    const formats::TOutputFormat* format = formats::FindOutputFormat(formatName);
    if (format == nullptr)
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteDocument(buffer, ramp, *format);
    return bytes;
}

bool SaveAtomically(QWidget* parent, const QString& path,
                    const std::function<bool(QIODevice&)>& write) {
    // QSaveFile writes to a temporary file and puts it in place of `path` only on commit, so an
    // existing file survives a failed save.
    QSaveFile file(path);
    // The order matters: commit is reached only after the file opened and `write` reported
    // success.
    if (file.open(QIODevice::WriteOnly) && write(file) && file.commit())
        return true;
    // Read before cancelWriting, which sets an error message of its own.
    const QString reason = file.errorString();
    file.cancelWriting();
    ShowStopBox(parent, "保存失败",
                QString("无法保存文件“%1”：\n%2").arg(QDir::toNativeSeparators(path), reason));
    return false;
}

void SaveRamp(QWidget* parent, const TRampRecord& ramp, TRampExport what) {
    const TExportDesign& design = Design(what);
    QFileDialog dialog(parent, design.DialogTitle, LastFolder());
    dialog.setObjectName("dlgSave");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(design.Filters);
    // Takes what follows "(*." and drops the closing bracket: "CSV 表格 (*.csv)" gives "csv)", then
    // "csv". A filter with two patterns would not come apart properly.
    const auto suffixOf = [](const QString& filter) { return filter.section("(*.", 1).chopped(1); };
    dialog.setDefaultSuffix(suffixOf(design.Filters.first()));
    // Keeps the added suffix in step with the filter: with the .inc filter chosen, a typed "table"
    // is saved as "table.inc". Capturing locals by reference works because exec returns before
    // they go out of scope.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, &suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    dialog.selectFile(design.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    // Stored before the save, so the next dialog opens here even if writing fails.
    LastFolder() = QFileInfo(path).absolutePath();
    SaveAtomically(parent, path,
                   [&](QIODevice& device) { return WriteExport(device, ramp, what); });
}

void CopyRamp(const TRampRecord& ramp, TRampExport what) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    if (what == TRampExport::Png) {
        clipboard.setImage(PlotImage(ramp));
        return;
    }
    // A kind without a name, such as SVG, or a name without a format leaves the clipboard as it
    // was.
    if (const std::optional<std::string_view> name = ExportFormatName(what))
        if (const std::optional<QByteArray> document = RampDocument(ramp, *name))
            clipboard.setText(QString::fromUtf8(*document));
}

void AddRampExportActions(QMenu& menu, QWidget* parent, const std::optional<TRampRecord>& ramp) {
    const auto add = [&](const char* text, TRampExport what, auto run) {
        QAction* action = menu.addAction(text);
        // Decided once, when the menu is built. Disabling the item also protects the dereference
        // of `ramp` in the handler below.
        action->setEnabled(ramp.has_value() && Available(what));
        // The handler holds `ramp` by reference, so the caller's record must outlive the menu; the
        // record is read when the item is chosen.
        QObject::connect(action, &QAction::triggered, &menu,
                         [&ramp, what, run] { run(*ramp, what); });
    };
    // The lambda supplies `parent`, giving SaveRamp the same two-argument form as CopyRamp so that
    // `add` can take either.
    for (const TExportDesign& design : kExports)
        add(design.SaveItem, design.What,
            [parent](const TRampRecord& r, TRampExport w) { SaveRamp(parent, r, w); });
    menu.addSeparator();
    for (const TExportDesign& design : kExports)
        if (design.CopyItem != nullptr)
            add(design.CopyItem, design.What, &CopyRamp);
}
