// The page in Debian's Chromium (headless) at 1280×800: Calculate of N plateaus until the table's
// first rows and the speed-table text's first lines are painted ("shown"), and until the whole
// text is in its box and painted ("whole"), against the worker's own time (the calculation and its
// lines, from the request until the answer is back on the page). Prints the minimum of several
// rounds of each and the ratios.
// Usage: node bench/compare-page.mjs [tarvik.html] [plateaus] [rounds] [packages folder]
// (the packages folder holds playwright-core: the web build's tests/web by default)
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [file = 'build/web/tarvik.html', plateaus = '100000', rounds = '5', packages = 'build/web/tests/web'] = process.argv.slice(2);
const { chromium } = createRequire(resolve(packages, 'package.json'))('playwright-core');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--headless', '--no-sandbox', '--disable-gpu'] });
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
const query = new URLSearchParams({ holding: '50', detent: '2', 'step-angle': '1.8', frequency: '2500', 'time-constant': '10', plateaus });
await page.goto(`${pathToFileURL(resolve(file)).href}?${query}`);

const idle = () => page.waitForFunction(() => document.getElementById('speed-table').getAttribute('aria-busy') === 'false', null, { timeout: 600000 });
const best = { worker: Infinity, shown: Infinity, whole: Infinity };
for (let round = 0; round < Number(rounds); round++) {
    await idle();
    const times = await page.evaluate(async () => {
        performance.clearMeasures();
        const painted = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
        const text = document.getElementById('speed-table');
        const start = performance.now();
        document.getElementById('calculate').click();
        while (text.getAttribute('aria-busy') !== 'false')
            await new Promise((done) => setTimeout(done, 1));
        await painted();
        const whole = performance.now() - start;
        if (!text.value.endsWith('\n') || !document.querySelector('#table-rows .row'))
            throw new Error('nothing shown');
        const measure = (name) => performance.getEntriesByName(name)[0].duration;
        return { worker: measure('tarvik:worker'), shown: measure('tarvik:shown'), whole };
    });
    for (const key of Object.keys(best))
        best[key] = Math.min(best[key], times[key]);
}
await browser.close();
console.log(`${plateaus} plateaus, the minimum of ${rounds} rounds (ms)`);
for (const key of ['shown', 'whole'])
    console.log(`${key.padEnd(6)} ${best[key].toFixed(0).padStart(6)}   ${(best[key] / best.worker).toFixed(2)}× the worker's ${best.worker.toFixed(0)}`);
