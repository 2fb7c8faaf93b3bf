// The page in Debian's Chromium and Firefox (headless, 1280×800), side by side in one run, as
// ratios:
// - start: from navigation until the entries are filled and take input ('tarvik:entries-ready'),
//   of the single file from disk and of the site folder from a server on this computer, each
//   against a bare page of the same HTML (the same entries, labels and styles) without the
//   engine and the page's scripts, whose one inline script, where the page's first script
//   stands, fills the entries and marks the time; rounds in turns, each in a fresh browser
//   context, the median of each;
// - shown, in Chromium: Calculate of N plateaus until the table, the speed table and the curve
//   are on the page ('tarvik:shown'), against the worker's compute (the calculation, request to
//   answer, 'tarvik:worker'); the minimum of several rounds;
// - the single file's weight, gzipped.
// Usage: node bench/compare-page.mjs [build/web] [plateaus] [rounds] [packages folder]
// (the packages folder holds playwright-core: the web build's tests/web by default)
import { existsSync, readFileSync, unlinkSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const [build = 'build/web', plateaus = '1000000', rounds = '7', packages = join(build, 'tests/web')] = process.argv.slice(2);
const { chromium, firefox } = createRequire(resolve(packages, 'package.json'))('playwright-core');
const single = resolve(build, 'tarvik.html');
const site = resolve(build, 'site');
const FIREFOX = '/usr/bin/firefox-esr';

// The same page without its scripts and what they carry: the entries filled by one line, as the
// page fills them, where the page's first script stands.
function bareOf(html) {
    let scripts = 0;
    return html.replace(/<script[^>]*>[\s\S]*?<\/script>/g, () => (scripts++ ? '' :
        '<script>for (const entry of document.querySelectorAll(\'.entry input\')) entry.value = entry.id === \'microsteps\' ? \'8\' : \'\'; performance.mark(\'tarvik:entries-ready\');</script>'));
}
const bare = join(tmpdir(), `tarvik-bare-${process.pid}.html`);
writeFileSync(bare, bareOf(readFileSync(single, 'utf8')));

// The site folder, and its bare page beside it.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
const bareSite = bareOf(readFileSync(join(site, 'index.html'), 'utf8'));
const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://x').pathname.replace(/\/$/, '/index.html');
    try {
        const body = path === '/bare.html' ? bareSite : readFileSync(join(site, path));
        response.writeHead(200, { 'content-type': types[extname(path)] ?? 'application/octet-stream' });
        response.end(body);
    } catch {
        response.writeHead(404).end();
    }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const served = `http://127.0.0.1:${server.address().port}/`;

const viewport = { width: 1280, height: 800 };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function startTime(browser, url) {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('tarvik:entries-ready').length > 0);
    const time = await page.evaluate(() => performance.getEntriesByName('tarvik:entries-ready')[0].startTime);
    await context.close();
    return time;
}

// Each face against its bare page, in turns.
async function starts(browser) {
    const faces = [
        { name: 'tarvik.html', page: pathToFileURL(single).href, bare: pathToFileURL(bare).href },
        { name: 'site/', page: served, bare: `${served}bare.html` },
    ];
    const times = faces.map(() => ({ page: [], bare: [] }));
    for (let round = 0; round < Number(rounds); round++)
        for (const [i, face] of faces.entries()) {
            times[i].bare.push(await startTime(browser, face.bare));
            times[i].page.push(await startTime(browser, face.page));
        }
    return faces.map(({ name }, i) => ({ name, page: median(times[i].page), bare: median(times[i].bare) }));
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--headless', '--no-sandbox', '--disable-gpu'] });
const measured = { chromium: await starts(browser) };
if (existsSync(FIREFOX)) {
    const fox = await firefox.launch({ channel: 'moz-firefox', executablePath: FIREFOX, headless: true });
    measured.firefox = await starts(fox);
    await fox.close();
}

const context = await browser.newContext({ viewport });
const page = await context.newPage();
const query = new URLSearchParams({ holding: '50', detent: '2', 'step-angle': '1.8', frequency: '2500', 'time-constant': '10', plateaus, microsteps: '8', macro: 'M', 'decimal-separator': '.' });
await page.goto(`${pathToFileURL(single).href}?${query}`);
const shownAfter = (count) => page.waitForFunction((n) => performance.getEntriesByName('tarvik:shown').length >= n, count, { timeout: 600000 });
await shownAfter(1);
const best = { worker: Infinity, shown: Infinity };
for (let round = 0; round < Number(rounds); round++) {
    const times = await page.evaluate(async () => {
        performance.clearMeasures();
        document.getElementById('calculate').click();
        while (performance.getEntriesByName('tarvik:shown').length === 0)
            await new Promise((done) => setTimeout(done, 1));
        const measure = (name) => performance.getEntriesByName(name)[0].duration;
        return { worker: measure('tarvik:worker'), shown: measure('tarvik:shown') };
    });
    best.worker = Math.min(best.worker, times.worker);
    best.shown = Math.min(best.shown, times.shown);
}
await browser.close();
server.close();
unlinkSync(bare);

console.log(`start to entries ready, the median of ${rounds} rounds in turns (ms)`);
for (const [name, faces] of Object.entries(measured))
    for (const face of faces)
        console.log(`${name.padEnd(9)}${face.name.padEnd(12)}${face.page.toFixed(1).padStart(7)}   ${(face.page / face.bare).toFixed(2)}× the bare page's ${face.bare.toFixed(1)}`);
console.log(`${plateaus} plateaus shown in Chromium, the minimum of ${rounds} rounds (ms)`);
console.log(`shown  ${best.shown.toFixed(0).padStart(7)}   ${(best.shown / best.worker).toFixed(2)}× the worker's ${best.worker.toFixed(0)}`);
console.log(`tarvik.html, gzipped: ${(gzipSync(readFileSync(single), { level: 9 }).length / 1024).toFixed(0)} KB`);
