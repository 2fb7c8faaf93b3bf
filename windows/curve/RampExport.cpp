/*
 * Fills a menu with items that save a ramp to a file or copy it to the clipboard, as a document or
 * as a picture of its plot. One table describes the kinds of output; the menu builder walks it
 * twice, once for saving and once for copying, and ties each item to its row. A chosen item first
 * checks that a picture can be drawn, then a single writer sends the output to a file or a memory
 * buffer; a copied PNG goes to the clipboard as an image instead.
 */
#include "curve/RampExport.h"

#include "common/ErrorBoxes.h"
#include "common/FileDialogs.h"
#include "curve/CurvePlot.h"
#include "formats/OutputFormats.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>

namespace {

enum class TKind { Document, Png, Svg };

struct TExport {
    TKind Kind;
    const char* Format; // the output format of a document
    const char* SaveItem;
    const char* CopyItem; // none for SVG: the clipboard has the picture as PNG
    const char* DialogTitle;
    const char* FileName;
    QStringList Filters; // the first is the default; each names one suffix
};

// clang-format off
const TExport kExports[] = {
    {TKind::Document, "c", "保存速度表(.h/.inc)…", "复制速度表(C 格式)", "保存速度表",
     "speed_table.h", {"C 头文件 (*.h)", "C 包含文件 (*.inc)"}},
    {TKind::Document, "csv", "保存 CSV…", "复制 CSV", "保存 CSV", "ramp.csv",
     {"CSV 表格 (*.csv)"}},
    {TKind::Document, "json", "保存 JSON…", "复制 JSON", "保存 JSON", "ramp.json",
     {"JSON 文档 (*.json)"}},
    {TKind::Document, "c-ticks", "保存计数值速度表(.h/.inc)…", "复制计数值速度表(C 格式)",
     "保存计数值速度表", "speed_ticks.h", {"C 头文件 (*.h)", "C 包含文件 (*.inc)"}},
    {TKind::Png, nullptr, "保存曲线图(PNG)…", "复制曲线图", "保存曲线图", "ramp.png",
     {"PNG 图片 (*.png)"}},
    {TKind::Svg, nullptr, "保存曲线图(SVG)…", nullptr, "保存曲线图", "ramp.svg",
     {"SVG 矢量图 (*.svg)"}},
};
// clang-format on

// A failed write of the output; the device keeps the reason.
struct TWriteFailed {};

bool WriteDocument(QIODevice& device, const TRampRecord& ramp, const formats::TOutputFormat& format,
                   const formats::TTableOptions& options) {
    try {
        formats::WriteRampDocument(format, ramp.Params, ramp.DecimalSeparator, options,
                                   [&device](std::string_view bytes) {
                                       const auto size = static_cast<qint64>(bytes.size());
                                       // A short write throws, which ends the document at once and
                                       // comes back to the caller as false.
                                       if (device.write(bytes.data(), size) != size)
                                           throw TWriteFailed{};
                                   });
    } catch (const TWriteFailed&) {
        return false;
    }
    return true;
}

// What an item saves or copies: the ramp, the earlier ramps its plot draws, and the table
// options its documents take.
struct TSubject {
    const TRampRecord& Ramp;
    const TEarlierRamps& Earlier;
    const formats::TTableOptions& Options;
};

bool Write(QIODevice& device, const TSubject& subject, const TExport& what) {
    switch (what.Kind) {
    case TKind::Document:
        // The lookup must find the format: items whose format is missing stay disabled, so none of
        // them gets here.
        return WriteDocument(device, subject.Ramp, *formats::FindOutputFormat(what.Format),
                             subject.Options);
    case TKind::Png:
        return CurvePlot()->Picture(subject.Ramp, subject.Earlier, kPlotSize).save(&device, "PNG");
    case TKind::Svg:
        return CurvePlot()->WriteSvg(device, subject.Ramp, subject.Earlier, kPlotSize);
    }
    return false;
}

const formats::TOutputFormat* DocumentFormat(const TExport& what) {
    return what.Kind == TKind::Document ? formats::FindOutputFormat(what.Format) : nullptr;
}

// A picture counts as available even without the plot module, so its item can be chosen and
// CanDraw can say why nothing is drawn.
bool Available(const TExport& what) {
    return what.Kind != TKind::Document || DocumentFormat(what) != nullptr;
}

// An unknown format counts as needing no timer: its item is listed, disabled, rather than left
// out.
bool NeedsTimer(const TExport& what) {
    const formats::TOutputFormat* format = DocumentFormat(what);
    return format != nullptr && format->NeedsTimer;
}

// Whether the plot module is there for a picture, telling why not in a box.
bool CanDraw(QWidget* parent, const TExport& what) {
    QString whyNot;
    // CurvePlot is asked only for pictures, so documents can be exported without the plot module.
    if (what.Kind == TKind::Document || CurvePlot(&whyNot) != nullptr)
        return true;
    ShowStopBox(parent, "无法绘制曲线图", "曲线图模块无法加载：\n" + whyNot);
    return false;
}

void Save(QWidget* parent, const TSubject& subject, const TExport& what) {
    if (!CanDraw(parent, what))
        return;
    const QString path = AskFileToSave(parent, what.DialogTitle, LastFolder(TFileKind::Exports),
                                       what.Filters, what.FileName);
    if (path.isEmpty())
        return;
    SaveAtomically(parent, path, [&](QIODevice& device) { return Write(device, subject, what); });
}

void Copy(QWidget* parent, const TSubject& subject, const TExport& what) {
    if (!CanDraw(parent, what))
        return;
    QClipboard& clipboard = *QGuiApplication::clipboard();
    if (what.Kind == TKind::Png) {
        clipboard.setImage(CurvePlot()->Picture(subject.Ramp, subject.Earlier, kPlotSize));
        return;
    }
    // Text is gathered in memory through the same writer as a file, then decoded as UTF-8.
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    Write(buffer, subject, what);
    clipboard.setText(QString::fromUtf8(document));
}

} // namespace

void AddRampExportActions(QMenu& menu, QWidget* parent, const std::optional<TRampRecord>& ramp,
                          const TEarlierRamps& earlier,
                          const std::optional<formats::TTimer>& timer) {
    // The timer is copied now, so a menu keeps the timer it was built with.
    formats::TTableOptions options;
    options.Timer = timer;
    const auto add = [&](const char* text, const TExport& what, auto run) {
        if (NeedsTimer(what) && !timer)
            return;
        QAction* action = menu.addAction(text);
        action->setEnabled(ramp.has_value() && Available(what));
        // The earlier ramps and the options are copied into the handler, but the ramp is held by
        // reference: the caller's optional must outlive the menu's use and still hold a ramp when
        // an item is chosen. The table row can be held by reference because the table lasts as
        // long as the program.
        QObject::connect(action, &QAction::triggered, &menu, [&ramp, &what, earlier, options, run] {
            run(TSubject{*ramp, earlier, options}, what);
        });
    };
    for (const TExport& what : kExports)
        add(what.SaveItem, what,
            [parent](const TSubject& s, const TExport& w) { Save(parent, s, w); });
    menu.addSeparator();
    for (const TExport& what : kExports)
        if (what.CopyItem != nullptr)
            add(what.CopyItem, what,
                [parent](const TSubject& s, const TExport& w) { Copy(parent, s, w); });
}
