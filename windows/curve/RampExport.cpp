/*
 * Fills a menu with the items that save or copy a ramp, one set for each row of the table
 * kExports. A clicked item runs Save or Copy with a TSubject; both ask CanDraw first and send the
 * output through Write, apart from a copied picture, which goes to the clipboard as an image.
 * Documents come from application::WriteDocument, pictures from the plot module. A refused
 * prescaler travels up as a TNotWritten, past Write, to the box that Save or Copy shows.
 */
#include "curve/RampExport.h"

#include "application/Calculation.h"
#include "application/Wording.h"
#include "common/ErrorBoxes.h"
#include "common/FileDialogs.h"
#include "common/Language.h"
#include "curve/CurvePlot.h"
#include "formats/OutputFormats.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>

namespace {

using application::TText;

enum class TKind { Document, Png, Svg };

// One row of the table behind the menu. The actions keep a reference to their row, which holds
// because kExports lasts as long as the program. Format is null for pictures, so Kind is checked
// before it is used.
struct TExport {
    TKind Kind;
    const char* Format; // the output format of a document
    TText SaveItem;
    std::optional<TText> CopyItem; // none for SVG: the clipboard has the picture as PNG
    TText DialogTitle;
    const char* FileName;
    std::vector<TText> Filters; // the first is the default; each names one suffix
};

// clang-format off
const TExport kExports[] = {
    {TKind::Document, "c", TText::SaveSpeedTable, TText::CopySpeedTable,
     TText::SaveSpeedTableTitle, "speed_table.h", {TText::FilterHeader, TText::FilterInclude}},
    {TKind::Document, "csv", TText::SaveCsv, TText::CopyCsv, TText::SaveCsvTitle, "ramp.csv",
     {TText::FilterCsv}},
    {TKind::Document, "json", TText::SaveJson, TText::CopyJson, TText::SaveJsonTitle, "ramp.json",
     {TText::FilterJson}},
    {TKind::Document, "c-ticks", TText::SaveTicksTable, TText::CopyTicksTable,
     TText::SaveTicksTableTitle, "speed_ticks.h", {TText::FilterHeader, TText::FilterInclude}},
    {TKind::Png, nullptr, TText::SavePng, TText::CopyPicture, TText::SavePictureTitle, "ramp.png",
     {TText::FilterPng}},
    {TKind::Svg, nullptr, TText::SaveSvg, std::nullopt, TText::SavePictureTitle, "ramp.svg",
     {TText::FilterSvg}},
};
// clang-format on

QStringList Filters(const TExport& what) {
    QStringList filters;
    for (const TText filter : what.Filters)
        filters << Tr(filter);
    return filters;
}

// A failed write of the output; the device keeps the reason.
struct TWriteFailed {};

// A document that was not written at all, as none of the prescalers to choose from fits: its
// box's words.
struct TNotWritten {
    QString Reason;
};

// The document of the ramp's own request, its shape included, with the window's timer and the
// width it checks.
bool WriteDocument(QIODevice& device, const TRampRecord& ramp, const formats::TOutputFormat& format,
                   const formats::TTableOptions& options) {
    // A copy, so the window's timer fields never reach the request kept in the ramp's record.
    application::TRequest request = ramp.Request;
    request.Table.Timer = options.Timer;
    request.Table.Reload = options.Reload;
    request.Table.PrescalerChoice = options.PrescalerChoice;
    request.Table.CheckWidth = options.CheckWidth;
    try {
        const application::TOutcome outcome =
            application::WriteDocument(format, request, [&device](std::string_view bytes) {
                const auto size = static_cast<qint64>(bytes.size());
                // A short or failed write throws to leave the writer at once from inside its
                // callback; the catch below turns it into false.
                if (device.write(bytes.data(), size) != size)
                    throw TWriteFailed{};
            });
        // Thrown rather than returned, as false already means a failed device. Only TWriteFailed
        // is caught here, so this passes on to Save or Copy.
        if (outcome.PrescalerRefusal)
            throw TNotWritten{QString::fromStdString(
                application::PrescalerRefusalText(*outcome.PrescalerRefusal, WindowLanguage()))};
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
        // The dereference relies on AddRampExportActions, which disables an item whose format
        // FindOutputFormat does not find.
        return WriteDocument(device, subject.Ramp, *formats::FindOutputFormat(what.Format),
                             subject.Options);
    case TKind::Png:
        // CurvePlot() is not null here, since Save and Copy both ask CanDraw before they call
        // Write.
        return CurvePlot()
            ->Picture(subject.Ramp, subject.Earlier, kPlotSize, WindowLanguage())
            .save(&device, "PNG");
    case TKind::Svg:
        return CurvePlot()->WriteSvg(device, subject.Ramp, subject.Earlier, kPlotSize,
                                     WindowLanguage());
    }
    return false;
}

const formats::TOutputFormat* DocumentFormat(const TExport& what) {
    return what.Kind == TKind::Document ? formats::FindOutputFormat(what.Format) : nullptr;
}

// A picture counts as available even without the plot module: its item stays enabled, and a click
// lets CanDraw tell why nothing is drawn.
bool Available(const TExport& what) {
    return what.Kind != TKind::Document || DocumentFormat(what) != nullptr;
}

bool NeedsTimer(const TExport& what) {
    const formats::TOutputFormat* format = DocumentFormat(what);
    return format != nullptr && format->NeedsTimer;
}

// Whether the plot module is there for a picture, telling why not in a box.
bool CanDraw(QWidget* parent, const TExport& what) {
    QString whyNot;
    if (what.Kind == TKind::Document || CurvePlot(&whyNot) != nullptr)
        return true;
    ShowStopBox(parent, Tr(TText::PlotPictureCaption), Tr(TText::PlotModuleMissing).arg(whyNot));
    return false;
}

void Save(QWidget* parent, const TSubject& subject, const TExport& what) {
    // Asked before the file dialog, so nobody picks a name for a picture that cannot be drawn.
    if (!CanDraw(parent, what))
        return;
    const QString path = AskFileToSave(parent, Tr(what.DialogTitle), LastFolder(TFileKind::Exports),
                                       Filters(what), what.FileName);
    if (path.isEmpty())
        return;
    try {
        SaveAtomically(parent, path,
                       [&](QIODevice& device) { return Write(device, subject, what); });
    } catch (const TNotWritten& refused) { // the file, never committed, is not there
        ShowStopBox(parent, Tr(TText::SaveFailedCaption), refused.Reason);
    }
}

void Copy(QWidget* parent, const TSubject& subject, const TExport& what) {
    if (!CanDraw(parent, what))
        return;
    QClipboard& clipboard = *QGuiApplication::clipboard();
    if (what.Kind == TKind::Png) {
        clipboard.setImage(
            CurvePlot()->Picture(subject.Ramp, subject.Earlier, kPlotSize, WindowLanguage()));
        return;
    }
    // The document is gathered in memory first, so a refused one returns before setText and leaves
    // the clipboard as it was.
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    try {
        Write(buffer, subject, what);
    } catch (const TNotWritten& refused) {
        ShowStopBox(parent, Tr(TText::ErrorCaption), refused.Reason);
        return;
    }
    clipboard.setText(QString::fromUtf8(document));
}

} // namespace

// `ramp` is kept by reference and read at the click, so it must outlive the menu and still hold a
// ramp then. The earlier ramps and the options are copied as they were when the menu was built.
void AddRampExportActions(QMenu& menu, QWidget* parent, const std::optional<TRampRecord>& ramp,
                          const TEarlierRamps& earlier, const formats::TTableOptions& options) {
    const auto add = [&](TText text, const TExport& what, auto run) {
        // Without a timer such an item is left out altogether, while a missing ramp only disables
        // an item.
        if (NeedsTimer(what) && !options.Timer)
            return;
        QAction* action = menu.addAction(Tr(text));
        action->setEnabled(ramp.has_value() && Available(what));
        // With the menu as its context, the connection ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, &menu, [&ramp, &what, earlier, options, run] {
            run(TSubject{*ramp, earlier, options}, what);
        });
    };
    for (const TExport& what : kExports)
        add(what.SaveItem, what,
            [parent](const TSubject& s, const TExport& w) { Save(parent, s, w); });
    menu.addSeparator();
    for (const TExport& what : kExports)
        if (what.CopyItem)
            add(*what.CopyItem, what,
                [parent](const TSubject& s, const TExport& w) { Copy(parent, s, w); });
}
