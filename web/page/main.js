// The page: the window's entries, Calculate, the table and the speed-table text, with the curve,
// parameter files, exports and links around them.
import { calculateRamp, cancel, parametersDocument, readParameters, warmUp, writeDocument } from './engine.js';
import { createTable } from './table.js';
import { curveSummary, curveSvg } from './curve.js';
import { CANCELLED, FAULT_CAPTION, HELP_TEXT, INCOMPLETE_CAPTION, INCOMPLETE_MESSAGE, PARAMETER_FILE_CAPTION, hintText, parameterFileMessage, parameterFileReason, warningText } from './texts.js';
import { ENTRIES } from './inputs.js';
import { DECIMAL_SEPARATOR, ENTRY_KEYS, PARAMETER_KEYS, QUANTITY_KEYS, defaultSeparator, isBlank, rampArguments, documentArguments, rampLabel, separatorOf } from './parameters.js';

const $ = (id) => document.getElementById(id);
const STORAGE_KEY = 'tarvik.entries';
const MAX_EARLIER = 4;

const table = createTable($('table'));
const speedTable = $('speed-table');
const field = (key) => $(key);

let current = null; // the ramp shown: {texts, separator, shape, speeds, steps, text}
let earlier = []; // earlier complete ramps for the curve, newest first
let lastWarnings = [];
let running = 0; // the id of the calculation whose result the page awaits

function readTexts() {
    const texts = {};
    for (const key of PARAMETER_KEYS)
        texts[key] = field(key).value;
    return texts;
}

function writeTexts(texts) {
    for (const [key, value] of Object.entries(texts))
        if (PARAMETER_KEYS.includes(key))
            field(key).value = value;
}

// --- boxes -------------------------------------------------------------------------------------

function showBox(caption, text) {
    const box = $('message-box');
    const focused = document.activeElement;
    $('message-title').textContent = caption;
    $('message-text').textContent = text;
    box.returnFocus = focused;
    if (!box.open)
        box.showModal();
    $('message-ok').focus();
}

$('message-ok').addEventListener('click', () => $('message-box').close());
$('message-box').addEventListener('close', () => $('message-box').returnFocus?.focus?.());
$('help-text').textContent = HELP_TEXT;
$('help').addEventListener('click', () => {
    $('help-box').showModal();
    $('help-close').focus();
});
$('help-close').addEventListener('click', () => $('help-box').close());

// --- remembering and linking ---------------------------------------------------------------------

function remember(texts) {
    try {
        localStorage.setItem(STORAGE_KEY, JSON.stringify(texts));
    } catch {
        // Storage may be off (private windows, some file:// settings): nothing is remembered.
    }
}

function remembered() {
    try {
        return JSON.parse(localStorage.getItem(STORAGE_KEY) ?? 'null');
    } catch {
        return null;
    }
}

function linkFor(texts) {
    const query = new URLSearchParams();
    for (const key of PARAMETER_KEYS)
        if (ENTRY_KEYS.includes(key) || key === DECIMAL_SEPARATOR || !isBlank(texts[key]))
            query.set(key, texts[key]);
    const url = new URL(location.href);
    url.search = query.toString();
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

$('copy-link').addEventListener('click', async () => {
    const link = linkFor(readTexts());
    try {
        await navigator.clipboard.writeText(link);
        $('status').textContent = '链接已复制。';
    } catch {
        $('status').textContent = link;
    }
});

// --- calculating -------------------------------------------------------------------------------

// Resolves once what the page shows now is painted (at once in a hidden tab, which paints nothing).
function painted() {
    if (document.visibilityState === 'hidden')
        return Promise.resolve();
    return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
}

// A browser lays out a text box's whole text at once (Chromium takes over a second for 100,000
// lines). A long text's first lines are painted first, as the box's placeholder, so that its value
// is only ever the whole text; the whole text follows in the next task. The text goes in as the
// box's default value, so that its value and its text content agree.
const FIRST_LINES = 400;
let textTurn = 0;

function firstLines(text, count) {
    let end = 0;
    for (let line = 0; line < count && end >= 0; line++)
        end = text.indexOf('\n', end) + 1 || -1;
    return end < 0 ? text : text.slice(0, end);
}

async function showText(text, onShown = () => {}) {
    const turn = ++textTurn;
    const head = firstLines(text, FIRST_LINES);
    const long = head.length < text.length;
    if (long)
        speedTable.placeholder = head;
    else
        speedTable.removeAttribute('placeholder');
    speedTable.defaultValue = long ? '' : text;
    await painted();
    if (turn !== textTurn)
        return false; // another text took the box meanwhile
    onShown();
    if (long) {
        speedTable.removeAttribute('placeholder');
        speedTable.defaultValue = text;
    }
    return true;
}

async function showRamp(ramp) {
    table.show(ramp.speeds, ramp.steps);
    return showText(ramp.text, () => performance.measure('tarvik:shown', 'tarvik:calculate'));
}

function sameRamp(a, b) {
    const keys = ['limitFrequency', 'timeConstant', 'runningFrequency', 'plateaus', 'microsteps', 'rampTime'];
    return a && b && keys.every((key) => a.shape[key] === b.shape[key]) && a.speeds.length === b.speeds.length;
}

function drawCurve() {
    if (!current || !current.shape) {
        $('curve-plot').textContent = '';
        $('curve-summary').textContent = '';
        return;
    }
    const sep = current.separator;
    const labelled = earlier.map((ramp) => ({ ...ramp, label: rampLabel(ramp.texts, current.texts, ramp.separator) }));
    $('curve-plot').innerHTML = curveSvg(current, labelled, sep);
    $('curve-summary').textContent = curveSummary(current, labelled[0], sep, lastWarnings);
}

function setBusy(busy, progress) {
    $('cancel').hidden = !busy;
    $('progress').hidden = !busy;
    if (progress && progress.total > 0)
        $('progress').value = progress.done / progress.total;
    else if (busy)
        $('progress').removeAttribute('value');
    speedTable.setAttribute('aria-busy', String(busy));
}

async function calculate() {
    const texts = readTexts();
    if (QUANTITY_KEYS.some((key) => isBlank(texts[key]))) {
        showBox(INCOMPLETE_CAPTION, INCOMPLETE_MESSAGE);
        return;
    }
    remember(texts);
    showLink(texts);
    const previous = current;
    const id = ++running;
    // The text empties at once, so that nobody reads the last ramp's lines as this one's.
    showText('');
    $('status').textContent = '';
    setBusy(true);
    performance.mark('tarvik:calculate');
    const result = await calculateRamp(rampArguments(texts), (progress) => {
        if (id === running)
            setBusy(true, progress);
    });
    if (id !== running)
        return; // a later Calculate took over
    performance.measure('tarvik:worker', 'tarvik:calculate');
    const restore = () => {
        showText(previous ? previous.text : '');
        setBusy(false);
    };
    switch (result.outcome) {
    case 'cancelled':
        restore();
        $('status').textContent = CANCELLED;
        return;
    case 'incomplete':
        restore();
        showBox(INCOMPLETE_CAPTION, INCOMPLETE_MESSAGE);
        return;
    case 'usage':
    case 'refused':
    case 'crash':
        restore();
        showBox(FAULT_CAPTION, result.message);
        return;
    }
    if (!result.shape) {
        // A fault before the table: the page keeps what it showed.
        restore();
        if (result.frequencyLimit)
            $('status').textContent = `提示：${hintText(result.frequencyLimit, separatorOf(texts))}`;
        showBox(FAULT_CAPTION, result.message);
        return;
    }
    const ramp = { texts, separator: separatorOf(texts), shape: result.shape, speeds: result.speeds, steps: result.steps, text: result.text };
    if (!(await showRamp(ramp)) || id !== running)
        return;
    setBusy(false);
    lastWarnings = (result.warnings ?? []).map((warning) => warningText(warning, ramp.separator));
    const complete = result.outcome === 'delivered' && ramp.speeds.length > 0;
    if (complete && previous && previous.complete && !sameRamp(previous, ramp))
        earlier = [previous, ...earlier.filter((r) => !sameRamp(r, ramp) && !sameRamp(r, previous))].slice(0, MAX_EARLIER);
    else if (complete)
        earlier = earlier.filter((r) => !sameRamp(r, ramp));
    ramp.complete = complete;
    current = ramp;
    drawCurve();
    $('status').textContent = [...lastWarnings.map((w) => `警告：${w}`), result.frequencyLimit ? `提示：${hintText(result.frequencyLimit, ramp.separator)}` : ''].filter(Boolean).join('\n');
    if (result.outcome === 'fault')
        showBox(FAULT_CAPTION, result.message);
}

$('calculate').addEventListener('click', calculate);
$('cancel').addEventListener('click', () => {
    running++;
    cancel();
    setBusy(false);
    showText(current ? current.text : '');
    $('status').textContent = CANCELLED;
});

// --- parameter files and exports ---------------------------------------------------------------

function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

async function openParameterFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const result = await readParameters(bytes);
    let reason = result.error ? parameterFileReason(result.error) : null;
    const lineBreak = result.texts?.find(([, value]) => /[\r\n\u2028\u2029\u0085]/.test(value));
    if (!reason && lineBreak)
        reason = `参数“${lineBreak[0]}”的值含有换行，输入框无法容纳`;
    if (reason) {
        showBox(PARAMETER_FILE_CAPTION, parameterFileMessage(file.name, reason));
        return;
    }
    writeTexts(Object.fromEntries(result.texts));
    $('status').textContent = `已读取参数文件“${file.name}”。`;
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
    const result = await parametersDocument(documentArguments(readTexts(), null));
    if (result.outcome === 'usage') {
        showBox(FAULT_CAPTION, result.message);
        return;
    }
    download(new Blob([result.document], { type: 'application/json' }), 'tarvik-parameters.json');
});

const EXPORT_NAMES = { c: 'speed_table.inc', 'c-ticks': 'speed_table_ticks.inc', csv: 'tarvik.csv', json: 'tarvik.json' };

async function exportCurve(kind) {
    if (!current || !current.shape)
        return;
    const svg = $('curve-plot').innerHTML;
    if (kind === 'svg') {
        download(new Blob([svg], { type: 'image/svg+xml' }), 'tarvik-curve.svg');
        return;
    }
    const image = new Image();
    image.src = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width * 2;
    canvas.height = image.height * 2;
    const context = canvas.getContext('2d');
    context.scale(2, 2);
    context.drawImage(image, 0, 0);
    URL.revokeObjectURL(image.src);
    canvas.toBlob((blob) => download(blob, 'tarvik-curve.png'), 'image/png');
}

for (const button of document.querySelectorAll('[data-export]')) {
    button.addEventListener('click', async () => {
        const format = button.dataset.export;
        if (format === 'svg' || format === 'png') {
            exportCurve(format);
            return;
        }
        const texts = readTexts();
        if (QUANTITY_KEYS.some((key) => isBlank(texts[key]))) {
            showBox(INCOMPLETE_CAPTION, INCOMPLETE_MESSAGE);
            return;
        }
        const result = await writeDocument(documentArguments(texts, format));
        if (result.outcome === 'usage' || result.outcome === 'crash') {
            showBox(FAULT_CAPTION, result.message);
            return;
        }
        if (result.outcome === 'incomplete') {
            showBox(INCOMPLETE_CAPTION, INCOMPLETE_MESSAGE);
            return;
        }
        download(result.bytes, EXPORT_NAMES[format]);
        if (result.outcome === 'fault')
            showBox(FAULT_CAPTION, result.message);
    });
}

// --- start -------------------------------------------------------------------------------------

function start() {
    for (const { key, initial } of ENTRIES)
        field(key).value = initial;
    field(DECIMAL_SEPARATOR).value = defaultSeparator();
    const query = new URLSearchParams(location.search);
    const linked = PARAMETER_KEYS.some((key) => query.has(key));
    if (linked) {
        for (const key of PARAMETER_KEYS)
            if (query.has(key))
                field(key).value = query.get(key);
    } else {
        // Texts remembered in another decimal separator would read otherwise now: they stay out.
        const texts = remembered();
        if (texts && texts[DECIMAL_SEPARATOR] === field(DECIMAL_SEPARATOR).value)
            writeTexts(texts);
    }
    warmUp();
    field(ENTRY_KEYS[0]).focus();
    if (linked && QUANTITY_KEYS.every((key) => !isBlank(field(key).value)))
        calculate();
}

start();
