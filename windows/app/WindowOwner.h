#pragma once

#include "application/Calculation.h"
#include "application/RampHistory.h"

#include <QObject>
#include <memory>
#include <optional>

class QAction;
class TCurveFollower;
class TForm1;
class TForm2;
class TCurveWindow;

// Makes the program's windows and joins them: the main window, the help window behind Help,
// the context menus of the plateau table and the text panel, and the curve window, made when it
// is first opened, which follows every Calculate and every change of the entries and draws the
// ramps of earlier Calculates, kept here from the start, behind the current one. Whatever one
// window needs of another it asks here.
class TWindowOwner final : public QObject {
    Q_OBJECT

public:
    TWindowOwner();
    ~TWindowOwner() override;

    TForm1& Form1() const { return *form1_; }
    TForm2& Form2() const { return *form2_; }
    // The curve window, once it has been opened.
    TCurveWindow* CurveWindow() const { return curve_.get(); }

    // Shows the main window centred on the primary screen.
    void Show();
    // Opens the curve window on the ramp the table shows, made and placed on first use. When
    // its plot cannot be loaded, a box says why and there is no curve window.
    TCurveWindow* ShowCurveWindow();

private:
    void InstallMenus();
    void FollowCalculate();
    void FollowStop(const application::TOutcome& stopped);
    void FollowEntries();
    void ShowRampsInCurveWindow();
    void ClearEarlierRamps();

    std::unique_ptr<TForm1> form1_;
    TForm2* form2_;      // owned by the main window, as its dialog
    QAction* showCurve_; // the menu item and shortcut that open the curve window
    // A window of the main window's, which it stays above. Destroyed before the main window,
    // whose ramp it shows.
    std::unique_ptr<TCurveWindow> curve_;
    TCurveFollower* follower_ = nullptr; // owned by the curve window
    // The Calculate after the last ramp, when it stopped before the table: a curve window made
    // later still tells what went wrong.
    std::optional<application::TOutcome> stopped_;
    // The ramps to compare the current one with, whether the curve window is open or not.
    application::TRampHistory history_;
};
