#include "RampMenus.h"

#include "ContextMenus.h"
#include "RampExport.h"
#include "Unit1.h"
#include "Unit3.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

// Owns the curve window for the main window. The curve window has no parent: a parent would
// keep it above the main window, and the user arranges the two as they like. It does not keep
// the application running once the main window is closed.
class TCurveWindowOwner final : public QObject {
    Q_OBJECT

public:
    explicit TCurveWindowOwner(TForm1& form) : QObject(&form) {}
    ~TCurveWindowOwner() override { delete window_; }

    TForm3* Window() const { return window_; }
    TForm3& Make() {
        window_ = new TForm3;
        window_->setAttribute(Qt::WA_QuitOnClose, false);
        return *window_;
    }
    // The Calculate after the last ramp, when it stopped before the table: a window made
    // later still tells what went wrong.
    std::optional<TStoppedCalculate>& Stopped() { return stopped_; }

private:
    TForm3* window_ = nullptr;
    std::optional<TStoppedCalculate> stopped_;
};

TCurveWindowOwner* Owner(const TForm1& form) {
    return form.findChild<TCurveWindowOwner*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void InstallRampMenus(TForm1& form) {
    auto* owner = new TCurveWindowOwner(form);
    auto* showCurve = new QAction("显示加速曲线", &form);
    showCurve->setObjectName("actShowCurve");
    showCurve->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    showCurve->setShortcutContext(Qt::WindowShortcut);
    form.addAction(showCurve);
    QObject::connect(showCurve, &QAction::triggered, &form, [&form] { ShowCurveWindow(form); });
    QObject::connect(&form, &TForm1::rampCalculated, &form, [&form, owner] {
        owner->Stopped().reset();
        if (TForm3* curve = owner->Window())
            curve->ShowRamp(form.LastRamp());
    });
    QObject::connect(&form, &TForm1::calculateStopped, &form,
                     [owner](const TStoppedCalculate& stopped) {
                         owner->Stopped() = stopped;
                         if (TForm3* curve = owner->Window())
                             curve->ShowStopped(stopped);
                     });

    auto& grid = *form.findChild<QTableView*>("grd1");
    InstallContextMenu(grid, [&form, showCurve] {
        auto menu = std::make_unique<QMenu>();
        menu->addAction(showCurve);
        menu->addSeparator();
        AddRampExportActions(*menu, &form, form.LastRamp());
        return menu;
    });
    auto& panel = *form.findChild<QPlainTextEdit*>("redt1");
    InstallContextMenu(panel, [&form, &panel, showCurve] {
        std::unique_ptr<QMenu> menu(panel.createStandardContextMenu());
        menu->addSeparator();
        menu->addAction(showCurve);
        menu->addSeparator();
        AddRampExportActions(*menu, &form, form.LastRamp());
        return menu;
    });
}

TForm3& ShowCurveWindow(TForm1& form) {
    TCurveWindowOwner& owner = *Owner(form);
    TForm3* curve = owner.Window();
    if (curve == nullptr) {
        curve = &owner.Make();
        curve->ShowRamp(form.LastRamp());
        if (owner.Stopped())
            curve->ShowStopped(*owner.Stopped());
    }
    curve->show();
    curve->raise();
    curve->activateWindow();
    return *curve;
}

TForm3* CurveWindow(const TForm1& form) {
    const TCurveWindowOwner* owner = Owner(form);
    return owner != nullptr ? owner->Window() : nullptr;
}

#include "RampMenus.moc"
