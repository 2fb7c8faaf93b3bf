// The page's start: its entries hold their texts (a link's, the ones remembered, or the initial
// ones), in the language chosen, as soon as the parser has the page, before the rest of the
// page's script and the engine. A classic script where it stands, in the single file and in the
// site; the rest of the page reads how it started from startOf.
import { INPUTS } from './inputs.js';
import { PAGE_WORDS } from './page-words.js';
import { restoreRemembered, startOf, writeTexts } from './remembered.js';
import { wordPage } from './wording.js';

const query = new URLSearchParams(location.search);
const { language, linked, kept } = startOf(query);
for (const { key, initial } of INPUTS)
    document.getElementById(key).value = initial;
if (linked)
    writeTexts(INPUTS.filter(({ key }) => query.has(key)).map(({ key }) => [key, query.get(key)]));
else if (kept)
    restoreRemembered(kept);
if (kept && !query.has('decimal-separator'))
    document.getElementById('decimal-separator').value = kept;
if (language !== 'zh')
    wordPage(language, PAGE_WORDS[language]);
performance.mark('tarvik:entries-ready');
