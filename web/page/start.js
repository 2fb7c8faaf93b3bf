// The page's start: its entries hold their texts (a link's, the ones remembered, or the initial
// ones), in the language chosen, as soon as the parser has the page, before the rest of the
// page's script and the engine. The single file runs it where it stands, before the engine; the
// rest of the page goes on from `started`.
import { INPUTS } from './inputs.js';
import { PAGE_WORDS } from './page-words.js';
import { nameEntries } from './entries.js';
import { languageNamed, languageOfLink } from './link.js';

export const STORAGE_KEY = 'tarvik.entries';
export const LANGUAGE_KEY = 'tarvik.language';
export const SEPARATOR_KEY = 'tarvik.separator';

const $ = (id) => document.getElementById(id);

export function writeTexts(pairs) {
    for (const [key, value] of pairs)
        if (INPUTS.some((input) => input.key === key))
            $(key).value = value;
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

// The page in `language`, the words of its HTML taken from `texts`: in its elements and
// attributes, and the entries' names.
export function wordPage(language, texts) {
    document.documentElement.lang = language === 'zh' ? 'zh-CN' : 'en';
    for (const element of document.querySelectorAll('[data-text]'))
        element.textContent = texts[element.dataset.text];
    for (const element of document.querySelectorAll('*'))
        for (const attribute of element.getAttributeNames())
            if (attribute.startsWith('data-text-'))
                element.setAttribute(attribute.slice('data-text-'.length), texts[element.getAttribute(attribute)]);
    $('language').lang = language === 'zh' ? 'en' : 'zh-CN';
    nameEntries(document, INPUTS, language, texts);
}

// Fills the entries and words the page; answers the language, whether a link gave texts, and
// whether the browser must still be asked for its decimal separator (which costs as much as the
// rest of the start).
function start() {
    const query = new URLSearchParams(location.search);
    const language = languageOfLink(query) ?? languageNamed(remembered(LANGUAGE_KEY)) ?? 'zh';
    for (const { key, initial } of INPUTS)
        $(key).value = initial;
    const linked = INPUTS.some(({ key }) => query.has(key));
    if (linked)
        writeTexts(INPUTS.filter(({ key }) => query.has(key)).map(({ key }) => [key, query.get(key)]));
    const kept = keptSeparator();
    if (!linked && kept)
        restoreRemembered(kept);
    if (kept && !query.has('decimal-separator'))
        $('decimal-separator').value = kept;
    if (language !== 'zh')
        wordPage(language, PAGE_WORDS[language]);
    performance.mark('tarvik:entries-ready');
    return { language, linked, separatorLater: !kept && !query.has('decimal-separator') };
}

export const started = start();
