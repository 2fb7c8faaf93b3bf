// The texts of a calculation, keyed as parameter files and tarvik-ramp's options key them, and
// the command lines the engine is given for them.

import { ENTRIES, OPTIONS } from './inputs.js';

// The eight texts in the window's order, then the options a document may record.
export const ENTRY_KEYS = ENTRIES.map((entry) => entry.key);
export const OPTION_KEYS = OPTIONS.map((option) => option.key);
export const PARAMETER_KEYS = [...ENTRY_KEYS, ...OPTION_KEYS];
// The seven quantities, which a calculation needs: every text but the macro name.
export const QUANTITY_KEYS = ENTRIES.filter((entry) => entry.symbol).map((entry) => entry.key);
export const DECIMAL_SEPARATOR = 'decimal-separator';
// The decimal separator the texts are written in.
export const separatorOf = (texts) => texts[DECIMAL_SEPARATOR] || '.';

// Blank as the engine trims: nothing but bytes up to the space.
export const isBlank = (text) => [...text].every((c) => c.charCodeAt(0) <= 0x20);

// The browser language's decimal separator when it is one character, else the full stop.
export function defaultSeparator() {
    try {
        const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
        if (part && [...part.value].length === 1)
            return part.value;
    } catch {
        // An unknown language tag: the full stop.
    }
    return '.';
}

const option = (key, value) => `--${key}=${value}`;

// The ramp of the eight texts in the decimal separator, as the window computes it.
export function rampArguments(texts) {
    return [...ENTRY_KEYS.map((key) => option(key, texts[key])), option(DECIMAL_SEPARATOR, separatorOf(texts))];
}

// A document of `format` (none for a parameter file), with the options that are filled in.
export function documentArguments(texts, format) {
    const args = rampArguments(texts);
    for (const key of OPTION_KEYS)
        if (key !== DECIMAL_SEPARATOR && !isBlank(texts[key]))
            args.push(option(key, texts[key]));
    if (format)
        args.unshift(option('format', format));
    return args;
}

// An earlier ramp named by what differs from the current one: its values, in the entries' order.
export function rampLabel(texts, currentTexts, separator) {
    const value = (text, sep) => Number(text.trim().split(sep).join('.'));
    const differing = ENTRIES.filter(({ key, symbol }) => symbol && value(texts[key], separator) !== value(currentTexts[key], separatorOf(currentTexts)))
        .map(({ key, symbol, unitAfterValue }) => `${symbol} = ${texts[key].trim()}${unitAfterValue}`);
    return differing.length ? differing.join(', ') : '相同参数';
}
