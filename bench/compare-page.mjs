// The page in Debian's Chromium (headless, 1280×800), side by side in one run, as ratios:
// - start: from navigation until the entries are filled and take input ('tarvik:entries-ready'),
//   against a bare page of the same HTML (the same entries, labels and styles) without the
//   engine and the page's script, whose one inline script fills the entries and marks the time;
//   rounds in turns, each in a fresh browser context, the median of each;
// - shown: Calculate of N plateaus until the table, the speed table and the curve are on the page
//   ('tarvik:shown'), against the worker's compute (the calculation, request to answer,
//   'tarvik:worker'); the minimum of several rounds;
// - the single file's weight, gzipped.
// Usage: node bench/compare-page.mjs [build/web] [plateaus] [rounds] [packages folder]
// (the packages folder holds playwright-core: the web build's tests/web by default)
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const [build = 'build/web', plateaus = '1000000', rounds = '7', packages = join(build, 'tests/web')] = process.argv.slice(2);
const { chromium } = createRequire(resolve(packages, 'package.json'))('playwright-core');
const single = resolve(build, 'tarvik.html');
const html = readFileSync(single, 'utf8');

// The same page without its scripts and what they carry: the entries filled by one line, as the
// page fills them, where the page's first script stands.
const bare = join(tmpdir(), `tarvik-bare-${process.pid}.html`);
let scripts = 0;
writeFileSync(bare, html.replace(/<script[^>]*>[\s\S]*?<\/script>/g, () => (scripts++ ? '' :
    '<script>for (const entry of document.querySelectorAll(\'.entry input\')) entry.value = entry.id === \'microsteps\' ? \'8\' : \'\'; performance.mark(\'tarvik:entries-ready\');</script>')));

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--headless', '--no-sandbox', '--disable-gpu'] });
const viewport = { width: 1280, height: 800 };

async function startTime(file) {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await page.goto(pathToFileURL(file).href);
    await page.waitForFunction(() => performance.getEntriesByName('tarvik:entries-ready').length > 0);
    const time = await page.evaluate(() => performance.getEntriesByName('tarvik:entries-ready')[0].startTime);
    await context.close();
    return time;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const starts = { page: [], bare: [] };
for (let round = 0; round < Number(rounds); round++) {
    starts.bare.push(await startTime(bare));
    starts.page.push(await startTime(single));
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

const start = { page: median(starts.page), bare: median(starts.bare) };
console.log(`start to entries ready, the median of ${rounds} rounds in turns (ms)`);
console.log(`page   ${start.page.toFixed(1).padStart(7)}   ${(start.page / start.bare).toFixed(2)}× the bare page's ${start.bare.toFixed(1)}`);
console.log(`${plateaus} plateaus shown, the minimum of ${rounds} rounds (ms)`);
console.log(`shown  ${best.shown.toFixed(0).padStart(7)}   ${(best.shown / best.worker).toFixed(2)}× the worker's ${best.worker.toFixed(0)}`);
console.log(`tarvik.html, gzipped: ${(gzipSync(readFileSync(single), { level: 9 }).length / 1024).toFixed(0)} KB`);
