// The page: the entries of the table of inputs, Calculate, the plateau table and the speed
// table, the curve with its summary, parameter files, exports and links. What a ramp is, how it
// is worded and which ramps are kept is the engine's; this draws it.
import { INPUTS } from './inputs.js';
import { TEXTS } from './texts.js';
import { calculate as calculateInWorker, cancel, loadEngine, readParameterFile, writeDocument } from './engine.js';
import { createList, escapeHtml } from './table.js';
import { FONT_FAMILY, FONT_SIZE, curveSvg, plateauAt } from './curve.js';
import { STRING_LIMIT, chunks, linkTexts } from './link.js';
import { LANGUAGE_KEY, SEPARATOR_KEY, STORAGE_KEY, keptSeparator, rememberSetting, restoreRemembered, startOf, writeTexts } from './remembered.js';
import { wordPage } from './wording.js';

const $ = (id) => document.getElementById(id);
const EXPORT_SIZE = { width: 640 };
const EXPORTS = {
    c: { name: 'speed_table.inc', type: 'text/plain' },
    'c-ticks': { name: 'speed_table_ticks.inc', type: 'text/plain' },
    csv: { name: 'tarvik.csv', type: 'text/csv' },
    json: { name: 'tarvik.json', type: 'application/json' },
};
const LINES_NAME = 'speed_table.txt';
const ROWS_A_PIECE = 65536;

const started = startOf(new URLSearchParams(location.search));
let language = started.language;
let environment = null; // the browser language's decimal separator, asked for once
let shownTexts = null; // the texts of the ramp shown
let running = 0; // the calculation whose answer the page awaits
let curveGeometry = null;
let curveSpeeds = null;
let page = null; // the engine's instance on this page, once loaded
let engineLoaded = null; // the engine's functions, once loaded

const text = (name) => TEXTS[language][name];
// `words` with its %1 made `value`, which may hold anything ($& is no pattern here).
const filled = (words, value) => words.replace('%1', () => value);

// --- entries -------------------------------------------------------------------------------------

function readTexts() {
    const texts = {};
    for (const { key } of INPUTS)
        texts[key] = $(key).value;
    return texts;
}

// The browser language's decimal separator when the engine can use it, else the full stop. Asking
// the browser costs as much as the rest of the page's start, so the answer is kept for the
// language, and a first visit asks once the entries are up.
function browserSeparator() {
    const kept = keptSeparator();
    if (kept)
        return kept;
    let found = '';
    try {
        found = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal')?.value ?? '';
    } catch {
        // An unknown language tag: the full stop.
    }
    const usable = engineLoaded.usableSeparator(found);
    rememberSetting(SEPARATOR_KEY, `${navigator.language} ${usable}`);
    return usable;
}

// Once the engine is loaded, which judges the browser's separator as the other faces judge theirs.
const envSeparator = () => (environment ??= browserSeparator());

// --- language ------------------------------------------------------------------------------------

function applyLanguage() {
    wordPage(language, TEXTS[language]);
    page?.setLanguage(language);
    showFacts();
    if (box)
        wordBox(box, false);
}

$('language').addEventListener('click', () => {
    language = language === 'zh' ? 'en' : 'zh';
    rememberSetting(LANGUAGE_KEY, language);
    applyLanguage();
    showLink(readTexts());
});

// --- boxes ---------------------------------------------------------------------------------------

let box = null; // the box open, or about to open

// A box in the page's language, worded again when the language changes: `words(language)`
// answers its caption, message and detail (a fault's caption is the page's title), a promise of
// them, or null once there is nothing to say. An OK button and perhaps one action (`label`, the
// name of its text); the focus goes back to `returnFocus` when it closes.
function showBox(words, { returnFocus = document.activeElement, action = null } = {}) {
    box = { words, returnFocus, action };
    wordBox(box, true);
}

// Words `shown` in the language shown and opens it, unless another box or language comes first.
// The OK button takes the focus when `focus` is set, and whenever the box opens.
async function wordBox(shown, focus) {
    const wording = language;
    const dialog = $('message-box');
    const words = shown.words(wording);
    // While a worker words it anew, the box holds no words of the language left.
    if (words instanceof Promise && dialog.open && !focus)
        for (const id of ['message-title', 'message-text', 'message-detail'])
            $(id).textContent = '';
    const worded = await words;
    if (shown !== box || wording !== language)
        return; // another box or language came meanwhile
    if (!worded) {
        closeBox();
        return;
    }
    $('message-title').textContent = worded.caption || document.title;
    $('message-text').textContent = worded.message;
    $('message-detail').textContent = worded.detail ?? '';
    $('message-detail').hidden = !worded.detail;
    const button = $('message-action');
    button.hidden = !shown.action;
    button.textContent = shown.action ? text(shown.action.label) : '';
    button.onclick = shown.action ? () => { closeBox(); shown.action.run(); } : null;
    dialog.returnFocus = shown.returnFocus;
    if (!dialog.open) {
        dialog.showModal();
        focus = true;
    }
    if (focus)
        $('message-ok').focus();
}

function closeBox() {
    box = null;
    $('message-box').close();
}

// The words of a box a worker gave in `wording`; in another language, the box of the worker's
// answer to `ask` in it.
const workerWords = (given, wording, ask) => (chosen) => (chosen === wording ? given : ask(chosen).then((answer) => answer.box ?? null));

// A failure's box: `why` in the browser's words, or a function wording it in the page's.
const failed = (why) => showBox(() => ({ caption: '', message: filled(text('ExportFailed'), typeof why === 'function' ? why() : why) }));
const engineFailed = (why) => showBox(() => ({ caption: '', message: filled(text('EngineFailed'), why) }));
// A worker's {error}: its engine's that did not start, or its call's.
const workerFailed = (result) => (result.engineFailed ? engineFailed : failed)(result.error);

$('message-ok').addEventListener('click', closeBox);
$('message-box').addEventListener('cancel', () => { box = null; });
$('message-box').addEventListener('close', () => $('message-box').returnFocus?.focus?.());
$('help').addEventListener('click', () => {
    $('help-box').showModal();
    $('help-close').focus();
});
$('help-close').addEventListener('click', () => $('help-box').close());

// --- links ---------------------------------------------------------------------------------------

function linkFor(texts) {
    const url = new URL(location.href);
    url.search = linkTexts(INPUTS, texts, language).toString();
    url.hash = '';
    return url.href;
}

function showLink(texts) {
    try {
        history.replaceState(null, '', linkFor(texts));
    } catch {
        // Some browsers keep a file:// address as it is.
    }
}

async function copyText(value, done) {
    try {
        await navigator.clipboard.writeText(value);
        $('status').textContent = text(done);
    } catch (error) {
        failed(String(error?.message ?? error));
    }
}

// The parameter file of the entries as they stand, or null when a box says why there is none.
async function parametersDocument() {
    let engine;
    try {
        ({ page: engine } = await engineReady());
    } catch (error) {
        engineFailed(String(error?.message ?? error));
        return null;
    }
    const texts = readTexts();
    const separator = envSeparator();
    const answer = engine.parametersDocument(texts, separator);
    if (answer.box)
        showBox(() => engine.parametersDocument(texts, separator).box);
    return answer.document ?? null;
}

async function copyParameters() {
    const parameters = await parametersDocument();
    if (parameters !== null)
        copyText(parameters, 'ParametersCopied');
}

$('copy-link').addEventListener('click', () => {
    const texts = readTexts();
    // A file's address opens only on the computer that holds the file.
    if (location.protocol === 'file:') {
        showBox(() => ({ caption: document.title, message: text('LinkFromFile') }), { action: { label: 'CopyParametersInstead', run: copyParameters } });
        return;
    }
    copyText(linkFor(texts), 'LinkCopied');
});

// --- the ramp shown ------------------------------------------------------------------------------

const table = createList($('table'), (first, count) => {
    const cells = page.rows(first, count);
    const rows = [];
    for (let i = 0; i < cells.length; i += 3)
        rows.push(`<div class="row" role="row" aria-rowindex="${cells[i] + 1}"><span role="gridcell">${cells[i]}</span>` +
            `<span role="gridcell">${cells[i + 1]}</span><span role="gridcell">${cells[i + 2]}</span></div>`);
    return rows.join('');
});

const lines = createList($('speed-table'), (first, count) => {
    const total = page.count();
    return page.lines(first, count).split('\n').slice(0, -1)
        .map((line, i) => `<div class="line" role="listitem" aria-posinset="${first + i + 1}" aria-setsize="${total}">${escapeHtml(line)}</div>`)
        .join('');
});

let measuring = null;
function measure(label) {
    measuring ??= document.createElement('canvas').getContext('2d');
    measuring.font = `${FONT_SIZE}px ${FONT_FAMILY}`;
    return measuring.measureText(label).width;
}

function drawnCurve(width) {
    const curve = page?.curve();
    if (!curve)
        return null;
    return { curve, ...curveSvg(curve, { width, texts: TEXTS[language], figure: (value) => page.figure(value), measure }) };
}

function drawCurve() {
    const plot = $('curve-plot');
    const drawn = drawnCurve(Math.max(240, Math.floor(plot.clientWidth)));
    plot.innerHTML = drawn ? drawn.svg : '';
    curveGeometry = drawn?.geometry ?? null;
    curveSpeeds = drawn?.curve.shown.speeds ?? null;
    $('curve-readout').hidden = true;
}

new ResizeObserver(() => {
    if (page?.count() || curveGeometry)
        drawCurve();
}).observe($('curve-plot'));

// The engine, once loaded: the page's instance set in the language shown.
async function engineReady() {
    const loaded = await loadEngine();
    if (!page) {
        engineLoaded = loaded.engine;
        page = loaded.page;
        page.setLanguage(language);
    }
    return loaded;
}

function showEntriesChanged() {
    $('entries-changed').hidden = !page || page.entriesMatch(readTexts(), envSeparator());
}

// The words of what the engine holds: the status, the summary, the curve, in the language shown.
function showFacts() {
    if (!page)
        return;
    $('status').textContent = page.status();
    const summary = page.summary();
    $('curve-warnings').textContent = summary.warnings;
    $('curve-summary').textContent = summary.body;
    drawCurve();
    showEntriesChanged();
}

function showRamp() {
    const count = page.count();
    table.show(count);
    $('table').setAttribute('aria-rowcount', String(count + 1));
    lines.show(count);
    for (const button of document.querySelectorAll('[data-export], #copy-text, #download-text'))
        button.disabled = false;
}

function setBusy(busy, progress) {
    $('cancel').hidden = !busy;
    $('progress').hidden = !busy;
    if (progress && progress.total > 0)
        $('progress').value = progress.done / progress.total;
    else if (busy)
        $('progress').removeAttribute('value');
    $('speed-table').setAttribute('aria-busy', String(busy));
}

function showOutcome() {
    if (!page.outcomeBox())
        return;
    const missing = page.missingKeys();
    showBox(() => page.outcomeBox(), missing.length ? { returnFocus: $(missing[0]) } : {});
}

async function calculate() {
    const texts = readTexts();
    rememberSetting(STORAGE_KEY, JSON.stringify(texts));
    showLink(texts);
    const id = ++running;
    $('status').textContent = '';
    setBusy(true);
    performance.clearMarks('tarvik:calculate');
    performance.mark('tarvik:calculate');
    let result;
    try {
        await engineReady();
        result = await calculateInWorker(texts, envSeparator(), (progress) => {
            if (id === running)
                setBusy(true, progress);
        });
    } catch (error) {
        result = { error: String(error?.message ?? error), engineFailed: true };
    } finally {
        if (id === running)
            setBusy(false);
    }
    if (id !== running)
        return; // a later Calculate, or Cancel, took over
    if (result.cancelled)
        return;
    if (result.error) {
        workerFailed(result);
        return;
    }
    performance.measure('tarvik:worker', 'tarvik:calculate');
    if (page.adopt(texts, envSeparator(), result.facts)) {
        shownTexts = texts;
        showRamp();
    }
    showFacts();
    performance.measure('tarvik:shown', 'tarvik:calculate');
    showOutcome();
}

$('calculate').addEventListener('click', calculate);
$('cancel').addEventListener('click', () => {
    running++;
    cancel();
    setBusy(false);
    $('status').textContent = text('Cancelled');
});
// Enter in any entry calculates, as Calculate does.
document.querySelector('.parameters').addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.isComposing && event.target.matches('input, select')) {
        event.preventDefault();
        calculate();
    }
});
document.querySelector('.parameters').addEventListener('input', showEntriesChanged);
document.querySelector('.parameters').addEventListener('change', showEntriesChanged);

// --- the curve's readout -------------------------------------------------------------------------

function pointAt(event) {
    const readout = $('curve-readout');
    const svg = $('curve-plot').querySelector('svg');
    if (!svg || !curveGeometry) {
        readout.hidden = true;
        return;
    }
    const box = svg.getBoundingClientRect();
    const x = event.clientX - box.left;
    const y = event.clientY - box.top;
    const place = plateauAt(curveGeometry, curveSpeeds, x, y);
    if (place === null) {
        readout.hidden = true;
        return;
    }
    readout.textContent = page.readout(place);
    readout.hidden = false;
    const plot = $('curve-plot').getBoundingClientRect();
    const room = svg.clientWidth - readout.offsetWidth;
    readout.style.left = `${Math.max(0, Math.min(x + 12, room)) + box.left - plot.left}px`;
    readout.style.top = `${Math.max(0, y + 16 - (y + 16 + readout.offsetHeight > box.height ? readout.offsetHeight + 24 : 0)) + box.top - plot.top}px`;
}

$('curve-plot').addEventListener('pointermove', pointAt);
$('curve-plot').addEventListener('pointerdown', pointAt);
$('curve-plot').addEventListener('pointerleave', (event) => {
    if (event.pointerType === 'mouse')
        $('curve-readout').hidden = true;
});

// --- files and exports ---------------------------------------------------------------------------

function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// Downloads a large blob once the browser shows it holds it whole: past its limit for blobs (some
// hundreds of megabytes in a private window) it keeps none of it, and says nothing.
async function downloadWhole(blob, name) {
    try {
        if (blob.size > 0)
            await blob.slice(blob.size - 1).arrayBuffer();
    } catch {
        failed(() => filled(text('TooLargeToHold'), String(blob.size)));
        return;
    }
    download(blob, name);
}

async function openParameterFile(file) {
    const wording = language;
    let result;
    try {
        result = await readParameterFile(file, wording);
    } catch (error) {
        result = { error: String(error?.message ?? error), engineFailed: true };
    }
    if (result.error) {
        workerFailed(result);
        return;
    }
    if (result.box) {
        showBox(workerWords(result.box, wording, (chosen) => readParameterFile(file, chosen)));
        return;
    }
    writeTexts(result.texts);
    showEntriesChanged();
    $('status').textContent = filled(text('FileRead'), file.name);
}

$('open-parameters').addEventListener('click', () => $('parameter-file').click());
$('parameter-file').addEventListener('change', (event) => {
    const [file] = event.target.files;
    if (file)
        openParameterFile(file);
    event.target.value = '';
});
document.addEventListener('dragover', (event) => event.preventDefault());
document.addEventListener('drop', (event) => {
    event.preventDefault();
    const [file] = event.dataTransfer.files;
    if (file)
        openParameterFile(file);
});

$('save-parameters').addEventListener('click', async () => {
    const parameters = await parametersDocument();
    if (parameters !== null)
        download(new Blob([parameters], { type: 'application/json' }), 'tarvik-parameters.json');
});

function curveForExport() {
    return drawnCurve(EXPORT_SIZE.width)?.svg ?? null;
}

async function exportPng(svg) {
    const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    try {
        const image = new Image();
        image.src = url;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width * 2;
        canvas.height = image.height * 2;
        const context = canvas.getContext('2d');
        context.scale(2, 2);
        context.drawImage(image, 0, 0);
        const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
        if (!blob)
            throw new Error('canvas.toBlob');
        download(blob, 'tarvik-curve.png');
    } finally {
        URL.revokeObjectURL(url);
    }
}

for (const button of document.querySelectorAll('[data-export]')) {
    button.addEventListener('click', async () => {
        const format = button.dataset.export;
        try {
            if (format === 'svg' || format === 'png') {
                const svg = curveForExport();
                if (!svg)
                    return;
                if (format === 'svg')
                    download(new Blob([svg], { type: 'image/svg+xml' }), 'tarvik-curve.svg');
                else
                    await exportPng(svg);
                return;
            }
            if (!shownTexts)
                return;
            const texts = shownTexts;
            const { name, type } = EXPORTS[format];
            const result = await writeDocument(texts, envSeparator(), format, type);
            if (result.error) {
                workerFailed(result);
                return;
            }
            if (result.written)
                await downloadWhole(result.blob, name);
            // Worded from the outcome here, in whichever language the page comes to show.
            if (page.documentBox(result.outcome, result.separator))
                showBox(() => page.documentBox(result.outcome, result.separator));
        } catch (error) {
            failed(String(error?.message ?? error));
        }
    });
}

// The whole speed table, in pieces of bytes: more than a JavaScript string can hold.
async function downloadLines() {
    const shown = shownTexts;
    const parts = [];
    const count = page.count();
    for (const [first, size] of chunks(count, ROWS_A_PIECE)) {
        parts.push(page.lineBytes(first, size));
        await new Promise((resolve) => setTimeout(resolve));
        if (shown !== shownTexts)
            return; // another ramp took the table meanwhile
    }
    await downloadWhole(new Blob(parts, { type: 'text/plain' }), LINES_NAME);
}

$('download-text').addEventListener('click', () => downloadLines().catch((error) => failed(String(error?.message ?? error))));
$('copy-text').addEventListener('click', () => {
    if (page.textLength() > STRING_LIMIT) {
        showBox(() => ({ caption: document.title, message: text('TextTooLargeToCopy') }), { action: { label: 'DownloadWholeText', run: downloadLines } });
        return;
    }
    const pieces = [];
    for (const [first, size] of chunks(page.count(), ROWS_A_PIECE))
        pieces.push(page.lines(first, size));
    copyText(pieces.join(''), 'TextCopied');
});

// --- printing: the whole tables, for paper ---------------------------------------------------------

// In pieces of rows: the whole of either table may be more than a JavaScript string holds.
function fillPrintTables() {
    const holder = $('print-tables');
    holder.textContent = '';
    if (!page?.count())
        return;
    const count = page.count();
    holder.innerHTML = `<table><thead><tr><th>${escapeHtml(text('HeadingPlateau'))}</th><th>${escapeHtml(text('HeadingSpeed'))}</th><th>${escapeHtml(text('HeadingSteps'))}</th></tr></thead><tbody></tbody></table>` +
        `<h2>${escapeHtml(text('SpeedTableName'))}</h2><pre></pre>`;
    const body = holder.querySelector('tbody');
    const pre = holder.querySelector('pre');
    for (const [first, size] of chunks(count, ROWS_A_PIECE)) {
        const cells = page.rows(first, size);
        const rows = [];
        for (let i = 0; i < cells.length; i += 3)
            rows.push(`<tr><td>${cells[i]}</td><td>${cells[i + 1]}</td><td>${cells[i + 2]}</td></tr>`);
        body.insertAdjacentHTML('beforeend', rows.join(''));
        pre.append(page.lines(first, size));
    }
}

// Paper shows the options too, as they stand.
let optionsOpen = false;
window.addEventListener('beforeprint', () => {
    optionsOpen = document.querySelector('details.options').open;
    document.querySelector('details.options').open = true;
    fillPrintTables();
});
window.addEventListener('afterprint', () => {
    document.querySelector('details.options').open = optionsOpen;
    $('print-tables').textContent = '';
});

// --- start ---------------------------------------------------------------------------------------

// The entries hold their texts already, in the language chosen (start.js). The engine comes once
// they are up, then the separator, when it must be asked for (the engine judges it); a link
// calculates once both are there.
setTimeout(async () => {
    try {
        await engineReady();
    } catch (error) {
        engineFailed(String(error?.message ?? error));
        return;
    }
    if (started.separatorLater) {
        const separator = envSeparator();
        if ($('decimal-separator').value === '')
            $('decimal-separator').value = separator;
        if (!started.linked)
            restoreRemembered(separator);
    }
    if (started.linked)
        calculate();
});
