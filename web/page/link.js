// Links and pieces: what a link to the entries holds, and a long table cut into pieces.

// The longest string every browser's JavaScript can make (V8's; others allow more).
export const STRING_LIMIT = 2 ** 29 - 24;

// The query of a link to `texts`: the eight texts and the decimal separator always, an option
// when filled in, and the language when it is not the page's own.
export function linkTexts(inputs, texts, language) {
    const query = new URLSearchParams();
    for (const { key, ramp } of inputs)
        if (ramp || key === 'decimal-separator' || texts[key] !== '')
            query.set(key, texts[key]);
    if (language !== 'zh')
        query.set('lang', language);
    return query;
}

// `name` when it names one of the page's languages, else null.
export const languageNamed = (name) => (name === 'zh' || name === 'en' ? name : null);

// The language a link asks for, or null.
export const languageOfLink = (query) => languageNamed(query.get('lang'));

// [first, size] of the pieces of `size` rows at most that `count` rows make.
export function chunks(count, size) {
    const pieces = [];
    for (let first = 0; first < count; first += size)
        pieces.push([first, Math.min(size, count - first)]);
    return pieces;
}
