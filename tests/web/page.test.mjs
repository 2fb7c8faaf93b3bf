// The page in Debian's Chromium and Firefox: what a user does with it, from disk (file://) as
// from a server, its texts and files held to the bytes of the native tarvik-ramp, and the table
// of cases every face must answer alike (tests/faces/cases.json).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { closeSync, ftruncateSync, mkdirSync, openSync, readFileSync, readdirSync, unlinkSync, writeFileSync, writeSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, extname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const { chromium, firefox } = createRequire(join(process.env.TARVIK_TEST_PACKAGES, 'package.json'))('playwright-core');
const PAGE = pathToFileURL(process.env.TARVIK_PAGE).href;
const NATIVE = process.env.TARVIK_NATIVE_RAMP;
const SHOTS = process.env.TARVIK_SHOTS;
const SOURCE = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const FACES = JSON.parse(readFileSync(join(SOURCE, 'tests', 'faces', 'cases.json'), 'utf8'));
const { TEXTS } = await import(pathToFileURL(join(dirname(process.env.TARVIK_PAGE), 'site', 'texts.js')).href);

const WORKED = FACES.worked;
const { INPUTS } = await import(pathToFileURL(join(dirname(process.env.TARVIK_PAGE), 'site', 'inputs.js')).href);
// Every option blank: what the options left by an earlier case give way to.
const NO_OPTIONS = Object.fromEntries(INPUTS.filter((input) => !input.ramp).map((input) => [input.key, '']));
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
// A timer no prescaler to choose from fits at the first plateau.
const NO_PRESCALER_FITS = { ...WORKED, 'timer-clock': '16e9', prescaler: 'auto', prescalers: '1', 'check-width': '16' };

// tarvik-ramp's output for the same texts: each text an option, as a command line gives them.
function native(texts, format = 'lines') {
    const args = [`--format=${format}`, ...Object.entries(texts).filter(([, value]) => value !== '').map(([key, value]) => `--${key}=${value}`)];
    const run = spawnSync(NATIVE, args, { env: { ...process.env, LC_ALL: 'C' }, maxBuffer: 2 ** 31 - 1 });
    return { stdout: run.stdout, stderr: run.stderr.toString(), status: run.status };
}

let browser;
before(async () => {
    browser = await chromium.launch({
        executablePath: '/usr/bin/chromium',
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
});
after(() => browser?.close());

async function openPage(url = PAGE, { init, ...options } = {}, on = browser) {
    const context = await on.newContext({ acceptDownloads: true, locale: 'en-US', ...options });
    if (init)
        await context.addInitScript(init);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.errors = errors;
    await page.goto(url);
    return page;
}

// Keeps a finished calculation's answer from the page while window.holdingAnswers is set: the
// calculation is then still running when the test acts, however fast the machine.
function holdAnswers() {
    const Base = window.Worker;
    window.holdingAnswers = false;
    window.Worker = class extends Base {
        set onmessage(listener) {
            super.onmessage = (event) => {
                if (!(window.holdingAnswers && event.data.result?.facts))
                    listener(event);
            };
        }
    };
}

const linkTo = (texts, extra = {}) => `${PAGE}?${new URLSearchParams({ ...texts, ...extra })}`;
const shownCount = (page) => page.evaluate(() => performance.getEntriesByName('tarvik:shown').length);
const boxOpen = (page) => page.locator('#message-box').evaluate((box) => box.open);

// Waits until `count` calculations have been taken by the page (a link's counts as one).
async function settled(page, count = 1, timeout = 60000) {
    await page.waitForFunction((n) => performance.getEntriesByName('tarvik:shown').length >= n, count, { timeout });
}

// Sets the entries as a user would leave them (the options' details opened first).
async function fill(page, texts) {
    await page.locator('details.options').evaluate((details) => { details.open = true; });
    await page.evaluate((pairs) => {
        for (const [key, value] of pairs) {
            const entry = document.getElementById(key);
            entry.value = value;
            entry.dispatchEvent(new Event('input', { bubbles: true }));
        }
    }, Object.entries(texts));
}

// Presses Calculate and waits until the page has taken its answer.
async function calculate(page, timeout = 60000) {
    const before = await shownCount(page);
    await page.locator('#calculate').click();
    await settled(page, before + 1, timeout);
}

async function closeBox(page) {
    if (await boxOpen(page))
        await page.locator('#message-ok').click();
}

async function downloaded(page, click) {
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: 120000 }), click()]);
    return readFileSync(await download.path());
}

const wholeLines = (page) => downloaded(page, () => page.locator('#download-text').click());
const boxText = async (page) => ({
    message: await page.locator('#message-text').textContent(),
    detail: await page.locator('#message-detail').textContent(),
});

// A warning line as the catalogue words its kind, the figures left open.
function warningPattern(kind) {
    const words = TEXTS.zh[`Warning${kind}`];
    const escaped = words.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/%\d/g, '.*');
    return new RegExp(`^${TEXTS.zh.WarningHeading}${escaped}$`);
}

test('every face\'s cases: outcome, box, warnings, lines, and the ramps kept', { timeout: 600000 }, async () => {
    for (const row of FACES.cases) {
        const texts = { ...WORKED, ...row.changes };
        const page = await openPage(linkTo(texts));
        await settled(page);
        const name = row.name;
        if (row.message === null) {
            assert.equal(await boxOpen(page), false, name);
        } else {
            assert.deepEqual(await boxText(page), { message: row.message, detail: row.detail }, name);
            await closeBox(page);
            // The box for blank entries gives the focus to the first of them.
            if (row.missing.length)
                await page.waitForFunction((key) => document.activeElement.id === key, row.missing[0]);
        }
        const status = (await page.locator('#status').textContent()).split('\n').filter((line) => line.startsWith(TEXTS.zh.WarningHeading));
        assert.equal(status.length, row.warnings.length, `${name}: ${status}`);
        row.warnings.forEach((kind, i) => assert.match(status[i], warningPattern(kind), name));
        if (row.table)
            assert.equal(sha256(await wholeLines(page)), row.linesSha256, name);
        else
            assert.equal(await page.locator('#download-text').isDisabled(), true, name);
        // The worked example after it: the case's ramp is drawn behind when it is kept.
        await fill(page, { ...NO_OPTIONS, ...WORKED });
        await calculate(page);
        assert.deepEqual(await page.locator('#curve-plot svg polyline title').allTextContents(), row.earlier, name);
        assert.deepEqual(page.errors, [], name);
        await page.context().close();
    }
    const page = await openPage();
    for (const file of FACES.files) {
        await page.locator('#parameter-file').setInputFiles({ name: 'case.json', mimeType: 'application/json', buffer: Buffer.from(file.bytes) });
        await page.locator('#message-box[open]').waitFor();
        assert.equal(await page.locator('#message-text').textContent(), `无法读取参数文件“case.json”：\n${file.reason}`, file.name);
        await closeBox(page);
        assert.equal(await page.locator('#holding').inputValue(), '', file.name);
    }
    await page.context().close();
});

test('hostile edges: each as its user met it', { timeout: 900000 }, async (t) => {
    const million = { ...WORKED, plateaus: '1000000', 'time-constant': '10' };

    await t.test('a NUL in a link is refused, never an option', async () => {
        const page = await openPage(`${PAGE}?holding=50%00--holding%3D60&detent=2&step-angle=1.8&frequency=2500&time-constant=0.1&plateaus=10&microsteps=8&macro=M`);
        await settled(page);
        assert.equal(await page.locator('#message-text').textContent(), '“步进电机的静止转矩(HOLDING TORQUE)”含有 NUL 字符，无法使用。');
        assert.equal(await page.locator('#holding').inputValue(), '50\u0000--holding=60');
        assert.equal(await page.locator('#table .rows .row').count(), 0);
        await page.context().close();
    });

    await t.test('saving, exporting and opening while a long calculation runs, then Cancel', async () => {
        const page = await openPage(linkTo(WORKED), { init: holdAnswers });
        await settled(page);
        await page.evaluate(() => { window.holdingAnswers = true; });
        await fill(page, million);
        await page.locator('#calculate').click();
        const saved = JSON.parse((await downloaded(page, () => page.locator('#save-parameters').click())).toString());
        assert.equal(saved.plateaus, '1000000');
        // The export is of the ramp shown, the worked example's.
        const exported = await downloaded(page, () => page.locator('[data-export="c"]').click());
        assert.ok(exported.equals(native(WORKED, 'c').stdout));
        await page.locator('#parameter-file').setInputFiles({ name: 'm.json', mimeType: 'application/json', buffer: Buffer.from('{"holding":"60"}') });
        await page.waitForFunction(() => document.getElementById('holding').value === '60');
        await page.locator('#cancel').click();
        assert.equal(await page.locator('#status').textContent(), '计算已取消。');
        assert.equal(await page.locator('#cancel').isHidden(), true);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    });

    await t.test('a new Calculate ends the running one', async () => {
        const page = await openPage();
        await fill(page, million);
        for (let i = 0; i < 20; i++)
            await page.locator('#calculate').click();
        await settled(page, 1, 120000);
        // Only the last of the twenty reached the page.
        await page.waitForTimeout(500);
        assert.equal(await page.evaluate(() => performance.getEntriesByName('tarvik:worker').length), 1);
        await page.locator('#table').focus();
        await page.keyboard.press('End');
        await page.waitForFunction(() => [...document.querySelectorAll('#table .rows .row')].some((row) => row.firstChild.textContent === '1000000'));
        await page.context().close();
    });

    await t.test('every SVG is well-formed XML, and a PNG that fails says so', async () => {
        const page = await openPage();
        const cases = [
            { 'decimal-separator': '<', 'step-angle': '1<8', 'time-constant': '0<1', macro: '</svg>&amp;' },
            { 'decimal-separator': '&', 'step-angle': '1&8', 'time-constant': '0&05', macro: '"\'' },
            { 'decimal-separator': '"', 'step-angle': '1"8', 'time-constant': '0"2', macro: ']]>' },
        ];
        for (const changes of cases) {
            await fill(page, { ...WORKED, ...changes });
            await calculate(page);
            await closeBox(page);
            const svg = (await downloaded(page, () => page.locator('[data-export="svg"]').click())).toString();
            const problem = await page.evaluate((text) => {
                const parsed = new DOMParser().parseFromString(text, 'image/svg+xml');
                return parsed.querySelector('parsererror')?.textContent ?? null;
            }, svg);
            assert.equal(problem, null, JSON.stringify(changes));
        }
        assert.ok((await downloaded(page, () => page.locator('[data-export="png"]').click())).subarray(1, 4).equals(Buffer.from('PNG')));
        await page.evaluate(() => { HTMLCanvasElement.prototype.toBlob = (done) => done(null); });
        await page.locator('[data-export="png"]').click();
        await page.locator('#message-box[open]').waitFor();
        assert.match(await page.locator('#message-text').textContent(), /^导出失败：/);
        await page.context().close();
    });

    await t.test('a speed table beyond the string limit shows, will not copy, prints, and says why it cannot download', async () => {
        const texts = { ...million, macro: 'M'.repeat(700) };
        const expected = native(texts).stdout;
        // 700 MB: more than Chromium's blobs hold here, in any profile. That its blobs fail to read
        // is played too, so the box comes whatever the machine holds; its size is the download's.
        const page = await openPage(linkTo(texts), {
            permissions: ['clipboard-read', 'clipboard-write'],
            init: () => { Blob.prototype.arrayBuffer = () => Promise.reject(new Error('none of it held')); },
        });
        await settled(page, 1, 120000);
        const first = expected.subarray(0, expected.indexOf(10)).toString();
        assert.equal(await page.locator('#speed-table .line').first().textContent(), first);
        await page.locator('#copy-text').click();
        assert.equal(await page.locator('#message-text').textContent(), TEXTS.zh.TextTooLargeToCopy);
        await page.locator('#message-action').click();
        const tooLarge = TEXTS.zh.ExportFailed.replace('%1', TEXTS.zh.TooLargeToHold.replace('%1', String(expected.length)));
        await page.waitForFunction((words) => document.getElementById('message-text').textContent === words, tooLarge, { timeout: 120000 });
        await closeBox(page);
        // Paper takes the whole of both tables, more than one string holds.
        await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
        assert.deepEqual(await page.evaluate(() => [document.querySelectorAll('#print-tables tbody tr').length, document.querySelector('#print-tables pre').childNodes.length]), [1000000, 16]);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    });

    await t.test('a parameter file is read no further than its parameters', async () => {
        // Eight gigabytes, but for its first bytes a hole: more than a browser holds in memory.
        const path = join(tmpdir(), `tarvik-large-${process.pid}.json`);
        const fd = openSync(path, 'w');
        try {
            writeSync(fd, '{"holding":"77","detent":"3"}\n');
            ftruncateSync(fd, 8 * 2 ** 30);
            closeSync(fd);
            const page = await openPage();
            await page.locator('#parameter-file').setInputFiles(path);
            await page.waitForFunction(() => document.getElementById('holding').value === '77', null, { timeout: 60000 });
            assert.equal(await page.locator('#detent').inputValue(), '3');
            assert.equal(await boxOpen(page), false);
            await page.context().close();
        } finally {
            unlinkSync(path);
        }
    });

    await t.test('a fault of 100,000 characters stays inside its box', async () => {
        const page = await openPage(linkTo({ ...WORKED, holding: 'x'.repeat(100000) }), { viewport: { width: 390, height: 844 } });
        await settled(page);
        const fits = await page.evaluate(() => {
            const box = document.getElementById('message-box').getBoundingClientRect();
            const body = document.querySelector('.message-body');
            const text = document.getElementById('message-text');
            return box.right <= innerWidth && box.bottom <= innerHeight && text.scrollWidth <= text.clientWidth && body.scrollHeight > body.clientHeight;
        });
        assert.equal(fits, true);
        await page.context().close();
    });
});

test('a list\'s word, the browser\'s separator and an axis\'s figures, as the other faces take them', async (t) => {
    await t.test('a word a list has no item for reaches the engine, which refuses it', async () => {
        const page = await openPage();
        const given = (key) => page.locator(`#${key}`).evaluate((list) => ({ value: list.value, given: [...list.querySelectorAll('option[data-given]')].map((option) => option.value) }));
        // [the file's texts, the list they leave, its value, the box after Calculate]
        const cases = [
            [{ 'check-width': ' 16\t' }, 'check-width', { value: '16', given: [] }, null],
            [{ 'check-width': '24' }, 'check-width', { value: '24', given: ['24'] }, '“检查字段宽度”必须是16 或 32，而不是“24”。'],
            [{ 'timer-clock': '16e6', reload: 'Top' }, 'reload', { value: 'Top', given: ['Top'] }, '“写入寄存器”必须是period 或 top，而不是“Top”。'],
            [{ 'timer-clock': '16e6', reload: ' top' }, 'reload', { value: 'top', given: [] }, null],
            [{ profile: 'bogus' }, 'profile', { value: 'bogus', given: ['bogus'] }, '“加速曲线形状”必须是exponential、linear 或 s-curve，而不是“bogus”。'],
            [{ profile: 's-curve' }, 'profile', { value: 's-curve', given: [] }, null],
        ];
        for (const [texts, key, list, message] of cases) {
            await fill(page, { ...NO_OPTIONS, ...WORKED });
            await page.locator('#parameter-file').setInputFiles({ name: 'motor.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(texts)) });
            await page.waitForFunction(() => document.getElementById('status').textContent !== '');
            assert.deepEqual(await given(key), list, key);
            await calculate(page);
            assert.equal(await boxOpen(page) ? await page.locator('#message-text').textContent() : null, message, key);
            await closeBox(page);
            await page.evaluate(() => { document.getElementById('status').textContent = ''; });
        }
        await page.context().close();
    });

    await t.test('the browser\'s separator, when the engine can use it', async () => {
        // [the browser's decimal separator, the entry's]
        const cases = [['\u066B', '\u066B'], [',', ','], ['5', '.'], ['e', '.'], ['-', '.'], [' ', '.'], ['\u200B', '.'], ['', '.'], ['.,', '.']];
        for (const [browser, entry] of cases) {
            const page = await openPage(PAGE, {
                init: `Intl.NumberFormat.prototype.formatToParts = () => [{ type: 'integer', value: '1' }, { type: 'decimal', value: ${JSON.stringify(browser)} }, { type: 'fraction', value: '5' }];`,
            });
            await page.waitForFunction(() => document.getElementById('decimal-separator').value !== '');
            assert.equal(await page.locator('#decimal-separator').inputValue(), entry, JSON.stringify(browser));
            await page.context().close();
        }
    });

    await t.test('an axis keeps the figures of its ramp after a calculation that fails', async () => {
        const page = await openPage(linkTo(WORKED));
        await settled(page);
        const ticks = () => page.locator('#curve-plot svg text[text-anchor="middle"]').allTextContents();
        const before = await ticks();
        assert.ok(before.some((tick) => tick.includes('.')), before.join(' '));
        await fill(page, { ...WORKED, 'decimal-separator': ',', holding: '1e5000' });
        await calculate(page);
        assert.equal(await boxOpen(page), true);
        assert.deepEqual(await ticks(), before);
        await page.context().close();
    });

    await t.test('an export no prescaler fits downloads nothing and says why', async () => {
        const page = await openPage(linkTo(NO_PRESCALER_FITS));
        await settled(page);
        const downloads = [];
        page.on('download', (download) => downloads.push(download.suggestedFilename()));
        await page.locator('[data-export="c-ticks"]').click();
        await page.locator('#message-box[open]').waitFor();
        assert.equal(native(NO_PRESCALER_FITS, 'c-ticks').status, 1);
        assert.equal(await page.locator('#message-text').textContent(), '没有合适的预分频：预分频取到 1 时，台阶 1 的定时器数值 4405286 仍超出 16 位无符号字段.');
        await closeBox(page);
        // The next download is the next export's: none came between.
        await downloaded(page, () => page.locator('[data-export="svg"]').click());
        assert.deepEqual(downloads, ['tarvik-curve.svg']);
        await page.context().close();
    });

    await t.test('a file\'s name is said as it is', async () => {
        const page = await openPage();
        const name = "a$'b$&c$`.json";
        await page.locator('#parameter-file').setInputFiles({ name, mimeType: 'application/json', buffer: Buffer.from('{"holding":"60"}') });
        await page.waitForFunction(() => document.getElementById('status').textContent !== '');
        assert.equal(await page.locator('#status').textContent(), TEXTS.zh.FileRead.split('%1').join(name));
        await page.context().close();
    });
});

test('exports are byte for byte what tarvik-ramp writes for the ramp shown', async () => {
    const cases = [
        { format: 'csv', texts: WORKED },
        { format: 'json', texts: WORKED },
        { format: 'c', texts: { ...WORKED, macro: 'MOTOR_SPEED' } },
        { format: 'c-ticks', texts: { ...WORKED, 'timer-clock': '16e6', prescaler: '16', 'decel-time-constant': '0.05' } },
        { format: 'json', texts: { ...WORKED, 'decimal-separator': ',', 'step-angle': '1,8', 'time-constant': '0,2', 'decel-time-constant': '0,1', 'decel-plateaus': '5' } },
        { format: 'csv', texts: { ...WORKED, microsteps: '2x' } }, // a fault: what came before it
    ];
    const page = await openPage();
    for (const { format, texts } of cases) {
        await fill(page, { ...NO_OPTIONS, ...texts });
        await calculate(page);
        await closeBox(page);
        // Entries changed after Calculate change no export, and say so.
        await fill(page, { holding: '99' });
        assert.equal(await page.locator('#entries-changed').isVisible(), true);
        const bytes = await downloaded(page, () => page.locator(`[data-export="${format}"]`).click());
        const expected = native(texts, format).stdout;
        assert.ok(expected.length > 0);
        assert.ok(bytes.equals(expected), `${format} ${JSON.stringify(texts)}:\n${bytes}\n---\n${expected}`);
        await closeBox(page);
    }
    await page.context().close();
});

test('a parameter file saved and opened again gives the same entries and options', async () => {
    const texts = { ...WORKED, macro: 'Q "quoted"', 'timer-clock': '8e6', prescaler: '8', 'check-width': '16' };
    const page = await openPage(PAGE, { permissions: ['clipboard-read', 'clipboard-write'] });
    await fill(page, texts);
    const saved = (await downloaded(page, () => page.locator('#save-parameters').click())).toString();
    assert.deepEqual(JSON.parse(saved), JSON.parse(native(texts, 'json').stdout.toString()).parameters);
    // A link to a page on disk opens only there: the parameters go instead.
    await page.locator('#copy-link').click();
    assert.equal(await page.locator('#message-text').textContent(), TEXTS.zh.LinkFromFile);
    await page.locator('#message-action').click();
    await page.waitForFunction((done) => document.getElementById('status').textContent === done, TEXTS.zh.ParametersCopied);
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), saved);
    await page.context().close();

    const fresh = await openPage();
    await fresh.locator('#parameter-file').setInputFiles({ name: 'motor.json', mimeType: 'application/json', buffer: Buffer.from(saved) });
    await fresh.waitForFunction(() => document.getElementById('holding').value !== '');
    for (const [key, value] of Object.entries(texts))
        assert.equal(await fresh.locator(`#${key}`).inputValue(), value, key);
    await fresh.context().close();
});

test('English is a choice the link and the next visit keep; it changes no byte', async () => {
    const page = await openPage(linkTo({ ...WORKED, frequency: '5000' }));
    await settled(page);
    await closeBox(page);
    // The switch names English in English from the start.
    assert.equal(await page.locator('#language').getAttribute('lang'), 'en');
    await page.locator('#language').click();
    // Nothing Chinese is left but the language switch's own name.
    const chinese = await page.evaluate(() => {
        const found = [];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node; (node = walker.nextNode());)
            if (/\p{Script=Han}/u.test(node.textContent) && node.parentElement.id !== 'language' && !node.parentElement.closest('script, .print-only, dialog:not([open])'))
                found.push(node.textContent.trim());
        for (const element of document.querySelectorAll('[aria-label], [placeholder], [title]'))
            for (const name of ['aria-label', 'placeholder', 'title'])
                if (/\p{Script=Han}/u.test(element.getAttribute(name) ?? ''))
                    found.push(element.getAttribute(name));
        return found;
    });
    assert.deepEqual(chinese, []);
    assert.match(page.url(), /[?&]lang=en(&|$)/);
    assert.equal(await page.locator('#status').textContent(), `${TEXTS.en.HintHeading}${TEXTS.en.HintFrequency.replace('%1', '3183.1')}`);
    await fill(page, WORKED);
    await calculate(page);
    const english = await downloaded(page, () => page.locator('[data-export="json"]').click());
    assert.ok(english.equals(native(WORKED, 'json').stdout));
    await page.goto(PAGE);
    assert.equal(await page.locator('#calculate').textContent(), TEXTS.en.Calculate);
    assert.equal(await page.locator('html').getAttribute('lang'), 'en');
    await page.context().close();
});

test('a box open while the language changes is worded anew, whoever words it', async () => {
    const badFile = { name: 'bad.json', mimeType: 'application/json', buffer: Buffer.from('{"holding":') };
    const cases = [
        { name: 'an outcome', url: linkTo({ ...WORKED, holding: '' }), open: () => {},
            english: { title: TEXTS.en.ErrorCaption, message: TEXTS.en.IncompleteMessage } },
        { name: 'a link from disk, with its action', url: PAGE, open: (page) => page.locator('#copy-link').click(),
            english: { title: 'Tarvik', message: TEXTS.en.LinkFromFile, action: TEXTS.en.CopyParametersInstead } },
        { name: 'a parameter file the worker refuses', url: PAGE, open: (page) => page.locator('#parameter-file').setInputFiles(badFile),
            english: { title: TEXTS.en.ParameterFileCaption, message: TEXTS.en.ParameterFileMessage.replace('%1', badFile.name).split('%2')[0] } },
        { name: 'an export the worker refuses', url: linkTo(WORKED), open: (page) => page.locator('[data-export="c-ticks"]').click(),
            english: { title: 'Tarvik', message: TEXTS.en.RequestFormatNeedsTimer } },
        { name: 'an export no prescaler fits', url: linkTo(NO_PRESCALER_FITS), open: (page) => page.locator('[data-export="c-ticks"]').click(),
            english: { title: 'Tarvik', message: TEXTS.en.PrescalerNoneFits.split('%')[0] } },
    ];
    const words = (page) => page.evaluate(() => ['message-title', 'message-text', 'message-detail', 'message-action', 'message-ok']
        .map((id) => document.getElementById(id)).map((element) => (element.hidden ? null : element.textContent)));
    // Switched as a script can while the box holds the pointer and the keys.
    const switchLanguage = (page) => page.evaluate(() => document.getElementById('language').click());
    const english = (page, { title, message }) => page.waitForFunction(([title, message]) =>
        document.getElementById('message-box').open && document.getElementById('message-title').textContent === title &&
        document.getElementById('message-text').textContent.startsWith(message), [title, message]);
    for (const { name, url, open, english: expected } of cases) {
        const page = await openPage(url);
        if (url !== PAGE)
            await settled(page);
        await open(page);
        await page.locator('#message-box[open]').waitFor();
        const chinese = await words(page);
        await switchLanguage(page);
        await english(page, expected);
        const worded = await words(page);
        assert.ok(worded.every((text) => !/\p{Script=Han}/u.test(text ?? '')), `${name}: ${worded}`);
        assert.equal(worded[3], expected.action ?? null, name);
        assert.equal(worded[4], TEXTS.en.Ok, name);
        await switchLanguage(page);
        await page.waitForFunction((title) => document.getElementById('message-title').textContent === title, chinese[0]);
        assert.deepEqual(await words(page), chinese, name);
        assert.deepEqual(page.errors, [], name);
        await page.context().close();
    }
    // A worker's box that comes after the switch is in the language switched to.
    const page = await openPage();
    await page.locator('#parameter-file').setInputFiles(badFile);
    await switchLanguage(page);
    await english(page, cases[2].english);
    await page.context().close();
});

test('the keyboard alone: no focus on opening, Tab through the entries, Enter calculates', async () => {
    const page = await openPage();
    assert.equal(await page.evaluate(() => document.activeElement === document.body), true);
    await page.keyboard.press('Tab'); // the language switch
    for (const key of ['holding', 'detent', 'step-angle', 'frequency', 'time-constant', 'plateaus']) {
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.id), key);
        await page.keyboard.type(WORKED[key]);
    }
    await page.keyboard.press('Tab'); // microsteps: 8
    await page.keyboard.press('Tab');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('M');
    const before = await shownCount(page);
    await page.keyboard.press('Enter');
    await settled(page, before + 1);
    assert.ok((await wholeLines(page)).equals(native(WORKED).stdout));
    await page.context().close();
});

test('a million plateaus: both lists scroll to their last row, and the lines are tarvik-ramp\'s', { timeout: 900000 }, async () => {
    const texts = { ...WORKED, plateaus: '1000000', 'time-constant': '10' };
    const page = await openPage(linkTo(texts));
    await settled(page, 1, 600000);
    const expected = native(texts);
    assert.equal(sha256(await wholeLines(page)), sha256(expected.stdout));
    const last = native(texts, 'tsv').stdout.toString().trim().split('\n').pop().split('\t');
    await page.locator('#table').focus();
    await page.keyboard.press('End');
    await page.waitForFunction(() => [...document.querySelectorAll('#table .rows .row')].some((row) => row.firstChild.textContent === '1000000'));
    const rows = await page.locator('#table .rows .row').evaluateAll((found) => found.map((row) => [...row.children].map((cell) => cell.textContent)));
    assert.deepEqual(rows.find((row) => row[0] === '1000000'), last.slice(0, 3));
    await page.locator('#speed-table').focus();
    await page.keyboard.press('End');
    await page.waitForFunction(() => document.querySelector('#speed-table .line:last-child')?.getAttribute('aria-posinset') === '1000000');
    assert.equal(await page.locator('#speed-table .line').last().textContent(), last[3]);
    await page.context().close();
});

// The site folder from a static server here, the names in `missing` not found; `requested` holds
// the names the page asked for.
async function serveSite(missing = []) {
    const site = process.env.TARVIK_SITE;
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
    const requested = new Set();
    const server = createServer((request, response) => {
        const name = new URL(request.url, 'http://x').pathname.replace(/\/$/, '/index.html').slice(1);
        requested.add(name);
        try {
            if (missing.includes(name))
                throw new Error(name);
            const body = readFileSync(join(site, name));
            response.writeHead(200, { 'content-type': types[extname(name)] ?? 'application/octet-stream' });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return { url: `http://127.0.0.1:${server.address().port}/`, site, requested, close: () => server.close() };
}

test('the site folder works from a static server, and holds only what the page loads', async () => {
    const served = await serveSite();
    try {
        const page = await openPage(`${served.url}?${new URLSearchParams(WORKED)}`);
        await settled(page);
        assert.ok((await wholeLines(page)).equals(native(WORKED).stdout));
        assert.deepEqual(readdirSync(served.site).filter((name) => !served.requested.has(name)), []);
        // The engine's answers at its edges: rows before the first, a format it has not.
        const edges = await page.evaluate(async () => {
            const { loadEngine } = await import('./engine.js');
            const { engine, page: shown } = await loadEngine();
            return { before: [...shown.rows(-5, 7)], first: [...shown.rows(0, 2)], unknown: engine.writeDocument({}, '.', 'bogus', () => {}) };
        });
        assert.deepEqual(edges.before, edges.first);
        assert.equal(edges.first.length, 6);
        assert.deepEqual(edges.unknown, { written: false, error: 'no such format: bogus' });
        assert.deepEqual(page.errors, []);
        await page.context().close();
    } finally {
        served.close();
    }
});

test('an engine that does not load says so, and leaves the page ready for another try', async () => {
    const served = await serveSite(['tarvik-engine.wasm']);
    try {
        const page = await openPage(`${served.url}?${new URLSearchParams(WORKED)}`);
        const failure = TEXTS.zh.EngineFailed.split('%1')[0];
        const said = () => page.waitForFunction((words) => document.getElementById('message-box').open &&
            document.getElementById('message-text').textContent.startsWith(words), failure);
        await said();
        assert.match(await page.locator('#message-text').textContent(), /tarvik-engine\.wasm: 404/);
        await closeBox(page);
        await page.locator('#calculate').click();
        await said();
        const busy = await page.evaluate(() => ({ cancel: document.getElementById('cancel').hidden, progress: document.getElementById('progress').hidden, busy: document.getElementById('speed-table').getAttribute('aria-busy') }));
        assert.deepEqual(busy, { cancel: true, progress: true, busy: 'false' });
        assert.deepEqual(page.errors, []);
        await page.context().close();
    } finally {
        served.close();
    }
});

test('the curve: earlier ramps named, round ticks, a readout, its texts 12 px at a phone\'s width', async () => {
    for (const viewport of [{ width: 1280, height: 800 }, { width: 390, height: 844 }]) {
        const page = await openPage(PAGE, { viewport });
        for (const changes of [{}, { 'time-constant': '0.05', plateaus: '20' }, { plateaus: '$A' }]) {
            await fill(page, { ...WORKED, ...changes });
            await calculate(page);
        }
        assert.match(await page.locator('#curve-summary').textContent(), /^与上一条曲线（T = 0\.05 s, N = 20）相比：\n/);
        assert.deepEqual(await page.locator('#curve-plot svg polyline title').allTextContents(), ['T = 0.05 s, N = 20']);
        const drawn = await page.evaluate(() => {
            const svg = document.querySelector('#curve-plot svg');
            const texts = [...svg.querySelectorAll('text')];
            return {
                width: svg.getBoundingClientRect().width,
                shown: document.getElementById('curve-plot').clientWidth,
                smallest: Math.min(...texts.map((text) => parseFloat(getComputedStyle(text).fontSize) * svg.getScreenCTM().a)),
                ticks: texts.filter((text) => text.getAttribute('text-anchor') === 'middle' && /^[\d.]+$/.test(text.textContent)).map((text) => Number(text.textContent)),
            };
        });
        assert.ok(Math.abs(drawn.width - Math.max(240, drawn.shown)) <= 1, JSON.stringify(drawn));
        assert.ok(drawn.smallest >= 12, JSON.stringify(drawn));
        const step = Number((drawn.ticks[1] - drawn.ticks[0]).toPrecision(6));
        assert.match(step.toExponential(), /^[125]e/, JSON.stringify(drawn));
        // Pointing at the fifth step reads it out.
        await page.locator('#curve-plot svg').evaluate((svg) => svg.scrollIntoView({ block: 'end' }));
        const box = await page.locator('#curve-plot svg').boundingBox();
        const at = await page.evaluate(() => {
            const line = document.querySelector('#curve-plot svg polyline[stroke="#1f77b4"]');
            const points = line.getAttribute('points').split(' ').map((point) => point.split(',').map(Number));
            const [[x1, y], [x2]] = [points[8], points[9]];
            return { x: (x1 + x2) / 2, y: y + 3 };
        });
        await page.mouse.move(box.x + at.x, box.y + at.y);
        assert.equal(await page.locator('#curve-readout').textContent(), '台阶 5\n速度 13664 微步/秒\n步数 210');
        await page.context().close();
    }
});

test('looked at: both sizes and languages, print, the dark scheme, Firefox; the accessibility tree', { timeout: 300000 }, async () => {
    mkdirSync(SHOTS, { recursive: true });
    const sizes = { desktop: { width: 1280, height: 800 }, phone: { width: 390, height: 844 } };
    const looks = [
        ['desktop-1280x800', sizes.desktop, {}, {}],
        ['phone-390x844', sizes.phone, {}, {}],
        ['desktop-1280x800-en', sizes.desktop, { lang: 'en' }, {}],
        ['phone-390x844-en', sizes.phone, { lang: 'en' }, {}],
        ['desktop-1280x800-dark', sizes.desktop, {}, { colorScheme: 'dark' }],
        ['phone-390x844-dark-en', sizes.phone, { lang: 'en' }, { colorScheme: 'dark' }],
    ];
    for (const [name, viewport, extra, options] of looks) {
        const page = await openPage(linkTo(WORKED, extra), { viewport, ...options });
        await settled(page);
        // Nothing wider than the screen: the page scrolls down, never sideways.
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), name);
        if (viewport.width < 500) {
            const smallest = await page.evaluate(() => Math.min(...[...document.querySelectorAll('.entry input, .entry select')].map((entry) => parseFloat(getComputedStyle(entry).fontSize))));
            assert.ok(smallest >= 16, name);
            // The plateau table holds its rows and its heading within its border.
            const table = await page.evaluate(() => {
                const viewport = document.querySelector('#table .viewport');
                const inside = viewport.getBoundingClientRect().left + viewport.clientLeft + viewport.clientWidth;
                const right = (selector) => Math.max(...[...document.querySelectorAll(selector)].map((cell) => cell.getBoundingClientRect().right));
                return { inside, head: right('#table .row.head span'), rows: right('#table .rows .row span') };
            });
            assert.ok(table.head <= table.inside && table.rows <= table.inside, `${name}: ${JSON.stringify(table)}`);
        }
        await page.screenshot({ path: join(SHOTS, `${name}.png`), fullPage: true });
        await page.context().close();
    }

    const page = await openPage(linkTo(WORKED), { viewport: sizes.desktop });
    await settled(page);
    // As a browser does before it prints.
    await page.emulateMedia({ media: 'print' });
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    await page.waitForFunction(() => document.querySelectorAll('#print-tables tr').length === 11);
    const print = await page.evaluate(() => ({
        buttons: [...document.querySelectorAll('button')].filter((button) => button.offsetParent !== null).length,
        lines: document.querySelector('#print-tables pre').textContent,
        summary: document.getElementById('curve-summary').offsetParent !== null,
    }));
    assert.deepEqual(print, { buttons: 0, lines: native(WORKED).stdout.toString(), summary: true });
    await page.screenshot({ path: join(SHOTS, 'print-1280x800.png'), fullPage: true });
    await page.emulateMedia({ media: 'screen' });
    await page.locator('details.options').evaluate((details) => { details.open = true; });
    const tree = await page.locator('body').ariaSnapshot();
    writeFileSync(join(SHOTS, 'accessibility.yaml'), tree);
    for (const expected of ['button "计算"', 'textbox "步进电机的静止转矩(HOLDING TORQUE)"', 'grid "台阶表"', 'list "速度表"', 'img "速度随时间的加速曲线"', 'combobox "检查字段宽度"', 'listitem: "{M(3630), 0x37},"'])
        assert.ok(tree.includes(expected), `${expected} in\n${tree}`);
    await page.context().close();

    const debianFirefox = await firefox.launch({ channel: 'moz-firefox', executablePath: '/usr/bin/firefox-esr', headless: true });
    try {
        const linked = { ...WORKED, 'decimal-separator': ',', 'step-angle': '1,8', 'time-constant': '0,05', plateaus: '300', macro: 'SPEED' };
        const fox = await openPage(linkTo(linked), { viewport: sizes.phone }, debianFirefox);
        await settled(fox);
        // Its lines as the list shows them, at the start and at the end.
        const shownLines = async () => {
            await fox.locator('#speed-table').focus();
            await fox.keyboard.press('Home');
            await fox.waitForFunction(() => document.querySelector('#speed-table .line')?.getAttribute('aria-posinset') === '1');
            const head = await fox.locator('#speed-table .line').allTextContents();
            await fox.keyboard.press('End');
            await fox.waitForFunction(() => { const last = document.querySelector('#speed-table .line:last-child'); return last && last.getAttribute('aria-posinset') === last.getAttribute('aria-setsize'); });
            return { head, last: await fox.locator('#speed-table .line').last().textContent() };
        };
        const check = async (texts) => {
            const all = native(texts).stdout.toString().split('\n').slice(0, -1);
            const { head, last } = await shownLines();
            assert.deepEqual(head, all.slice(0, head.length));
            assert.ok(head.length > 0);
            assert.equal(last, all[all.length - 1]);
        };
        await check(linked);
        await fox.screenshot({ path: join(SHOTS, 'firefox-phone-390x844.png'), fullPage: true });
        await fill(fox, WORKED);
        await calculate(fox);
        await check(WORKED);
        assert.deepEqual(fox.errors, []);
        await fox.context().close();
    } finally {
        await debianFirefox.close();
    }
});

test('a ramp\'s shape: its own model, earlier shapes named by it, exports tarvik-ramp\'s', async () => {
    const shapes = [{ profile: 'linear' }, { profile: 's-curve', 'start-speed': '200', acceleration: '15000' }];
    const models = [TEXTS.zh.LegendModelLinear, TEXTS.zh.LegendModelSCurve];
    for (const [name, viewport] of [['1280x800', { width: 1280, height: 800 }], ['390x844', { width: 390, height: 844 }]]) {
        const page = await openPage(linkTo(WORKED), { viewport });
        await settled(page);
        for (const [i, shape] of shapes.entries()) {
            const texts = { ...NO_OPTIONS, ...WORKED, ...shape };
            await fill(page, texts);
            await calculate(page);
            assert.equal(sha256(await wholeLines(page)), sha256(native(texts).stdout), shape.profile);
            assert.ok((await page.locator('#curve-plot svg').textContent()).includes(models[i]), shape.profile);
        }
        assert.deepEqual(await page.locator('#curve-plot svg polyline title').allTextContents(),
            ['线性, S = 0 Hz, a = 6830.98861838 Hz/s', '指数, S = 0 Hz']);
        const exported = await downloaded(page, () => page.locator('[data-export="c"]').click());
        assert.ok(exported.equals(native({ ...WORKED, ...shapes[1] }, 'c').stdout));
        assert.match(await page.locator('#curve-summary').textContent(), /加速曲线形状：S 曲线/);
        await page.screenshot({ path: join(SHOTS, `profiles-${name}.png`), fullPage: true });
        assert.deepEqual(page.errors, []);
        await page.context().close();
    }
});
