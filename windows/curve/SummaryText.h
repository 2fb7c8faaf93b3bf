#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <functional>

// Where the summary's lines may break: at a space, after Chinese punctuation (，；：。、) and
// before an opening bracket （, never inside a word or a figure, nor between a figure and its
// unit. `paragraph` (one line of text) fitted to `width` as `advance` measures its parts: each
// line ends in U+2028, the line separator, after the space broken at or the punctuation; a part
// wider than a line stays whole for the view to break.
QString WrappedToWidth(const QString& paragraph, qreal width,
                       const std::function<qreal(const QString&)>& advance);

// `text` as it reads without the lines fitted to a width: the line separators the fitting put
// in are gone.
QString Unwrapped(QString text);

// The curve window's summary: read-only runs of text, each in its format, whose lines break
// only where WrappedToWidth lets them, fitted anew to the view's width. What it holds, and so
// what a screen reader reads and a copy takes, is the text shown, with no character put in to
// hold words together; a copy has its lines as they read.
class TSummaryText final : public QPlainTextEdit {
public:
    explicit TSummaryText(QWidget* parent = nullptr);

    struct TRun {
        QString Text;
        QTextCharFormat Format;
    };
    void SetRuns(QList<TRun> runs);
    // The summary without the fitting: its runs one after the other.
    QString PlainText() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    QList<TRun> runs_;
    int laidOutWidth_ = -1;
};
