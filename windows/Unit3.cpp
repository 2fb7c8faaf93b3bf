#include "Unit3.h"

#include "Appearance.h"
#include "ContextMenus.h"
#include "RampChart.h"
#include "RampExport.h"

#include <QAreaSeries>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <cmath>

namespace {

constexpr int kPointerGrace = 4; // pixels

// Numbers with the ramp's decimal separator, as the user typed the entries.
class TNumberText {
public:
    explicit TNumberText(char32_t separator) : separator_(QString::fromUcs4(&separator, 1)) {}

    // Five significant digits, trailing zeros kept: 3183.1, 0.015390.
    QString Quantity(double value) const {
        const QString scientific = QString::number(value, 'e', 4);
        const int exponent = scientific.section(u'e', 1).toInt();
        if (!std::isfinite(value) || exponent < -5 || exponent >= 15)
            return Local(scientific);
        return Local(QString::number(value, 'f', std::max(0, 4 - exponent)));
    }
    QString Exact(double value) const { return Local(QString::number(value, 'g', 12)); }

private:
    QString Local(QString text) const { return text.replace(u'.', separator_); }

    QString separator_;
};

QStringList Warnings(const TRampRecord& ramp, const ramp::TRampSummary& summary,
                     const TNumberText& number) {
    QStringList warnings;
    if (ramp.Fault)
        warnings << QString("错误：计算中途出错，只得到 %1 个台阶（应有 %2 个）。\n%3")
                        .arg(summary.Delivered())
                        .arg(ramp.Shape.PlateauCount)
                        .arg(QString::fromStdString(*ramp.Fault));
    if (summary.AnyWrapped())
        warnings << "警告：有台阶的速度或步数超出 32 位整数范围，只保留了低 32 位，数值已回绕。";
    if (summary.EndsBelowTarget())
        warnings << QString("警告：末台阶速度 %1 微步/秒 低于目标速度 M·F = %2 微步/秒。")
                        .arg(summary.LastSpeed())
                        .arg(number.Exact(*summary.TargetSpeed()));
    return warnings;
}

struct TSummaryParts {
    QString Warnings; // in red, above the rest
    QString Body;
};

TSummaryParts SummaryParts(const std::optional<TRampRecord>& ramp) {
    if (!ramp)
        return {{}, "还没有加速曲线。\n请在主窗口填写参数并按“计算”。"};
    const ramp::TRampShape& shape = ramp->Shape;
    const ramp::TRampSummary summary = ramp->Summary();
    const TNumberText number(ramp->DecimalSeparator);
    const QString none = "—";
    const auto orNone = [&](const std::optional<double>& value) {
        return value ? number.Exact(*value) : none;
    };
    const QStringList body = {
        QString("极限频率 X = %1 Hz").arg(number.Quantity(shape.LimitFrequency)),
        QString("加速时间 Ta = %1 s").arg(number.Quantity(shape.RampTime)),
        QString("台阶时长 Δt = %1 s").arg(number.Quantity(shape.SliceTime)),
        QString("台阶数 N = %1").arg(shape.PlateauCount),
        QString("细分数 M = %1").arg(shape.Microsteps ? QString::number(*shape.Microsteps) : none),
        QString(),
        QString("总微步数 Σ = %1").arg(summary.TotalSteps()),
        QString("折合整步 = %1").arg(orNone(summary.FullSteps())),
        QString("折合转数 = %1 转").arg(orNone(summary.Revolutions())),
        QString(),
        QString("末台阶速度 = %1 微步/秒")
            .arg(summary.Delivered() > 0 ? QString::number(summary.LastSpeed()) : none),
        QString("目标速度 M·F = %1 微步/秒").arg(orNone(summary.TargetSpeed())),
    };
    return {Warnings(*ramp, summary, number).join("\n\n"), body.join(u'\n')};
}

} // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form3");
    setWindowTitle("加速曲线");
    UseButtonFaceBackground(*this);
    resize(960, 540);

    cht1 = new QChartView(this);
    cht1->setObjectName("cht1");
    cht1->setRenderHint(QPainter::Antialiasing);
    cht1->setMinimumSize(320, 240);
    cht1->viewport()->setMouseTracking(true);
    cht1->viewport()->installEventFilter(this);
    // A label inside the plot rather than a tool tip: a window of its own is not shown on
    // every desktop, and it need not be.
    lblPlateau = new QLabel(cht1->viewport());
    lblPlateau->setObjectName("lblPlateau");
    lblPlateau->setForegroundRole(QPalette::ToolTipText);
    lblPlateau->setBackgroundRole(QPalette::ToolTipBase);
    lblPlateau->setAutoFillBackground(true);
    lblPlateau->setFrameShape(QFrame::Box);
    lblPlateau->setMargin(3);
    lblPlateau->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblPlateau->hide();
    mmo1 = new QPlainTextEdit(this);
    mmo1->setObjectName("mmo1");
    mmo1->setReadOnly(true);
    mmo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mmo1->setFixedWidth(270);
    mmo1->setTabChangesFocus(true);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cht1, 1);
    layout->addWidget(mmo1);

    InstallContextMenu(*cht1, [this] {
        auto menu = std::make_unique<QMenu>();
        AddRampExportActions(*menu, this, ramp_);
        return menu;
    });
    InstallContextMenu(*mmo1, [this] {
        std::unique_ptr<QMenu> menu(mmo1->createStandardContextMenu());
        menu->addSeparator();
        AddRampExportActions(*menu, this, ramp_);
        return menu;
    });
    ShowRamp(std::nullopt);
}

TForm3::~TForm3() = default;

void TForm3::ShowRamp(const std::optional<TRampRecord>& ramp) {
    ramp_ = ramp;
    QChart* old = cht1->chart();
    cht1->setChart(CreateRampChart(ramp_).release());
    delete old;
    lblPlateau->hide();

    mmo1->clear();
    const TSummaryParts parts = SummaryParts(ramp_);
    QTextCursor cursor(mmo1->document());
    if (!parts.Warnings.isEmpty()) {
        QTextCharFormat warning;
        warning.setForeground(Qt::red);
        cursor.insertText(parts.Warnings + "\n\n", warning);
    }
    cursor.insertText(parts.Body, {});
    mmo1->moveCursor(QTextCursor::Start);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cht1->viewport()) {
        if (event->type() == QEvent::MouseMove)
            PointAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            lblPlateau->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm3::PointAt(QPoint at) {
    QChart* chart = cht1->chart();
    auto* steps = chart->findChild<QAreaSeries*>(kPlateauAreaName);
    const QPointF position = chart->mapFromScene(cht1->mapToScene(at));
    std::optional<std::size_t> place;
    if (ramp_ && steps != nullptr && chart->plotArea().contains(position))
        place = PlateauAt(*ramp_, chart->mapToValue(position, steps).x());
    if (!place) {
        lblPlateau->hide();
        return;
    }
    const ramp::TPlateau& plateau = ramp_->Plateaus[*place];
    const double slice = ramp_->Shape.SliceTime;
    // The step and the area down to zero, with a few pixels' grace about the step's line.
    const auto inView = [&](double t, double speed) {
        return cht1->mapFromScene(chart->mapToScene(chart->mapToPosition({t, speed}, steps)));
    };
    const QRect step =
        QRect(inView((plateau.Index - 1) * slice, 0), inView(plateau.Index * slice, plateau.Speed))
            .normalized()
            .adjusted(0, -kPointerGrace, 0, kPointerGrace);
    if (!step.contains(at)) {
        lblPlateau->hide();
        return;
    }
    lblPlateau->setText(QString("台阶 %1\n速度 %2 微步/秒\n步数 %3")
                            .arg(plateau.Index)
                            .arg(plateau.Speed)
                            .arg(plateau.Steps));
    lblPlateau->adjustSize();
    // Below right of the pointer, kept inside the plot.
    const QRect room = cht1->viewport()->rect();
    const QPoint corner = at + QPoint(12, 16);
    lblPlateau->move(std::min(corner.x(), room.right() - lblPlateau->width()),
                     std::min(corner.y(), room.bottom() - lblPlateau->height()));
    lblPlateau->show();
}
