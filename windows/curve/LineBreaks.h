#pragma once

#include <QString>

// `text` for a view that wraps its lines, made to wrap only between words and figures: at its
// spaces, after Chinese punctuation (，；：。、) and before an opening bracket （, never inside a
// word or a figure, nor between a figure and its unit (a space there becomes a no-break space).
// Word joiners (U+2060) hold the other characters together, and a zero-width space offers the
// break before a bracket; a view falls back to breaking anywhere only for a part wider than its
// line.
QString WrappingBetweenWords(const QString& text);

// `text` as copied: without the word joiners and zero-width spaces.
QString WithoutWordJoiners(QString text);
