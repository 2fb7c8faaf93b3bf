/*
 * Turns doubles into text, with the ramp's decimal separator put in last, in place of the point Qt
 * writes.
 */
#include "curve/NumberText.h"

#include <algorithm>
#include <cmath>

QString TNumberText::Quantity(double value) const {
    const QString scientific = QString::number(value, 'e', 4);
    // The exponent is read after rounding, so 9.99996 becomes 1.0000e+01 and shows as 10.000.
    const int exponent = scientific.section(u'e', 1).toInt();
    if (!std::isfinite(value) || exponent < -5 || exponent >= 15)
        return Local(scientific);
    return Local(QString::number(value, 'f', std::max(0, 4 - exponent)));
}

QString TNumberText::Exact(double value) const {
    return Local(QString::number(value, 'g', 12));
}

QString TNumberText::Fixed(double value, int decimals) const {
    return Local(QString::number(value, 'f', decimals));
}
