/*
 * Joins the main window, the help window and the curve window by signals, and keeps the ramps to
 * compare with. A finished Calculate goes into the history and a stopped one is kept as an
 * outcome, whether or not a curve window exists; the handlers of the main window's signals test
 * curve_ before they pass anything on. ShowCurveWindow makes that window late and then replays
 * into it what has been gathered so far. The context menus are built at each request, so they show
 * the last ramp and the language of that moment.
 */
#include "app/WindowOwner.h"

#include "app/CurveFollower.h"
#include "application/Comparison.h"
#include "common/ContextMenus.h"
#include "common/ErrorBoxes.h"
#include "common/Language.h"
#include "curve/CurvePlot.h"
#include "curve/CurveWindow.h"
#include "curve/RampExport.h"
#include "help/Unit2.h"
#include "main/Unit1.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTableView>

// The help window and the action take the main window as parent, so form1_ must stay declared
// before them: members are initialised in the order of their declaration.
TWindowOwner::TWindowOwner()
    : form1_(std::make_unique<TForm1>()), form2_(new TForm2(form1_.get())),
      showCurve_(new QAction(form1_.get())) {
    connect(form1_.get(), &TForm1::helpRequested, form2_, &TForm2::ShowModal);
    connect(form1_.get(), &TForm1::rampCalculated, this, &TWindowOwner::FollowCalculate);
    connect(form1_.get(), &TForm1::calculateStopped, this, &TWindowOwner::FollowStop);
    connect(form1_.get(), &TForm1::entriesChanged, this, &TWindowOwner::FollowEntries);
    InstallMenus();
}

// Defaulted here, where the window classes are complete; the header only declares them, and
// unique_ptr needs the whole type to delete one.
TWindowOwner::~TWindowOwner() = default;

void TWindowOwner::InstallMenus() {
    showCurve_->setObjectName("actShowCurve");
    const auto retranslate = [this] { showCurve_->setText(Tr(application::TText::ShowCurve)); };
    retranslate();
    connect(&TLanguageChoice::Instance(), &TLanguageChoice::changed, this, retranslate);
    // The earlier ramps' names hold the profiles' words.
    connect(&TLanguageChoice::Instance(), &TLanguageChoice::changed, this, [this] {
        // Without earlier ramps there are no names to word anew, so the plot is left alone.
        if (curve_ && !history_.Before(form1_->LastRamp()).empty())
            ShowRampsInCurveWindow();
    });
    showCurve_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    showCurve_->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only while its action belongs to a widget, and the menus that also hold the
    // action last no longer than they are open.
    form1_->addAction(showCurve_);
    connect(showCurve_, &QAction::triggered, this, [this] { ShowCurveWindow(); });

    TForm1& form = *form1_;
    // The menu factories keep copies of this lambda after InstallMenus returns. `form` refers to
    // the main window itself, not to a local, so the copies stay valid while that window lives.
    const auto addExports = [this, &form](QMenu& menu) {
        AddRampExportActions(
            menu, &form, form.LastRamp(),
            application::EarlierRamps(history_, form.LastRamp(), WindowLanguage()));
        menu.addSeparator();
        form.AddProfileItem(menu);
        menu.addSeparator();
        AddLanguageItems(menu);
    };
    InstallContextMenu(form.Table(), [this, &form, addExports] {
        return ContextMenu(nullptr, {{showCurve_}, {&form.CopyAction(), &form.SelectAllAction()}},
                           addExports);
    });
    InstallContextMenu(form.Panel(), [this, &form, addExports] {
        return ContextMenu(form.Panel().createStandardContextMenu(), {{showCurve_}}, addExports);
    });
}

void TWindowOwner::Show() {
    form1_->ShowCentred();
}

// Returns null when the plot cannot be loaded. curve_ then stays empty, so the next call tries
// again.
TCurveWindow* TWindowOwner::ShowCurveWindow() {
    if (!curve_) {
        QString whyNot;
        const ICurvePlot* plot = CurvePlot(&whyNot);
        if (plot == nullptr) {
            ShowStopBox(form1_.get(), Tr(application::TText::PlotModuleCaption),
                        Tr(application::TText::PlotModuleMissing).arg(whyNot));
            return nullptr;
        }
        // A tool window of the main window's: window systems keep it above the main window
        // (X11 marks only tool windows and dialogs as transient), with a frame of its own.
        curve_ = std::make_unique<TCurveWindow>(*plot, form1_.get());
        curve_->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                               Qt::WindowCloseButtonHint);
        // Qt then leaves this window out when it decides whether the last window has closed and
        // the program should end.
        curve_->setAttribute(Qt::WA_QuitOnClose, false);
        connect(curve_.get(), &TCurveWindow::clearEarlierRequested, this,
                &TWindowOwner::ClearEarlierRamps);
        // The new window knows nothing yet: this gives it the ramps and any stop that came before
        // it, and FollowEntries whether the entries have changed since.
        ShowRampsInCurveWindow();
        FollowEntries();
        follower_ = new TCurveFollower(*curve_, *form1_);
    }
    // Only a hidden window is placed; choosing the item again merely brings an open one to the
    // front.
    if (!curve_->isVisible())
        follower_->PlaceForShowing();
    curve_->show();
    curve_->raise();
    curve_->activateWindow();
    return curve_.get();
}

void TWindowOwner::FollowCalculate() {
    // Cleared before the redraw below, which would otherwise report the old stop beside the new
    // ramp.
    stopped_.reset();
    // A Calculate that faulted, or that left no plateaus, adds nothing to compare with.
    if (form1_->LastRamp())
        history_.Add(*form1_->LastRamp());
    if (curve_) {
        ShowRampsInCurveWindow();
        FollowEntries();
    }
}

void TWindowOwner::ShowRampsInCurveWindow() {
    curve_->ShowRamp(form1_->LastRamp(),
                     application::EarlierRamps(history_, form1_->LastRamp(), WindowLanguage()));
    if (stopped_)
        curve_->ShowStopped(*stopped_, form1_->DecimalSeparator());
}

// Runs only on the curve window's own signal, so curve_ is set here.
void TWindowOwner::ClearEarlierRamps() {
    history_.Clear(form1_->LastRamp());
    ShowRampsInCurveWindow();
}

void TWindowOwner::FollowStop(const application::TOutcome& stopped) {
    stopped_ = stopped;
    if (curve_)
        curve_->ShowStopped(stopped, form1_->DecimalSeparator());
}

void TWindowOwner::FollowEntries() {
    if (!curve_)
        return;
    curve_->ShowEntriesChanged(!form1_->EntriesMatchRamp());
}
