// The acceleration curve as SVG, drawn at the size it is shown at: the model of the ramp's
// profile (exponential, linear or S-curve), the plateaus as a staircase filled down to 0, the
// target M·F, the earlier ramps behind, thinner and lighter, round ticks and a legend below.
// Drawing only: the figures, the labels and the number texts come from the engine.
import { roundTicks } from './ticks.js';

// Taken in turn, however many earlier ramps the engine keeps.
const EARLIER_COLOURS = ['#6baed6', '#fd8d3c', '#74c476', '#9e9ac8'];
const earlierColour = (k) => EARLIER_COLOURS[k % EARLIER_COLOURS.length];
const MAX_STEPS_DRAWN = 1024;
export const FONT_FAMILY = "'Noto Sans CJK SC', 'Noto Sans SC', 'Microsoft YaHei', sans-serif";
export const FONT_SIZE = 12;
const LEGEND_ROW = 18;
const HEADROOM = 1.05;
const POINTER_GRACE = 8;

// Text an XML parser reads back as it was: markup escaped, characters XML has no room for
// replaced.
export const escapeXml = (text) =>
    String(text)
        .replace(/[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/g, '\uFFFD')
        .replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD')
        .replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

const finite = (value) => typeof value === 'number' && Number.isFinite(value);

// The staircase's corners: plateau i holds its speed from i·Δt to (i + 1)·Δt. A long ramp is cut
// into MAX_STEPS_DRAWN runs, each drawn through its lowest and highest speed.
export function staircase(speeds, sliceTime) {
    const n = speeds.length;
    const points = [];
    if (n <= MAX_STEPS_DRAWN) {
        for (let i = 0; i < n; i++)
            points.push([i * sliceTime, speeds[i]], [(i + 1) * sliceTime, speeds[i]]);
        return points;
    }
    for (let run = 0; run < MAX_STEPS_DRAWN; run++) {
        const from = Math.floor((run * n) / MAX_STEPS_DRAWN);
        const to = Math.floor(((run + 1) * n) / MAX_STEPS_DRAWN);
        let low = Infinity;
        let high = -Infinity;
        for (let i = from; i < to; i++) {
            low = Math.min(low, speeds[i]);
            high = Math.max(high, speeds[i]);
        }
        points.push([from * sliceTime, low], [to * sliceTime, high]);
    }
    return points;
}

// The axes that show everything drawn, and rest: time from 0, speed from 0 or below.
export function plotRanges(lines) {
    let timeHigh = 0;
    let speedLow = 0;
    let speedHigh = 0;
    for (const line of lines) {
        if (!line.every(([t, v]) => finite(t) && finite(v)))
            continue;
        for (const [t, v] of line) {
            timeHigh = Math.max(timeHigh, t);
            speedLow = Math.min(speedLow, v);
            speedHigh = Math.max(speedHigh, v);
        }
    }
    const ranges = { timeHigh: timeHigh > 0 ? timeHigh : 1, speedLow, speedHigh: speedHigh > speedLow ? speedHigh : speedLow + 1 };
    if (speedHigh > 0 && Number.isFinite(speedHigh * HEADROOM))
        ranges.speedHigh = speedHigh * HEADROOM;
    return ranges;
}

// The profile's model as the engine samples it: [t, speed] pairs, none unless all are finite
// (nor when the engine gives none).
function modelCurve(shape) {
    const points = [];
    for (let k = 0; k + 1 < (shape.model?.length ?? 0); k += 2)
        points.push([shape.model[k], shape.model[k + 1]]);
    return points.every(([t, v]) => finite(t) && finite(v)) ? points : [];
}

// Where a speed lies on a plot of `geometry`, and the speed a staircase is filled down to: 0, or
// the edge of the plot nearest it.
const speedY = ({ top, plotHeight, speedLow, speedHigh }, v) => top + plotHeight - ((v - speedLow) / (speedHigh - speedLow)) * plotHeight;
const floorSpeed = ({ speedLow, speedHigh }) => Math.min(Math.max(0, speedLow), speedHigh);

// The curve of `curve` ({shown, earlier}, as Page.curve gives it) `width` pixels wide: {svg,
// geometry}, the geometry for plateauAt. `texts` holds the catalogue's words, `figure` writes a
// number and `measure` a label's width.
export function curveSvg(curve, { width, texts, figure, measure }) {
    const { shown, earlier } = curve;
    const steps = finite(shown.sliceTime) ? staircase(shown.speeds, shown.sliceTime) : [];
    const earlierSteps = earlier.map((ramp) => staircase(ramp.speeds, ramp.sliceTime));
    const model = modelCurve(shown);
    const target = shown.target;
    const ranges = plotRanges([steps, model, ...earlierSteps, ...(finite(target) ? [[[0, target]]] : [])]);

    const legend = [['#1f77b4', texts.LegendPlateaus], ['#2ca02c', texts[shown.modelLegend]], ['#d62728', texts.LegendTarget],
        ...earlier.map((ramp, k) => [earlierColour(k), ramp.label])];
    const height = Math.round(Math.min(360, Math.max(220, width * 0.6))) + legend.length * LEGEND_ROW;
    const plotHeight = height - legend.length * LEGEND_ROW - 16 - 44;
    const speedTicks = roundTicks({ low: ranges.speedLow, high: ranges.speedHigh, length: plotHeight, text: figure, size: () => FONT_SIZE + 2, gap: 6, before: 8, after: 8 });
    const labelWidth = Math.max(0, ...speedTicks.map((tick) => measure(tick.text)));
    const margin = { left: Math.ceil(labelWidth) + 30, right: 16, top: 16, bottom: 44 + legend.length * LEGEND_ROW };
    const plotWidth = Math.max(40, width - margin.left - margin.right);
    const timeTicks = roundTicks({ low: 0, high: ranges.timeHigh, length: plotWidth, text: figure, size: measure, gap: 10, before: margin.left - 20, after: margin.right });
    const geometry = { left: margin.left, top: margin.top, plotWidth, plotHeight, timeHigh: ranges.timeHigh, speedLow: ranges.speedLow, speedHigh: ranges.speedHigh, sliceTime: shown.sliceTime };
    const x = (t) => margin.left + (t / ranges.timeHigh) * plotWidth;
    const y = (v) => speedY(geometry, v);
    const xy = (points) => points.map(([t, v]) => `${x(t).toFixed(2)},${y(v).toFixed(2)}`).join(' ');
    const bottom = margin.top + plotHeight;

    const parts = [];
    parts.push(`<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}" font-family="${escapeXml(FONT_FAMILY)}" font-size="${FONT_SIZE}" role="img" aria-label="${escapeXml(texts.CurveImageName)}">`);
    parts.push(`<rect class="plot-background" width="${width}" height="${height}" fill="#ffffff"/>`);
    parts.push('<g class="plot-grid" stroke="#dddddd" stroke-width="1">');
    for (const tick of speedTicks)
        parts.push(`<line x1="${margin.left}" y1="${y(tick.value).toFixed(2)}" x2="${margin.left + plotWidth}" y2="${y(tick.value).toFixed(2)}"/>`);
    for (const tick of timeTicks)
        parts.push(`<line x1="${x(tick.value).toFixed(2)}" y1="${margin.top}" x2="${x(tick.value).toFixed(2)}" y2="${bottom}"/>`);
    parts.push('</g>');
    parts.push(`<rect class="plot-frame" x="${margin.left}" y="${margin.top}" width="${plotWidth}" height="${plotHeight}" fill="none" stroke="#888888"/>`);
    parts.push('<g class="plot-text" fill="#333333">');
    for (const tick of speedTicks)
        parts.push(`<text x="${margin.left - 4}" y="${(y(tick.value) + 4).toFixed(2)}" text-anchor="end">${escapeXml(tick.text)}</text>`);
    for (const tick of timeTicks)
        parts.push(`<text x="${x(tick.value).toFixed(2)}" y="${bottom + 16}" text-anchor="middle">${escapeXml(tick.text)}</text>`);
    parts.push(`<text x="${margin.left + plotWidth / 2}" y="${bottom + 34}" text-anchor="middle">${escapeXml(texts.AxisTime)}</text>`);
    const middle = margin.top + plotHeight / 2;
    parts.push(`<text x="14" y="${middle}" text-anchor="middle" transform="rotate(-90 14 ${middle})">${escapeXml(texts.AxisSpeed)}</text>`);
    parts.push('</g>');

    earlier.forEach((ramp, k) => {
        parts.push(`<polyline fill="none" stroke="${earlierColour(k)}" stroke-width="1.5" points="${xy(earlierSteps[k])}"><title>${escapeXml(ramp.label)}</title></polyline>`);
    });
    if (steps.length) {
        const zero = y(floorSpeed(geometry)).toFixed(2);
        parts.push(`<polygon fill="#1f77b4" fill-opacity="0.15" stroke="none" points="${x(0).toFixed(2)},${zero} ${xy(steps)} ${x(steps[steps.length - 1][0]).toFixed(2)},${zero}"/>`);
    }
    if (finite(target))
        parts.push(`<line x1="${margin.left}" y1="${y(target).toFixed(2)}" x2="${margin.left + plotWidth}" y2="${y(target).toFixed(2)}" stroke="#d62728" stroke-dasharray="6 4"/>`);
    if (model.length)
        parts.push(`<polyline fill="none" stroke="#2ca02c" stroke-width="1.5" points="${xy(model)}"/>`);
    if (steps.length)
        parts.push(`<polyline fill="none" stroke="#1f77b4" stroke-width="2" points="${xy(steps)}"/>`);

    const legendTop = bottom + 44;
    parts.push('<g class="plot-text" fill="#333333">');
    legend.forEach(([colour, label], k) => {
        const ly = legendTop + k * LEGEND_ROW + 12;
        parts.push(`<line x1="${margin.left}" y1="${ly - 4}" x2="${margin.left + 20}" y2="${ly - 4}" stroke="${colour}" stroke-width="2"/>`);
        parts.push(`<text x="${margin.left + 26}" y="${ly}">${escapeXml(label)}</text>`);
    });
    parts.push('</g>');
    parts.push('</svg>\n');
    return { svg: parts.join('\n'), geometry };
}

// The plateau (from 0) under the point (px, py) of a plot of `speeds` drawn with `geometry`:
// within the step's column, between its speed and 0, give or take a few pixels; or null.
export function plateauAt(geometry, speeds, px, py) {
    const { left, plotWidth, timeHigh, sliceTime } = geometry;
    if (!finite(sliceTime) || !(sliceTime > 0) || px < left || px > left + plotWidth)
        return null;
    const place = Math.floor((((px - left) / plotWidth) * timeHigh) / sliceTime);
    if (place < 0 || place >= speeds.length)
        return null;
    const a = speedY(geometry, speeds[place]);
    const b = speedY(geometry, floorSpeed(geometry));
    return py >= Math.min(a, b) - POINTER_GRACE && py <= Math.max(a, b) + POINTER_GRACE ? place : null;
}
