// What the page remembers between visits (its entries, its language and the browser's decimal
// separator), and how it starts from that and from its link.
import { INPUTS } from './inputs.js';
import { languageNamed, languageOfLink } from './link.js';

export const STORAGE_KEY = 'tarvik.entries';
export const LANGUAGE_KEY = 'tarvik.language';
export const SEPARATOR_KEY = 'tarvik.separator';

// The blanks the engine reads a choice's word between; a NUL it refuses, so that one stays.
const trimBlanks = (text) => text.replace(/^[\x01-\x20]+|[\x01-\x20]+$/g, '');

// A list takes a word between blanks as its item. Any other text it holds as it came, in an item
// of its own until the next text is written, for the engine to refuse as tarvik-ramp does.
function writeEntry(entry, value) {
    if (entry.tagName !== 'SELECT') {
        entry.value = value;
        return;
    }
    entry.querySelector('option[data-given]')?.remove();
    const word = trimBlanks(value);
    if ([...entry.options].some((option) => option.value === word)) {
        entry.value = word;
        return;
    }
    const given = new Option(value, value);
    given.dataset.given = '';
    entry.append(given);
    entry.value = value;
}

export function writeTexts(pairs) {
    for (const [key, value] of pairs)
        if (INPUTS.some((input) => input.key === key))
            writeEntry(document.getElementById(key), value);
}

export function remembered(key) {
    try {
        return localStorage.getItem(key);
    } catch {
        // Storage may be off (private windows, some file:// settings): nothing is remembered.
        return null;
    }
}

export function rememberSetting(key, value) {
    try {
        localStorage.setItem(key, value);
    } catch {
        // As above.
    }
}

// The separator kept for the browser's language, when one is.
export function keptSeparator() {
    const kept = remembered(SEPARATOR_KEY);
    return kept && kept.startsWith(`${navigator.language} `) ? kept.slice(navigator.language.length + 1) : null;
}

// Takes the texts remembered when they were written in `separator`: in another one they would
// read otherwise now.
export function restoreRemembered(separator) {
    let texts = null;
    try {
        texts = JSON.parse(remembered(STORAGE_KEY) ?? 'null');
    } catch {
        texts = null;
    }
    if (texts && texts['decimal-separator'] === separator)
        writeTexts(Object.entries(texts).filter(([, value]) => typeof value === 'string'));
}

// How the page starts from the link's `query`: in which language, whether the link gives texts,
// the separator kept, and whether the browser must still be asked for its decimal separator
// (which costs as much as the rest of the start).
export function startOf(query) {
    const kept = keptSeparator();
    return {
        language: languageOfLink(query) ?? languageNamed(remembered(LANGUAGE_KEY)) ?? 'zh',
        linked: INPUTS.some(({ key }) => query.has(key)),
        kept,
        separatorLater: !kept && !query.has('decimal-separator'),
    };
}
