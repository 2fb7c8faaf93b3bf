#include "curve/SummaryText.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

constexpr QChar kLineSeparator(0x2028);
constexpr QChar kNoBreakSpace(0x00A0);

bool BreaksAfterPunctuation(QChar c) {
    return QStringView(u"，；：。、").contains(c);
}

// A unit, or a per cent sign, after its figure: "0.15390 s", "−50.0 %", "20000 微步/秒",
// "15000 Hz/s".
QString UnitsBound(const QString& text) {
    static const QRegularExpression unit(QStringLiteral(
        "(\\d) (%|s|Hz/s|Hz|mNm|MiB|rev|转|微步/秒|microsteps/s)(?=$|[\\s,，；。（）()])"));
    QString bound = text;
    return bound.replace(unit, QStringLiteral("\\1") + kNoBreakSpace + QStringLiteral("\\2"));
}

// The parts of `paragraph` between its break opportunities, each with what ends it: a space
// (which a line end takes the place of) or nothing.
struct TPart {
    QString Text;
    bool EndsInSpace;
};

QList<TPart> Parts(const QString& paragraph) {
    QList<TPart> parts;
    QString part;
    for (qsizetype i = 0; i < paragraph.size(); ++i) {
        const QChar c = paragraph[i];
        if (c == u' ') {
            parts.append({part, true});
            part.clear();
            continue;
        }
        if (c == u'（' && !part.isEmpty()) {
            parts.append({part, false});
            part.clear();
        }
        part += c;
        if (BreaksAfterPunctuation(c)) {
            parts.append({part, false});
            part.clear();
        }
    }
    parts.append({part, false});
    return parts;
}

} // namespace

QString WrappedToWidth(const QString& paragraph, qreal width,
                       const std::function<qreal(const QString&)>& advance) {
    QString wrapped;
    QString line;
    bool lineEndsInSpace = false; // the space after `line`, kept until the next part comes
    for (const TPart& part : Parts(paragraph)) {
        const QString joined = line + (lineEndsInSpace ? QString(u' ') : QString()) + part.Text;
        if (!line.isEmpty() && advance(joined) > width) {
            // The space broken at stays, at the line's end where it shows nothing, so that
            // every line separator is one the fitting put in.
            wrapped += line + (lineEndsInSpace ? QString(u' ') : QString()) + kLineSeparator;
            line = part.Text;
        } else {
            line = joined;
        }
        lineEndsInSpace = part.EndsInSpace;
    }
    return wrapped + line + (lineEndsInSpace ? QString(u' ') : QString());
}

QString Unwrapped(QString text) {
    return text.remove(kLineSeparator);
}

TSummaryText::TSummaryText(QWidget* parent) : QPlainTextEdit(parent) {
    // Only a part wider than the line breaks where the view likes.
    setWordWrapMode(QTextOption::WrapAnywhere);
}

void TSummaryText::SetRuns(QList<TRun> runs) {
    for (TRun& run : runs)
        run.Text = UnitsBound(run.Text);
    runs_ = std::move(runs);
    laidOutWidth_ = -1;
    LayOut();
}

QString TSummaryText::PlainText() const {
    QString text;
    for (const TRun& run : runs_)
        text += run.Text;
    return text.replace(kNoBreakSpace, u' ');
}

void TSummaryText::LayOut() {
    const int width = viewport()->width();
    if (width == laidOutWidth_)
        return;
    laidOutWidth_ = width;
    // The room QPlainTextEdit's layout gives a line, less a pixel for rounding.
    const qreal room = width - 2 * document()->documentMargin() - cursorWidth() - 1;
    const QFontMetricsF metrics(font());
    const auto advance = [&metrics](const QString& text) {
        return metrics.horizontalAdvance(text);
    };
    clear();
    QTextCursor cursor(document());
    for (const TRun& run : runs_) {
        const QStringList paragraphs = run.Text.split(u'\n');
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            if (i > 0)
                cursor.insertBlock();
            cursor.insertText(WrappedToWidth(paragraphs[i], room, advance), run.Format);
        }
    }
    document()->clearUndoRedoStacks();
    moveCursor(QTextCursor::Start);
}

QMimeData* TSummaryText::createMimeDataFromSelection() const {
    auto* copied = new QMimeData;
    // Raw, for the plain text would make each line separator a line break.
    QString text = textCursor().selection().toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    copied->setText(Unwrapped(text).replace(kNoBreakSpace, u' '));
    return copied;
}

void TSummaryText::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    LayOut();
}
