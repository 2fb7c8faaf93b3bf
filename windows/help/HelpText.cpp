/*
 * Builds the help text from fixed lines, a run of empty lines and the credits, joined by newlines
 * without one at the end.
 */
#include "help/HelpText.h"

#include "common/Credits.h"

#include <QStringList>

QString HelpText() {
    // Spaces set the credits off to the right, since plain text has no alignment of its own.
    const QString creditIndent(49, u' ');
    QStringList lines = {
        "    为了避免失步，步进电机不能一开始就以工作速度运行，而必须从静止逐渐加速到设定速度。",
        "按指数规律加减速符合步进电机系统的固有特性，速度变化平稳。",
        "本工具计算电机从静止加速到设定速度的过程中所经过的各个指数速度台阶。",
        "各参数的含义如下：",
        "    1.步进电机的静止转矩(HOLDING TORQUE)：电机所能输出的最大转矩，",
        "      请查阅电机厂家的数据手册。",
        "    2.步进电机的阻尼转矩(DETENT TORQUE)：电机不通电时保持转子不动的转矩，",
        "      请查阅电机厂家的数据手册。",
        "    3.固有步距角：电机每走一个整步所转过的角度。",
        "    4.步进电机匀速运行频率：电机要达到的目标速度。",
        "    5.时间常数：与负载有关的常数，决定电机从静止加速到目标速度所需的时间，",
        "      由用户反复试验确定。",
        "    6.台阶数：从静止到目标速度之间划分的速度级数。",
        "    7.步进电机细分数：电机的细分，即多少个微步组成一个整步，",
        "      由电机驱动器设定。",
    };
    // The empty lines push the credits below the explanations.
    for (int i = 0; i < 9; ++i)
        lines.append(QString());
    for (const char* credit : {credits::kMaker, credits::kMessaging, credits::kEmail})
        lines.append(creditIndent + QString::fromUtf8(credit));
    return lines.join(u'\n');
}
