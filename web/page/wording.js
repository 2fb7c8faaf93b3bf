// The page in a language: the words its HTML holds, in their elements and attributes, and the
// entries' names.
import { INPUTS } from './inputs.js';
import { nameEntries } from './entries.js';

export function wordPage(language, texts) {
    document.documentElement.lang = language === 'zh' ? 'zh-CN' : 'en';
    for (const element of document.querySelectorAll('[data-text]'))
        element.textContent = texts[element.dataset.text];
    for (const element of document.querySelectorAll('*'))
        for (const attribute of element.getAttributeNames())
            if (attribute.startsWith('data-text-'))
                element.setAttribute(attribute.slice('data-text-'.length), texts[element.getAttribute(attribute)]);
    document.getElementById('language').lang = language === 'zh' ? 'en' : 'zh-CN';
    nameEntries(document, INPUTS, language, texts);
}
