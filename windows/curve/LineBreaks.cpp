#include "curve/LineBreaks.h"

#include <QRegularExpression>

namespace {

constexpr QChar kWordJoiner(0x2060);
// Offers a break where the line breaker would not see one: before a full-width bracket after a
// unit ("s（").
constexpr QChar kZeroWidthSpace(0x200B);
constexpr QChar kNoBreakSpace(0x00A0);

bool BreaksAfter(QChar c) {
    return c == u' ' || c == u'\n' || QStringView(u"，；：。、").contains(c);
}

bool BreaksBefore(QChar c) {
    return c == u' ' || c == u'\n' || c == u'（';
}

// A joiner would split the second half of a surrogate pair or a mark from its character.
bool Continues(QChar c) {
    return c.isLowSurrogate() || c.isMark();
}

} // namespace

QString WrappingBetweenWords(const QString& text) {
    // A unit, or a per cent sign, after its figure: "0.15390 s", "−50.0 %", "20000 微步/秒".
    static const QRegularExpression unit(
        QStringLiteral("(\\d) (%|s|Hz|mNm|MiB|转|微步/秒)(?=$|[\\s,，；。（）()])"));
    QString bound = text;
    bound.replace(unit, QStringLiteral("\\1") + kNoBreakSpace + QStringLiteral("\\2"));
    QString wrapped;
    wrapped.reserve(bound.size() * 2);
    for (qsizetype i = 0; i < bound.size(); ++i) {
        if (i > 0 && bound[i] == u'（' && !BreaksAfter(bound[i - 1]))
            wrapped += kZeroWidthSpace;
        else if (i > 0 && !BreaksAfter(bound[i - 1]) && !BreaksBefore(bound[i]) &&
                 !Continues(bound[i]))
            wrapped += kWordJoiner;
        wrapped += bound[i];
    }
    return wrapped;
}

QString WithoutWordJoiners(QString text) {
    return text.remove(kWordJoiner).remove(kZeroWidthSpace);
}
