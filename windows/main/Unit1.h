#pragma once

#include "application/Calculation.h"
#include "application/RampRecord.h"
#include "application/Texts.h"
#include "main/ProfileDialog.h"

#include <QWidget>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TStringGridModel;

// The main window: the parameter entries, Calculate, the plateau table, the speed-table text
// panel (revealed by widening) and Help.
class TForm1 final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 391;
    static constexpr int kClientHeight = 670;
    static constexpr int kWideOuterWidth = 757;
    static constexpr int kWideOuterHeight = 645;
    // The text panel stops a ramp before 1,900 plateaus (1,838 fill it with the default macro).
    static constexpr int kPanelCapacity = 65536; // characters, line breaks included

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Shows the window centred on the primary screen.
    void ShowCentred();

    const TStringGridModel& GridModel() const { return *gridModel_; }
    // The plateau table and the speed-table text panel, for the menus that act on them.
    QTableView& Table() const { return *grd1; }
    QPlainTextEdit& Panel() const { return *redt1; }
    // The table's Copy (Ctrl+C) and Select All (Ctrl+A), for its menu.
    QAction& CopyAction() const { return *actCopy; }
    QAction& SelectAllAction() const { return *actSelectAll; }
    // The parameter texts as the entries hold them now, as Calculate reads them.
    ramp::TRampParams Params() const;
    // What Calculate would ask now: the entries' texts in the system's decimal separator.
    application::TGivenTexts GivenTexts() const;
    // Fills the entries with the texts of `params`; calculates nothing.
    void SetParams(const ramp::TRampParams& params);
    // The ramp's shape beside the entries, which Calculate reads with them.
    const TShapeTexts& ShapeTexts() const { return shapeTexts_; }
    void SetShapeTexts(const TShapeTexts& texts);
    // Asks for the ramp's shape; calculates nothing.
    void ShowProfileDialog();
    // Adds the item that shows the profile dialog to a context menu.
    void AddProfileItem(QMenu& menu);
    // Fills the entries with what the parameter file at `path` gives, or shows a box saying
    // why it cannot; calculates nothing.
    void LoadParameterFile(const QString& path);
    // Where the entries and the buttons are, in client coordinates: what other windows keep
    // clear of.
    QList<QRect> EntriesAndButtons() const;
    // The system's decimal separator, read at creation and on every change of the locale.
    char32_t DecimalSeparator() const { return decimalSeparator_; }
    // The ramp the table shows: nothing before the first Calculate that reached the table.
    const std::optional<application::TRampRecord>& LastRamp() const { return lastRamp_; }
    // Whether the entries still hold the texts of the ramp the table shows.
    bool EntriesMatchRamp() const;

signals:
    // Help was pressed; start-up connects it to the help window.
    void helpRequested();
    // A Calculate reached the table and has ended; LastRamp() holds what it delivered.
    void rampCalculated();
    // A Calculate stopped before the table, which keeps the last ramp; `outcome` says why.
    void calculateStopped(const application::TOutcome& outcome);
    // The text of a parameter entry, or the ramp's shape, changed.
    void entriesChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The window's own menu, on whatever has none of its own: bare surface, labels, buttons.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A parameter file dropped anywhere on the window loads; the entries never take it as text.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TGridSink;

    void CreateControls();
    void FormCreate();
    // Words every text of the window in the windows' language.
    void Retranslate();
    void btn1Click();
    // The box of a Calculate that did not deliver its ramp whole, if any; after a box about
    // blank entries, the first of them takes the focus.
    void ShowOutcome(const application::TOutcome& outcome);
    void btn2Click();
    void FormDblClick();
    void SetPanelText(const QString& text);
    void CopyGridSelection();
    void OpenWindowMenu(QPoint at, bool byKeyboard);
    // Takes a drag that carries files, wherever on the window it is: one local file is taken
    // and dropped loads, anything else is refused. False for a drag of anything else.
    bool TakeFileDrag(QDropEvent* event);

    // edt1, edt5, edt6, edt4, edt2, edt3, edt7 and edt8, as the table of entries lists them.
    std::array<QLineEdit*, 8> entries_;
    QPushButton* btn1;
    QPushButton* btn2;
    QTableView* grd1;
    QAction* actCopy;
    QAction* actSelectAll;
    QPlainTextEdit* redt1;
    TStringGridModel* gridModel_;
    // Every label, with the text it shows.
    std::vector<std::pair<QLabel*, application::TText>> captions_;
    std::array<QLabel*, 8> units_{}; // of the entries, where they have one
    char32_t decimalSeparator_;
    std::optional<application::TRampRecord> lastRamp_;
    TShapeTexts shapeTexts_;
};
