// The acceleration curve as plain SVG: the model curve M·X·(1 − e^(−t/T)), the plateaus as a
// staircase, the target M·F and up to four earlier ramps behind, thinner and lighter; and its
// summary. Drawing only: the figures come from the engine.

const WIDTH = 640;
const HEIGHT = 360;
const MARGIN = { left: 64, right: 16, top: 16, bottom: 40 };
const EARLIER_COLOURS = ['#9ecae1', '#fdae6b', '#a1d99b', '#dadaeb'];
const MAX_STEPS_DRAWN = 1024;
const FONT = "'Noto Sans CJK SC', 'Noto Sans SC', 'Microsoft YaHei', sans-serif";

// A figure with about five significant digits in the decimal separator, as the window writes.
export function quantity(value, separator) {
    if (value === null || value === undefined || !Number.isFinite(value))
        return '无定义';
    const exponent = Number(value.toExponential(4).split('e')[1]);
    const text = exponent < -5 || exponent >= 15
        ? value.toExponential(4)
        : value.toFixed(Math.max(0, 4 - exponent));
    return text.replace('.', separator);
}

// An axis figure: three significant digits.
const tick = (value, separator) => String(Number(value.toPrecision(3))).replace('.', separator);

// The plateaus as steps: each plateau i holds its speed from (i − 1)·Δt to i·Δt. A long ramp is
// cut into MAX_STEPS_DRAWN runs, each drawn through its lowest and highest speed.
function staircase(speeds, sliceTime, x, y) {
    const n = speeds.length;
    const points = [];
    if (n <= MAX_STEPS_DRAWN) {
        for (let i = 0; i < n; i++)
            points.push(`${x(i * sliceTime)},${y(speeds[i])}`, `${x((i + 1) * sliceTime)},${y(speeds[i])}`);
    } else {
        for (let run = 0; run < MAX_STEPS_DRAWN; run++) {
            const from = Math.floor((run * n) / MAX_STEPS_DRAWN);
            const to = Math.floor(((run + 1) * n) / MAX_STEPS_DRAWN);
            let low = Infinity;
            let high = -Infinity;
            for (let i = from; i < to; i++) {
                low = Math.min(low, speeds[i]);
                high = Math.max(high, speeds[i]);
            }
            points.push(`${x(from * sliceTime)},${y(low)}`, `${x(to * sliceTime)},${y(high)}`);
        }
    }
    return points.join(' ');
}

const escapeXml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// `ramp`: {speeds, shape: {limitFrequency, rampTime, sliceTime, timeConstant,
// runningFrequency, microsteps}}; `earlier`: ramps of the same form with a `label`.
export function curveSvg(ramp, earlier, separator) {
    const shape = ramp.shape;
    const m = shape.microsteps ?? 1;
    const all = [ramp, ...earlier];
    const duration = Math.max(...all.map((r) => r.speeds.length * r.shape.sliceTime).filter(Number.isFinite), 1e-9);
    let top = m * shape.runningFrequency;
    for (const r of all)
        for (let i = 0; i < r.speeds.length; i += Math.max(1, Math.floor(r.speeds.length / 4096)))
            top = Math.max(top, r.speeds[i]);
    top = top > 0 && Number.isFinite(top) ? top * 1.05 : 1;
    const plotWidth = WIDTH - MARGIN.left - MARGIN.right;
    const plotHeight = HEIGHT - MARGIN.top - MARGIN.bottom;
    const x = (t) => (MARGIN.left + (t / duration) * plotWidth).toFixed(2);
    const y = (v) => (MARGIN.top + plotHeight - (Math.max(0, v) / top) * plotHeight).toFixed(2);

    const parts = [];
    parts.push(`<svg xmlns="http://www.w3.org/2000/svg" width="${WIDTH}" height="${HEIGHT}" viewBox="0 0 ${WIDTH} ${HEIGHT}" font-family="${FONT}" font-size="12" role="img" aria-label="速度随时间的加速曲线">`);
    parts.push(`<rect width="${WIDTH}" height="${HEIGHT}" fill="#ffffff"/>`);
    parts.push(`<g stroke="#cccccc" stroke-width="1">`);
    for (let k = 0; k <= 4; k++) {
        const gy = MARGIN.top + (k * plotHeight) / 4;
        parts.push(`<line x1="${MARGIN.left}" y1="${gy}" x2="${WIDTH - MARGIN.right}" y2="${gy}"/>`);
    }
    parts.push('</g>');
    parts.push(`<g fill="#333333">`);
    for (let k = 0; k <= 4; k++) {
        const value = (top * (4 - k)) / 4;
        parts.push(`<text x="${MARGIN.left - 4}" y="${MARGIN.top + (k * plotHeight) / 4 + 4}" text-anchor="end">${escapeXml(tick(value, separator))}</text>`);
        const time = (duration * k) / 4;
        parts.push(`<text x="${MARGIN.left + (k * plotWidth) / 4}" y="${HEIGHT - MARGIN.bottom + 16}" text-anchor="${k === 4 ? 'end' : 'middle'}">${escapeXml(tick(time, separator))}</text>`);
    }
    parts.push(`<text x="${MARGIN.left + plotWidth / 2}" y="${HEIGHT - 6}" text-anchor="middle">时间 (s)</text>`);
    parts.push(`<text x="14" y="${MARGIN.top + plotHeight / 2}" text-anchor="middle" transform="rotate(-90 14 ${MARGIN.top + plotHeight / 2})">速度（微步/秒）</text>`);
    parts.push('</g>');

    earlier.forEach((r, k) => {
        parts.push(`<polyline fill="none" stroke="${EARLIER_COLOURS[k]}" stroke-width="1.5" points="${staircase(r.speeds, r.shape.sliceTime, x, y)}"><title>${escapeXml(r.label)}</title></polyline>`);
    });
    const target = m * shape.runningFrequency;
    if (Number.isFinite(target))
        parts.push(`<line x1="${MARGIN.left}" y1="${y(target)}" x2="${WIDTH - MARGIN.right}" y2="${y(target)}" stroke="#d62728" stroke-dasharray="6 4"/>`);
    const model = [];
    const rampTime = shape.rampTime;
    if (Number.isFinite(rampTime) && rampTime > 0 && shape.timeConstant > 0)
        for (let k = 0; k <= 200; k++) {
            const t = (rampTime * k) / 200;
            model.push(`${x(t)},${y(m * shape.limitFrequency * -Math.expm1(-t / shape.timeConstant))}`);
        }
    if (model.length)
        parts.push(`<polyline fill="none" stroke="#2ca02c" stroke-width="1.5" points="${model.join(' ')}"/>`);
    if (ramp.speeds.length && Number.isFinite(shape.sliceTime))
        parts.push(`<polyline fill="none" stroke="#1f77b4" stroke-width="2" points="${staircase(ramp.speeds, shape.sliceTime, x, y)}"/>`);

    const legend = [['#1f77b4', '台阶'], ['#2ca02c', '模型曲线 M·X·(1 − e^(−t/T))'], ['#d62728', '目标 M·F'],
        ...earlier.map((r, k) => [EARLIER_COLOURS[k], r.label])];
    // Bottom right, where a rising curve leaves room.
    const legendLeft = WIDTH - MARGIN.right - 250;
    legend.forEach(([colour, text], k) => {
        const ly = MARGIN.top + plotHeight - 8 - (legend.length - 1 - k) * 16;
        parts.push(`<line x1="${legendLeft}" y1="${ly - 4}" x2="${legendLeft + 20}" y2="${ly - 4}" stroke="${colour}" stroke-width="2"/>`);
        parts.push(`<text x="${legendLeft + 26}" y="${ly}" fill="#333333">${escapeXml(text)}</text>`);
    });
    parts.push('</svg>\n');
    return parts.join('\n');
}

function sum(steps) {
    let total = 0;
    for (let i = 0; i < steps.length; i++)
        total += steps[i];
    return total;
}

function change(before, after, separator) {
    if (before === 0)
        return '百分比无定义';
    const percent = ((after - before) / Math.abs(before)) * 100;
    return `${percent >= 0 ? '+' : ''}${percent.toFixed(1).replace('.', separator)} %`;
}

// The summary beside the plot: the quantities, the total, the last plateau against M·F, the
// warnings, and the change from the previous ramp.
export function curveSummary(ramp, previous, separator, warnings) {
    const shape = ramp.shape;
    const q = (value) => quantity(value, separator);
    const lines = [];
    const total = sum(ramp.steps);
    if (previous) {
        const before = sum(previous.steps);
        lines.push(`与上一条曲线（${previous.label}）相比：`);
        lines.push(`Ta ${q(previous.shape.rampTime)} s → ${q(shape.rampTime)} s（${change(previous.shape.rampTime, shape.rampTime, separator)}）`);
        lines.push(`Σ ${before} → ${total}（${total - before >= 0 ? '+' : ''}${total - before}，${change(before, total, separator)}）`);
        lines.push('');
    }
    lines.push(`X = ${q(shape.limitFrequency)} Hz`);
    lines.push(`Ta = ${q(shape.rampTime)} s`);
    lines.push(`Δt = ${q(shape.sliceTime)} s`);
    lines.push(`N = ${shape.plateaus}，M = ${shape.microsteps ?? '无定义'}`);
    lines.push(`Σ = ${total} 微步` + (shape.microsteps > 0 ? `（${q(total / shape.microsteps)} 整步）` : ''));
    if (ramp.speeds.length) {
        const last = ramp.speeds[ramp.speeds.length - 1];
        lines.push(`最后台阶 ${last}，M·F = ${q((shape.microsteps ?? 0) * shape.runningFrequency)}`);
    }
    for (const warning of warnings)
        lines.push(`警告：${warning}`);
    return lines.join('\n');
}
