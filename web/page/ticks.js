// Round ticks for an axis: steps of 1, 2 or 5 × 10^k, the finest whose labels all fit whole.

const MANTISSAS = [1, 2, 5];

// i × m × 10^k as the decimal it stands for, without the error of a product of doubles.
const multiple = (i, mantissa, exponent) => Number(`${i * mantissa}e${exponent}`);

// The ticks of an axis from `low` to `high` drawn `length` pixels long: [{value, text, at}], `at`
// in pixels from the axis's start. `text(value)` writes a label and `size(text)` measures it
// along the axis; labels are centred on their ticks, at least `gap` apart, and may reach `before`
// pixels before the axis and `after` beyond it.
export function roundTicks({ low, high, length, text, size, gap = 8, before = 0, after = 0 }) {
    if (!(high > low) || !Number.isFinite(high - low) || !(length > 0))
        return [];
    const span = high - low;
    // From steps of a pixel or so, coarser until the labels fit.
    let exponent = Math.floor(Math.log10(span / length));
    for (let tries = 0; tries < 60; exponent++) {
        for (const mantissa of MANTISSAS) {
            tries++;
            const step = multiple(1, mantissa, exponent);
            const first = Math.ceil(low / step - 1e-9);
            const last = Math.floor(high / step + 1e-9);
            if (last - first > length / 2)
                continue;
            const ticks = [];
            for (let i = first; i <= last; i++) {
                const value = multiple(i, mantissa, exponent);
                const label = text(value);
                ticks.push({ value, text: label, at: ((value - low) / span) * length, size: size(label) });
            }
            if (fits(ticks, length, gap, before, after))
                return ticks.map(({ value, text: label, at }) => ({ value, text: label, at }));
        }
    }
    return [];
}

function fits(ticks, length, gap, before, after) {
    if (ticks.length === 0)
        return false;
    const { at: firstAt, size: firstSize } = ticks[0];
    const { at: lastAt, size: lastSize } = ticks[ticks.length - 1];
    if (firstAt - firstSize / 2 < -before || lastAt + lastSize / 2 > length + after)
        return false;
    for (let i = 1; i < ticks.length; i++)
        if (ticks[i].at - ticks[i - 1].at < (ticks[i].size + ticks[i - 1].size) / 2 + gap)
            return false;
    return true;
}
