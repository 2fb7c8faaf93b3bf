#pragma once

#include <QString>

// Numbers with a ramp's decimal separator, as the user typed the entries.
class TNumberText {
public:
    explicit TNumberText(char32_t separator) : separator_(QString::fromUcs4(&separator, 1)) {}

    // Five significant digits, trailing zeros kept: 3183.1, 0.015390.
    QString Quantity(double value) const;
    // Up to twelve significant digits, as few as the value needs: 0.05, 2500, 1e+157.
    QString Exact(double value) const;
    // A fixed number of decimals: 50.0, 1234.
    QString Fixed(double value, int decimals) const;

private:
    QString Local(QString text) const { return text.replace(u'.', separator_); }

    QString separator_;
};
