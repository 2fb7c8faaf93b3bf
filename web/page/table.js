// The plateau table, drawn a screenful at a time: a million rows scroll as ten do. Past the
// height a browser can give an element, the scroll range is scaled down to it.

const ROW_HEIGHT = 24;
const MAX_SCROLL_HEIGHT = 8000000; // below every browser's element height limit

export function createTable(container) {
    const viewport = container.querySelector('.viewport');
    const spacer = container.querySelector('.spacer');
    const rowsElement = container.querySelector('.rows');
    let speeds = new Int32Array(0);
    let steps = new Int32Array(0);
    let count = 0;

    const scale = () => {
        const full = count * ROW_HEIGHT;
        const range = Math.min(full, MAX_SCROLL_HEIGHT) - viewport.clientHeight;
        return range > 0 ? (full - viewport.clientHeight) / range : 1;
    };

    const render = () => {
        const height = viewport.clientHeight;
        const top = viewport.scrollTop * scale();
        const first = Math.floor(top / ROW_HEIGHT);
        const visible = Math.ceil(height / ROW_HEIGHT) + 1;
        const last = Math.min(count, first + visible);
        rowsElement.style.transform = `translateY(${viewport.scrollTop - (top - first * ROW_HEIGHT)}px)`;
        const html = [];
        for (let i = first; i < last; i++)
            html.push(`<div class="row" role="row" aria-rowindex="${i + 2}"><span role="gridcell">${i + 1}</span>` +
                `<span role="gridcell">${speeds[i]}</span><span role="gridcell">${steps[i]}</span></div>`);
        rowsElement.innerHTML = html.join('');
    };

    viewport.addEventListener('scroll', () => requestAnimationFrame(render));
    new ResizeObserver(render).observe(viewport);

    // Keys move the view as in a list: arrows a row, pages a screenful, Home and End the ends.
    container.addEventListener('keydown', (event) => {
        const page = viewport.clientHeight;
        const step = { ArrowDown: ROW_HEIGHT, ArrowUp: -ROW_HEIGHT, PageDown: page, PageUp: -page }[event.key];
        if (step !== undefined)
            viewport.scrollTop += step / scale();
        else if (event.key === 'Home')
            viewport.scrollTop = 0;
        else if (event.key === 'End')
            viewport.scrollTop = viewport.scrollHeight;
        else
            return;
        event.preventDefault();
    });

    return {
        show(newSpeeds, newSteps) {
            speeds = newSpeeds;
            steps = newSteps;
            count = speeds.length;
            spacer.style.height = `${Math.min(count * ROW_HEIGHT, MAX_SCROLL_HEIGHT)}px`;
            container.setAttribute('aria-rowcount', String(count + 1));
            viewport.scrollTop = 0;
            render();
        },
        rows: () => ({ speeds, steps }),
    };
}
