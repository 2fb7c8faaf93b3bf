// The page's own logic, apart from any browser: the ticks of its axes, the rows its lists draw,
// its links and pieces, and the SVG text it writes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { roundTicks } from '../../web/page/ticks.js';
import { MAX_SCROLL_HEIGHT, ROW_HEIGHT, visibleRows } from '../../web/page/table.js';
import { chunks, languageOfLink, linkTexts } from '../../web/page/link.js';
import { curveSvg, escapeXml, plateauAt, plotRanges, staircase } from '../../web/page/curve.js';

const digits = (value) => String(Number(value.toPrecision(12)));
const width = (label) => label.length * 7;

test('ticks are 1, 2 or 5 × 10^k, as many as leave every label whole', () => {
    const cases = [
        { low: 0, high: 0.1539, length: 560, step: 0.02 },
        { low: 0, high: 0.1539, length: 200, step: 0.05 },
        { low: 0, high: 21000, length: 560, step: 2000 },
        { low: 0, high: 21000, length: 120, step: 10000 },
        { low: -5250, high: 21000, length: 400, step: 5000 },
        { low: 0, high: 1e-7, length: 500, step: 1e-8 },
        { low: 0, high: 3e12, length: 300, step: 2e12 },
    ];
    for (const { low, high, length, step } of cases) {
        const ticks = roundTicks({ low, high, length, text: digits, size: width, gap: 10, before: 20, after: 20 });
        const name = JSON.stringify({ low, high, length });
        assert.ok(ticks.length >= 2, name);
        assert.equal(Number((ticks[1].value - ticks[0].value).toPrecision(6)), step, name);
        for (let i = 1; i < ticks.length; i++)
            assert.ok(ticks[i].at - ticks[i - 1].at >= (width(ticks[i].text) + width(ticks[i - 1].text)) / 2 + 10, name);
        assert.ok(ticks.every((tick) => tick.at >= 0 && tick.at <= length && tick.value >= low && tick.value <= high), name);
        // Each label is the decimal of a round number, without the error of a product.
        assert.ok(ticks.every((tick) => !/(0000|9999)\d/.test(String(tick.value).split(/e/)[0].split('.')[1] ?? '')), `${name}: ${ticks.map((t) => t.value)}`);
    }
    assert.deepEqual(roundTicks({ low: 0, high: 0, length: 500, text: digits, size: width }), []);
    assert.deepEqual(roundTicks({ low: 0, high: Infinity, length: 500, text: digits, size: width }), []);
});

test('a list draws the rows in view, its scroll range scaled past the height a browser allows', () => {
    const cases = [
        { count: 10, height: 240, scrollTop: 0, first: 0, rows: 10 },
        { count: 1000, height: 240, scrollTop: 24 * 500, first: 500, rows: 11 },
        { count: 1000000, height: 240, scrollTop: 0, first: 0, rows: 11 },
        { count: 1000000, height: 240, scrollTop: MAX_SCROLL_HEIGHT - 240, first: 1000000 - 10, rows: 10 },
        { count: 0, height: 240, scrollTop: 0, first: 0, rows: 0 },
    ];
    for (const { count, height, scrollTop, first, rows } of cases) {
        const shown = visibleRows(count, height, scrollTop);
        assert.equal(shown.first, first, JSON.stringify({ count, scrollTop }));
        assert.equal(shown.count, rows, JSON.stringify({ count, scrollTop }));
        // The first row drawn lies where the scrolled view shows it.
        assert.ok(shown.offset <= scrollTop && shown.offset > scrollTop - ROW_HEIGHT);
    }
});

test('a link holds the eight texts, the separator, the options filled in and the language', () => {
    const inputs = [{ key: 'holding', ramp: true }, { key: 'macro', ramp: true }, { key: 'decimal-separator', ramp: false }, { key: 'timer-clock', ramp: false }, { key: 'prescaler', ramp: false }];
    const texts = { holding: '50\u0000--holding=60', macro: '', 'decimal-separator': ',', 'timer-clock': '16e6', prescaler: '' };
    const query = linkTexts(inputs, texts, 'en');
    assert.deepEqual([...query.keys()], ['holding', 'macro', 'decimal-separator', 'timer-clock', 'lang']);
    assert.equal(new URLSearchParams(query.toString()).get('holding'), '50\u0000--holding=60');
    assert.equal(linkTexts(inputs, texts, 'zh').has('lang'), false);
    assert.equal(languageOfLink(new URLSearchParams('lang=en')), 'en');
    assert.equal(languageOfLink(new URLSearchParams('lang=fr')), null);
});

test('pieces cover every row once', () => {
    assert.deepEqual(chunks(5, 2), [[0, 2], [2, 2], [4, 1]]);
    assert.deepEqual(chunks(0, 2), []);
});

test('the curve\'s staircase, its ranges and the plateau under the pointer', () => {
    assert.deepEqual(staircase([10, 20], 0.5), [[0, 10], [0.5, 10], [0.5, 20], [1, 20]]);
    const long = staircase(Int32Array.from({ length: 5000 }, (_, i) => i), 1);
    assert.equal(long.length, 2048);
    assert.deepEqual(long[long.length - 1], [5000, 4999]);
    assert.deepEqual(plotRanges([[[0, -10], [2, 100]], [[1, Infinity]]]), { timeHigh: 2, speedLow: -10, speedHigh: 105 });
    const geometry = { left: 50, top: 10, plotWidth: 100, plotHeight: 100, timeHigh: 1, speedLow: 0, speedHigh: 100, sliceTime: 0.5 };
    const speeds = [40, 80];
    const cases = [[60, 80, 0], [60, 65, 0], [60, 30, null], [120, 35, 1], [120, 109, 1], [40, 80, null], [151, 80, null]];
    for (const [x, y, place] of cases)
        assert.equal(plateauAt(geometry, speeds, x, y), place, JSON.stringify([x, y]));
});

test('the curve draws the model and the target the engine gives, and every earlier ramp in a colour', () => {
    const ramp = { sliceTime: 0.01, speeds: Int32Array.from([100, 200, 300]) };
    const earlier = Array.from({ length: 6 }, (_, k) => ({ ...ramp, label: `ramp ${k}` }));
    const model = Float64Array.from([0, 0, 0.03, 320]);
    const draw = (shown) => curveSvg({ shown: { ...ramp, modelLegend: 'LegendModel', ...shown }, earlier }, { width: 640, texts: {}, figure: String, measure: (text) => 7 * text.length }).svg;
    const cases = [[{ model, target: 320 }, true, true], [{ model: null, target: null }, false, false], [{ model, target: null }, true, false]];
    for (const [shown, drawsModel, drawsTarget] of cases) {
        const svg = draw(shown);
        assert.equal(svg.includes('<polyline fill="none" stroke="#2ca02c"'), drawsModel, JSON.stringify(shown));
        assert.equal(svg.includes('stroke="#d62728" stroke-dasharray'), drawsTarget, JSON.stringify(shown));
        const strokes = [...svg.matchAll(/<polyline fill="none" stroke="([^"]*)" stroke-width="1.5" points="[^"]*"><title>/g)].map(([, stroke]) => stroke);
        assert.equal(strokes.length, earlier.length);
        assert.ok(strokes.every((stroke) => /^#[0-9a-f]{6}$/.test(stroke)), strokes.join());
    }
});

test('texts in the SVG read back as they were', () => {
    const cases = [['a < b & "c"', 'a &lt; b &amp; &quot;c&quot;'], ['\u0001x\uFFFE', '\uFFFDx\uFFFD'], ['\uD800', '\uFFFD'], ['速度 😀', '速度 😀']];
    for (const [text, escaped] of cases)
        assert.equal(escapeXml(text), escaped);
});
