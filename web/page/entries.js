// The entries of the table of inputs, as the build writes them into the page and as the page
// names them in the language chosen.
import { escapeHtml } from './table.js';

// An input's entry: its label, its field (a list of its words for a choice) and its unit.
export function entryHtml(input, language, texts) {
    const id = input.key;
    const unit = input.unit[language];
    const described = ` aria-describedby="${id}-unit"`;
    const field = input.kind === 'choice'
        ? `<select id="${id}"${described}><option value="">${escapeHtml(texts.NoValue)}</option>` +
            input.choices.map((choice) => `<option value="${escapeHtml(choice.value)}">${escapeHtml(choice.name[language])}</option>`).join('') + '</select>'
        : `<input id="${id}" autocomplete="off" spellcheck="false" autocapitalize="off"${described}>`;
    return `<div class="entry${input.needs ? ' needs' : ''}"><label for="${id}" id="${id}-label">${escapeHtml(input.name[language])}</label>` +
        `${field}<span class="unit" id="${id}-unit">${escapeHtml(unit)}</span></div>`;
}

// Names the entries in `language`.
export function nameEntries(document, inputs, language, texts) {
    for (const input of inputs) {
        document.getElementById(`${input.key}-label`).textContent = input.name[language];
        document.getElementById(`${input.key}-unit`).textContent = input.unit[language];
        // Only a choice's words are a list's; the words other entries take are typed.
        if (input.kind !== 'choice')
            continue;
        const field = document.getElementById(input.key);
        field.querySelector('option[value=""]').textContent = texts.NoValue;
        for (const choice of input.choices)
            field.querySelector(`option[value="${choice.value}"]`).textContent = choice.name[language];
    }
}
