// The texts in Simplified Chinese: the window's and the page's own language.
#include "Catalogue.h"

namespace application {

namespace {

// clang-format off
constexpr TCatalogue kTexts{{
    {TText::LabelHolding, "步进电机的静止转矩(HOLDING TORQUE)"},
    {TText::LabelDetent, "步进电机的阻尼转矩(DETENT TORQUE)"},
    {TText::LabelStepAngle, "固有步距角"},
    {TText::LabelFrequency, "步进电机匀速运行频率"},
    {TText::LabelTimeConstant, "时间常数(决定加减速快慢)"},
    {TText::LabelPlateaus, "台阶数"},
    {TText::LabelMicrosteps, "步进电机细分数"},
    {TText::LabelMacro, "速度表宏名称"},
    {TText::UnitMnm, "mNm"},
    {TText::UnitHz, "Hz"},
    {TText::UnitDegrees, "度"},
    {TText::Calculate, "计算"},
    {TText::Help, "帮助"},
    {TText::HeadingPlateau, "台阶号"},
    {TText::HeadingSpeed, "台阶速度(Hz)"},
    {TText::HeadingSteps, "台阶步数"},
    {TText::PlateauTableName, "台阶表"},
    {TText::SpeedTableName, "速度表"},
    {TText::Copy, "复制"},
    {TText::SelectAll, "全选"},
    {TText::OpenParameters, "打开参数…"},
    {TText::SaveParameters, "保存参数…"},
    {TText::ShowCurve, "显示加速曲线"},
    {TText::LanguageMenu, "语言"},
    {TText::CreditSeries, "步进电机工具系列"},
    {TText::CreditTitle, "指数加减速曲线计算工具 Tarvik"},
    {TText::CreditMaker, "示例电机工作室"},
    {TText::CreditEmail, "邮箱:tk@example.com"},
    {TText::CreditMessaging, "即时通讯:tarvik"},
    {TText::ErrorCaption, "错误"},
    {TText::IncompleteMessage, "请填写完整的计算参数！"},
    {TText::IncompleteDetail, "未填写：%1。"},
    {TText::NameSeparator, "、"},
    {TText::TooManyPlateaus, "台阶数不能大于 %1"},
    {TText::HintFrequency, "运行频率必须低于极限频率 X = %1 Hz（X = D·H/θ）"},
    {TText::HintNoStepAngle, "固有步距角为 0 时没有极限频率：请填写电机的步距角，例如 1.8。"},
    {TText::HintNoTimeConstant, "时间常数为 0 时加速时间为 0，台阶没有时长：请填写大于 0 的时间常数。"},
    {TText::HintNoPlateaus, "台阶数为 0 时无法划分台阶：请填写 1 或更大的台阶数。"},
    {TText::OpenParametersTitle, "打开参数"},
    {TText::SaveParametersTitle, "保存参数"},
    {TText::ParameterFileFilter, "参数文件 (*.json)"},
    {TText::AllFilesFilter, "所有文件 (*)"},
    {TText::SaveFailedCaption, "保存失败"},
    {TText::SaveFailedMessage, "无法保存文件“%1”：\n%2"},
    {TText::ParameterFileCaption, "无法打开参数文件"},
    {TText::ParameterFileMessage, "无法读取参数文件“%1”：\n%2"},
    {TText::ParameterFileLineBreak, "参数“%1”的值含有换行，输入框无法容纳"},
    {TText::HelpCaption, "帮助"},
    {TText::Close, "关闭"},
    {TText::HelpText,
     "    为了避免失步，步进电机不能一开始就以工作速度运行，而必须从静止逐渐加速到设定速度。\n"
     "按指数规律加减速符合步进电机系统的固有特性，速度变化平稳。\n"
     "本工具计算电机从静止加速到设定速度的过程中所经过的各个指数速度台阶。\n"
     "各参数的含义如下：\n"
     "    1.步进电机的静止转矩(HOLDING TORQUE)：电机所能输出的最大转矩，\n"
     "      请查阅电机厂家的数据手册。\n"
     "    2.步进电机的阻尼转矩(DETENT TORQUE)：电机不通电时保持转子不动的转矩，\n"
     "      请查阅电机厂家的数据手册。\n"
     "    3.固有步距角：电机每走一个整步所转过的角度。\n"
     "    4.步进电机匀速运行频率：电机要达到的目标速度。\n"
     "    5.时间常数：与负载有关的常数，决定电机从静止加速到目标速度所需的时间，\n"
     "      由用户反复试验确定。\n"
     "    6.台阶数：从静止到目标速度之间划分的速度级数。\n"
     "    7.步进电机细分数：电机的细分，即多少个微步组成一个整步，\n"
     "      由电机驱动器设定。\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "                                                 示例电机工作室\n"
     "                                                 即时通讯:tarvik\n"
     "                                                 邮箱:tk@example.com"},
    {TText::CurveTitle, "加速曲线"},
    {TText::CurvePlotName, "加速曲线图"},
    {TText::CurveSummaryName, "曲线摘要"},
    {TText::ClockLabel, "定时器时钟 (Hz)"},
    {TText::PrescalerLabel, "预分频"},
    {TText::ClockNote, "定时器时钟须为大于 0 的实数。"},
    {TText::ClearEarlier, "清除之前的曲线"},
    {TText::Readout, "台阶 %1\n速度 %2 微步/秒\n步数 %3"},
    {TText::EntriesChanged, "主窗口的参数已改动：这里仍是按之前的参数算出的曲线，按“计算”后更新。"},
    {TText::StoppedHint, "最近一次计算出错，这里仍是之前的加速曲线。\n提示：%1"},
    {TText::NoRampYet, "还没有加速曲线。\n请在主窗口填写参数并按“计算”。"},
    {TText::PlotModuleCaption, "无法打开加速曲线"},
    {TText::PlotPictureCaption, "无法绘制曲线图"},
    {TText::PlotModuleMissing, "曲线图模块无法加载：\n%1"},
    {TText::AxisTime, "时间 (s)"},
    {TText::AxisSpeed, "速度 (微步/秒)"},
    {TText::LegendPlateaus, "台阶"},
    {TText::LegendModel, "f(t) = M·X·(1 − e^(−t/T))"},
    {TText::LegendTarget, "目标速度 M·F"},
    {TText::LegendTitle, "图例"},
    {TText::SaveSpeedTable, "保存速度表(.h/.inc)…"},
    {TText::CopySpeedTable, "复制速度表(C 格式)"},
    {TText::SaveSpeedTableTitle, "保存速度表"},
    {TText::SaveCsv, "保存 CSV…"},
    {TText::CopyCsv, "复制 CSV"},
    {TText::SaveCsvTitle, "保存 CSV"},
    {TText::SaveJson, "保存 JSON…"},
    {TText::CopyJson, "复制 JSON"},
    {TText::SaveJsonTitle, "保存 JSON"},
    {TText::SaveTicksTable, "保存计数值速度表(.h/.inc)…"},
    {TText::CopyTicksTable, "复制计数值速度表(C 格式)"},
    {TText::SaveTicksTableTitle, "保存计数值速度表"},
    {TText::SavePng, "保存曲线图(PNG)…"},
    {TText::CopyPicture, "复制曲线图"},
    {TText::SavePictureTitle, "保存曲线图"},
    {TText::SaveSvg, "保存曲线图(SVG)…"},
    {TText::FilterHeader, "C 头文件 (*.h)"},
    {TText::FilterInclude, "C 包含文件 (*.inc)"},
    {TText::FilterCsv, "CSV 表格 (*.csv)"},
    {TText::FilterJson, "JSON 文档 (*.json)"},
    {TText::FilterPng, "PNG 图片 (*.png)"},
    {TText::FilterSvg, "SVG 矢量图 (*.svg)"},
    {TText::SummaryLimit, "极限频率 X = %1 Hz"},
    {TText::SummaryRampTime, "加速时间 Ta = %1 s"},
    {TText::SummarySliceTime, "台阶时长 Δt = %1 s"},
    {TText::SummaryPlateaus, "台阶数 N = %1"},
    {TText::SummaryMicrosteps, "细分数 M = %1"},
    {TText::SummaryTotal, "总微步数 Σ = %1"},
    {TText::SummaryFullSteps, "折合整步 = %1"},
    {TText::SummaryRevolutions, "折合转数 = %1 转"},
    {TText::SummaryLastSpeed, "末台阶速度 = %1 微步/秒"},
    {TText::SummaryTarget, "目标速度 M·F = %1 微步/秒"},
    {TText::SummaryTimer, "定时器时钟 = %1 Hz，预分频\u00A0%2"},
    {TText::SummaryFirstTicks, "首台阶计数值 = %1"},
    {TText::SummaryLastTicks, "末台阶计数值 = %1"},
    {TText::Undefined, "无定义"},
    {TText::NoValue, "—"},
    {TText::SummaryCutShort, "错误：计算中途出错，只得到 %1 个台阶（应有 %2 个）。\n%3"},
    {TText::CompareHeading, "与上一条曲线（%1）相比："},
    {TText::CompareRampTime, "Ta %1 → %2（%3）"},
    {TText::CompareTotal, "Σ %1 → %2（%3，%4）"},
    {TText::CompareTotalCut, "Σ %1 → %2（曲线不完整）"},
    {TText::PercentUndefined, "百分比无定义"},
    {TText::WarningHeading, "警告："},
    {TText::WarningBraking, "减速表："},
    {TText::WarningWrapped, "有 %1 个台阶的速度或步数超出 32 位整数范围，只保留了低 32 位，数值已回绕；第一个是台阶 %2。"},
    {TText::WarningNegative, "有 %1 个台阶的速度、步数或定时器计数值为负；第一个是台阶 %2。"},
    {TText::WarningZeroSteps, "有 %1 个台阶的步数为 0；第一个是台阶 %2。"},
    {TText::WarningNoTicks, "有 %1 个台阶没有定时器计数值（速度为 0，或计数值超出 64 位）；第一个是台阶 %2。"},
    {TText::WarningZeroTicks, "有 %1 个台阶的定时器计数值为 0（定时器对这些速度太慢）；第一个是台阶 %2。"},
    {TText::WarningNoPlateaus, "台阶数 %1 得不到任何台阶。"},
    {TText::WarningBelowTarget, "末台阶速度 %1 微步/秒 低于目标速度 M·F = %2 微步/秒。"},
    {TText::WarningShortOfTarget, "末台阶速度 %1 微步/秒 未达到目标速度 M·F = %2 微步/秒。"},
    {TText::WarningTooWide, "台阶 %1 的%2 %3 超出 %4 位无符号字段。"},
    {TText::WarningMoreTooWide, "另有 %1 个数值超出 %2 位无符号字段；第一个在台阶 %3。"},
    {TText::FieldSpeed, "速度"},
    {TText::FieldStepCount, "步数"},
    {TText::FieldTicks, "定时器计数值"},
    {TText::RequestNotAccepted, "“%1”必须是%2，而不是“%3”。"},
    {TText::RequestNeeds, "“%1”需要同时填写“%2”。"},
    {TText::RequestNul, "“%1”含有 NUL 字符，无法使用。"},
    {TText::RequestMacro, "速度表宏名称含有控制字符或双向控制字符，会打乱每一行速度表。"},
    {TText::RequestFormatNeedsTimer, "定时器计数值速度表需要定时器时钟。"},
    {TText::AcceptsSeparator, "一个可打印字符，且不能是数字、正负号或指数字母"},
    {TText::AcceptsClock, "大于 0 的实数（Hz）"},
    {TText::AcceptsPrescaler, "从 1 起的整数"},
    {TText::AcceptsWidth, "16 或 32"},
    {TText::ParametersSection, "计算参数"},
    {TText::CurveSection, "加速曲线"},
    {TText::Options, "选项"},
    {TText::LabelSeparator, "小数点"},
    {TText::LabelClock, "定时器时钟"},
    {TText::LabelPrescaler, "预分频"},
    {TText::LabelDecelTimeConstant, "减速时间常数"},
    {TText::LabelDecelPlateaus, "减速段的台阶个数"},
    {TText::LabelCheckWidth, "检查字段宽度"},
    {TText::UnitBits, "位"},
    {TText::CheckWidthPlaceholder, "16 或 32"},
    {TText::OptionsNote, "定时器与减速选项用于导出的 C 速度表（定时器计数值）及 CSV、JSON 文件；字段宽度检查对超出 16 或 32 位无符号字段的数值给出警告。"},
    {TText::CopyLink, "复制链接"},
    {TText::ExportC, "导出 C 速度表"},
    {TText::ExportTicks, "导出 C（定时器计数值）"},
    {TText::ExportCsv, "导出 CSV"},
    {TText::ExportJson, "导出 JSON"},
    {TText::ExportSvg, "导出 SVG"},
    {TText::ExportPng, "导出 PNG"},
    {TText::ExportsGroup, "导出"},
    {TText::Cancel, "取消"},
    {TText::Progress, "进度"},
    {TText::Ok, "确定"},
    {TText::LinkCopied, "链接已复制。"},
    {TText::LinkFromFile, "这个页面是从本机文件打开的：链接只在有这个文件的电脑上才能打开。"},
    {TText::CopyParametersInstead, "改为复制参数"},
    {TText::ParametersCopied, "参数已复制。"},
    {TText::Cancelled, "计算已取消。"},
    {TText::FileRead, "已读取参数文件“%1”。"},
    {TText::HintHeading, "提示："},
    {TText::CurveImageName, "速度随时间的加速曲线"},
    {TText::SameParameters, "相同参数"},
    {TText::CopyWholeText, "复制全部"},
    {TText::DownloadWholeText, "下载全部"},
    {TText::TextCopied, "速度表已复制。"},
    {TText::TextTooLargeToCopy, "速度表太大，无法复制到剪贴板：请下载。"},
    {TText::ExportFailed, "导出失败：%1"},
    {TText::SwitchLanguage, "English"},
    {TText::ChineseName, "中文"},
    {TText::EnglishName, "English"},
}};
// clang-format on
static_assert(InOrder(kTexts));

} // namespace

// A text's number is also its row index, because the static_assert above holds row i to the
// enumerator of value i. A caller can therefore index the array instead of searching it:
// UnitDegrees has the value 10, and row 10 holds "度". If the row of LabelDetent were dropped,
// LabelStepAngle, value 2, would slide into row 1 and InOrder would return false there. A row
// dropped at the end leaves a value-initialized one, whose empty Words fail the same check. One
// row too many does not compile at all, since the array has exactly kTextCount places.
const TCatalogue& ChineseTexts() {
    // Returning a reference copies no rows, and the reference stays valid for the whole run:
    // kTexts has static storage, and its string views point into string literals, which live as
    // long. As a constexpr object it is initialized at compile time, so a call from another file's
    // static initializer also finds it filled. Words is a view of bytes, so its size() is not a
    // count of characters: in UTF-8 the one character "度" takes 3. The unnamed namespace gives
    // kTexts internal linkage, which makes this function the way in from other files.
    return kTexts;
}

} // namespace application
