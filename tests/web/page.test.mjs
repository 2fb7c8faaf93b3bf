// The page in Debian's Chromium: what a user does with it, from disk (file://) as from a server,
// its texts and files held to the bytes of the native tarvik-ramp.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

const { chromium, firefox } = createRequire(join(process.env.TARVIK_TEST_PACKAGES, 'package.json'))('playwright-core');
const PAGE = pathToFileURL(process.env.TARVIK_PAGE).href;
const NATIVE = process.env.TARVIK_NATIVE_RAMP;
const SHOTS = process.env.TARVIK_SHOTS;

const LABELS = {
    holding: '步进电机的静止转矩(HOLDING TORQUE)',
    detent: '步进电机的阻尼转矩(DETENT TORQUE)',
    'step-angle': '固有步距角',
    frequency: '步进电机匀速运行频率',
    'time-constant': '时间常数(决定加减速快慢)',
    plateaus: '台阶数',
    microsteps: '步进电机细分数',
    macro: '速度表宏名称',
    'decimal-separator': '小数点',
    'timer-clock': '定时器时钟',
    prescaler: '预分频',
    'decel-time-constant': '减速时间常数',
    'decel-plateaus': '减速段的台阶个数',
    'check-width': '检查字段宽度',
};
const WORKED = { holding: '50', detent: '2', 'step-angle': '1.8', frequency: '2500', 'time-constant': '0.1', plateaus: '10', microsteps: '8', macro: 'M' };

// tarvik-ramp's output for the same texts: each text an option, as the page passes them.
function native(texts, format = 'lines') {
    const args = [`--format=${format}`, ...Object.entries(texts).map(([key, value]) => `--${key}=${value}`)];
    const run = spawnSync(NATIVE, args, { env: { ...process.env, LC_ALL: 'C' }, maxBuffer: 1 << 30 });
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

async function openPage(url = PAGE, options = {}, on = browser) {
    const context = await on.newContext({ acceptDownloads: true, locale: 'en-US', ...options });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url);
    page.errors = errors;
    return page;
}

const speedTable = (page) => page.getByRole('textbox', { name: '速度表', exact: true });

async function fill(page, texts) {
    for (const [key, value] of Object.entries(texts)) {
        if (!(key in WORKED))
            await page.locator('details.options').evaluate((details) => { details.open = true; });
        await page.getByLabel(LABELS[key], { exact: true }).fill(value);
    }
}

// Presses Calculate and waits until the text holds the ramp's lines (or a box shows).
async function calculate(page, timeout = 30000) {
    await page.getByRole('button', { name: '计算', exact: true }).click();
    await page.waitForFunction(() => document.getElementById('speed-table').getAttribute('aria-busy') === 'false' || document.getElementById('message-box').open, null, { timeout });
}

async function tableRows(page) {
    return page.locator('#table-rows .row').evaluateAll((rows) => rows.map((row) => [...row.children].map((cell) => cell.textContent)));
}

test('the worked example: the table and the text, as tarvik-ramp prints them', async () => {
    const page = await openPage();
    await fill(page, WORKED);
    await calculate(page);
    const text = await speedTable(page).inputValue();
    assert.equal(text, native(WORKED).stdout.toString());
    assert.ok(text.startsWith('{M(3630), 0x37},\n') && text.endsWith('{M(20000), 0x133},\n'));
    const rows = await tableRows(page);
    const tsv = native(WORKED, 'tsv').stdout.toString().trim().split('\n').slice(1).map((line) => line.split('\t').slice(0, 3));
    assert.deepEqual(rows, tsv);
    assert.deepEqual(await page.getByRole('columnheader').allTextContents(), ['台阶号', '台阶速度(Hz)', '台阶步数']);
    assert.deepEqual(page.errors, []);
    // The last entries come back with the page.
    await page.goto(PAGE);
    for (const [key, value] of Object.entries(WORKED))
        assert.equal(await page.getByLabel(LABELS[key], { exact: true }).inputValue(), value);
    await page.context().close();
});

test('faults show the window\'s messages, and the text keeps only the lines before the fault', async () => {
    const cases = [
        { texts: { ...WORKED, plateaus: '' }, message: '请填写完整的计算参数！' },
        { texts: { ...WORKED, frequency: '5000' } }, // F ≥ X: a fault before the table
        { texts: { ...WORKED, holding: '5O' } }, // a text that does not read
        { texts: { ...WORKED, microsteps: 'x' } }, // a fault at the first plateau
        { texts: { ...WORKED, plateaus: '1000001' }, message: '台阶数不能大于 1000000.' },
    ];
    const page = await openPage();
    for (const { texts, message } of cases) {
        await fill(page, texts);
        await calculate(page);
        const expected = message ?? native(texts).stderr.split('\n')[0];
        await page.getByRole('alertdialog').waitFor();
        assert.equal(await page.locator('#message-text').textContent(), expected, JSON.stringify(texts));
        if (!message)
            assert.match(expected, /[.。]$/);
        await page.getByRole('button', { name: '确定' }).click();
    }
    await page.context().close();
});

test('warnings and the hint are worded as the window words them, in the entries\' decimal separator', async () => {
    const cases = [
        { texts: { ...WORKED, plateaus: '500' }, status: '警告：有 44 个台阶的步数为 0；第一个是台阶 1。' },
        { texts: { ...WORKED, frequency: '-2400' }, status: '警告：有 10 个台阶的速度、步数或定时器计数值为负；第一个是台阶 1。\n警告：末台阶速度 -19192 微步/秒 未达到目标速度 M·F = -19200 微步/秒。' },
        { texts: { ...WORKED, frequency: '4000' }, status: '提示：运行频率必须低于极限频率 X = 3183.1 Hz（X = D·H/θ）' },
        { texts: { ...WORKED, 'decimal-separator': ',', 'step-angle': '1,8', 'time-constant': '0,1', frequency: '4000' }, status: '提示：运行频率必须低于极限频率 X = 3183,1 Hz（X = D·H/θ）' },
    ];
    const page = await openPage();
    for (const { texts, status } of cases) {
        await fill(page, { 'decimal-separator': '.', ...texts });
        await calculate(page);
        if (await page.getByRole('alertdialog').isVisible())
            await page.getByRole('button', { name: '确定' }).click();
        assert.equal(await page.locator('#status').textContent(), status, JSON.stringify(texts));
        assert.match(native({ 'decimal-separator': '.', ...texts }).stderr, /^(warning|hint): /m); // the same finding, in English
    }
    await page.context().close();
});

test('a link with the parameters calculates on load and gives tarvik-ramp\'s lines', async () => {
    const texts = { holding: '120', detent: '7,5', 'step-angle': '0,9', frequency: '3000', 'time-constant': '0,05', plateaus: '$40', microsteps: '16', macro: 'SPEED', 'decimal-separator': ',' };
    const page = await openPage(`${PAGE}?${new URLSearchParams(texts)}`);
    await page.waitForFunction(() => document.getElementById('speed-table').value.length > 0);
    assert.equal(await speedTable(page).inputValue(), native(texts).stdout.toString());
    for (const [key, value] of Object.entries(texts))
        assert.equal(await page.getByLabel(LABELS[key], { exact: true }).inputValue(), value);
    await page.context().close();
});

test('exports are byte for byte what tarvik-ramp writes', async () => {
    const cases = [
        { format: 'csv', texts: WORKED },
        { format: 'json', texts: WORKED },
        { format: 'c', texts: { ...WORKED, macro: 'MOTOR_SPEED' } },
        { format: 'c-ticks', texts: { ...WORKED, 'timer-clock': '16e6', prescaler: '16', 'decel-time-constant': '0.05' } },
        { format: 'json', texts: { ...WORKED, 'decimal-separator': ',', 'time-constant': '0,2', 'decel-time-constant': '0,1', 'decel-plateaus': '5' } },
        { format: 'csv', texts: { ...WORKED, microsteps: '2x' } }, // a fault: what came before it
    ];
    const buttons = { c: '导出 C 速度表', 'c-ticks': '导出 C（定时器计数值）', csv: '导出 CSV', json: '导出 JSON' };
    const page = await openPage();
    for (const { format, texts } of cases) {
        await page.reload();
        await fill(page, { 'decimal-separator': '.', ...texts });
        const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: buttons[format], exact: true }).click()]);
        const bytes = readFileSync(await download.path());
        const expected = native({ 'decimal-separator': '.', ...texts }, format).stdout;
        assert.ok(expected.length > 0);
        assert.ok(bytes.equals(expected), `${format} ${JSON.stringify(texts)}:\n${bytes}\n---\n${expected}`);
        if (await page.getByRole('alertdialog').isVisible())
            await page.getByRole('button', { name: '确定' }).click();
    }
    await page.context().close();
});

test('a parameter file saved and opened again gives the same entries and options', async () => {
    const texts = { ...WORKED, macro: 'Q "quoted"', 'timer-clock': '8e6', prescaler: '8', 'check-width': '16' };
    const page = await openPage();
    await fill(page, texts);
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: '保存参数…' }).click()]);
    const saved = readFileSync(await download.path(), 'utf8');
    const recorded = JSON.parse(native({ 'decimal-separator': '.', ...texts }, 'json').stdout.toString()).parameters;
    assert.deepEqual(JSON.parse(saved), recorded);
    await page.context().close();

    const fresh = await openPage();
    await fresh.locator('#parameter-file').setInputFiles({ name: 'motor.json', mimeType: 'application/json', buffer: Buffer.from(saved) });
    await fresh.waitForFunction(() => document.getElementById('holding').value !== '');
    for (const [key, value] of Object.entries(texts))
        assert.equal(await fresh.getByLabel(LABELS[key], { exact: true }).inputValue(), value);

    // A file that does not read leaves every entry as it was and says why, from the reader's facts.
    const broken = {
        '{"holding":"1",': '不是 JSON 文档：第 1 行第 16 列：读取对象的键时遇到了意外的文件结尾，这里应为字符串',
        '{"holding"："1"}': '不是 JSON 文档：第 1 行第 11 列：读取键后的冒号时遇到了意外的字符“：”（U+FF1A），这里应为“:”',
        '{"parameters":{},"holding":"1"}': '“parameters”之后的“holding”既不在参数之中，也不是计算结果文档的成员',
    };
    for (const [bytes, reason] of Object.entries(broken)) {
        await fresh.locator('#parameter-file').setInputFiles({ name: 'broken.json', mimeType: 'application/json', buffer: Buffer.from(bytes) });
        await fresh.getByRole('alertdialog').waitFor();
        assert.equal(await fresh.locator('#message-text').textContent(), `无法读取参数文件“broken.json”：\n${reason}`);
        await fresh.getByRole('button', { name: '确定' }).click();
        assert.equal(await fresh.getByLabel(LABELS.holding, { exact: true }).inputValue(), '50');
    }
    await fresh.context().close();
});

test('the keyboard alone fills the entries, calculates and reaches the table', async () => {
    const page = await openPage();
    await page.keyboard.type('50');
    for (const value of ['2', '1.8', '2500', '0.1', '10']) {
        await page.keyboard.press('Tab');
        await page.keyboard.type(value);
    }
    await page.keyboard.press('Tab'); // microsteps: 8
    await page.keyboard.press('Tab'); // macro
    await page.keyboard.press('Control+A');
    await page.keyboard.type('M');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), '计算');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('speed-table').value.length > 0);
    assert.equal(await speedTable(page).inputValue(), native(WORKED).stdout.toString());
    await page.context().close();
});

test('a million plateaus: the text is tarvik-ramp\'s and the table scrolls to its last row', { timeout: 900000 }, async () => {
    const texts = { ...WORKED, plateaus: '1000000', 'time-constant': '10' };
    const page = await openPage();
    await fill(page, texts);
    await calculate(page, 600000);
    // The text's digest, rather than its 35 MB over the wire.
    const digest = await page.evaluate(async () => {
        const bytes = new TextEncoder().encode(document.getElementById('speed-table').value);
        return [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))].map((b) => b.toString(16).padStart(2, '0')).join('');
    });
    assert.equal(digest, createHash('sha256').update(native(texts).stdout).digest('hex'));
    await page.locator('#table').focus();
    await page.keyboard.press('End');
    await page.waitForFunction(() => [...document.querySelectorAll('#table-rows .row')].some((row) => row.firstChild.textContent === '1000000'), null, { timeout: 600000 });
    const last = native({ ...texts }, 'tsv').stdout.toString().trim().split('\n').pop().split('\t').slice(0, 3);
    const rows = await tableRows(page);
    assert.deepEqual(rows.find((row) => row[0] === '1000000'), last);
    await page.context().close();
});

test('the site folder works from a static server', async () => {
    const site = process.env.TARVIK_SITE;
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
    const server = createServer((request, response) => {
        const path = join(site, new URL(request.url, 'http://x').pathname.replace(/\/$/, '/index.html'));
        try {
            const body = readFileSync(path);
            response.writeHead(200, { 'content-type': types[extname(path)] ?? 'application/octet-stream' });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    try {
        const page = await openPage(`http://127.0.0.1:${server.address().port}/?${new URLSearchParams(WORKED)}`);
        await page.waitForFunction(() => document.getElementById('speed-table').value.length > 0);
        assert.equal(await speedTable(page).inputValue(), native(WORKED).stdout.toString());
        assert.deepEqual(page.errors, []);
        await page.context().close();
    } finally {
        server.close();
    }
});

test('screenshots at a desktop\'s and a phone\'s size', async () => {
    mkdirSync(SHOTS, { recursive: true });
    for (const [name, viewport] of [['desktop-1280x800', { width: 1280, height: 800 }], ['phone-390x844', { width: 390, height: 844 }]]) {
        const page = await openPage(`${PAGE}?${new URLSearchParams(WORKED)}`, { viewport });
        await page.waitForFunction(() => document.getElementById('speed-table').value.length > 0);
        // Nothing wider than the screen: the page scrolls down, never sideways.
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), name);
        await page.screenshot({ path: join(SHOTS, `${name}.png`) });
        await page.context().close();
    }
});

test('the curve keeps the earlier ramps, named by what differs, and exports as drawn', async () => {
    const page = await openPage();
    await fill(page, WORKED);
    await calculate(page);
    await fill(page, { 'time-constant': '0.05', plateaus: '20' });
    await calculate(page);
    await fill(page, { 'time-constant': '0.1', plateaus: '$A' }); // the first ramp again
    await calculate(page);
    const summary = await page.locator('#curve-summary').textContent();
    assert.match(summary, /^与上一条曲线（T = 0\.05 s, N = 20）相比：\n/);
    assert.deepEqual(await page.locator('#curve-plot svg polyline title').allTextContents(), ['T = 0.05 s, N = 20']);
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: '导出 SVG' }).click()]);
    assert.equal(readFileSync(await download.path(), 'utf8'), await page.locator('#curve-plot').innerHTML());
    await page.context().close();
});

test('Firefox, from disk: a link and the entries give tarvik-ramp\'s lines', async () => {
    const debianFirefox = await firefox.launch({ channel: 'moz-firefox', executablePath: '/usr/bin/firefox-esr', headless: true });
    try {
        const linked = { ...WORKED, 'decimal-separator': ',', 'step-angle': '1,8', 'time-constant': '0,05', plateaus: '300', macro: 'SPEED' };
        const page = await openPage(`${PAGE}?${new URLSearchParams(linked)}`, {}, debianFirefox);
        await page.waitForFunction(() => document.getElementById('speed-table').value.length > 0);
        assert.equal(await speedTable(page).inputValue(), native(linked).stdout.toString());
        await fill(page, { ...WORKED, 'decimal-separator': '.' });
        await calculate(page);
        assert.equal(await speedTable(page).inputValue(), native(WORKED).stdout.toString());
        assert.deepEqual(page.errors, []);
        await page.context().close();
    } finally {
        await debianFirefox.close();
    }
});
