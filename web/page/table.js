// Lists drawn a screenful at a time, the plateau table and the speed table: a million rows
// scroll as ten do. Past the height a browser can give an element, the scroll range is scaled
// down to it.

export const ROW_HEIGHT = 24;
export const MAX_SCROLL_HEIGHT = 8000000; // below every browser's element height limit

// The rows to draw for a view `height` high scrolled to `scrollTop`, of `count` rows: the first,
// how many, and where the first one's top lies in the view's own scrolled coordinates.
export function visibleRows(count, height, scrollTop, rowHeight = ROW_HEIGHT) {
    const full = count * rowHeight;
    const range = Math.min(full, MAX_SCROLL_HEIGHT) - height;
    const scale = range > 0 && full > height ? (full - height) / range : 1;
    const top = scrollTop * scale;
    const first = Math.min(Math.max(0, Math.floor(top / rowHeight)), Math.max(0, count - 1));
    const shown = Math.max(0, Math.min(count - first, Math.ceil(height / rowHeight) + 1));
    return { first, count: shown, offset: scrollTop - (top - first * rowHeight), scale };
}

// `container` holds a .viewport with a .spacer and a .rows; `renderRows(first, count)` answers
// the HTML of those rows.
export function createList(container, renderRows) {
    const viewport = container.querySelector('.viewport');
    const spacer = container.querySelector('.spacer');
    const rowsElement = container.querySelector('.rows');
    let count = 0;
    let scale = 1;

    const render = () => {
        const rows = visibleRows(count, viewport.clientHeight, viewport.scrollTop);
        scale = rows.scale;
        rowsElement.style.transform = `translateY(${rows.offset}px)`;
        rowsElement.innerHTML = rows.count > 0 ? renderRows(rows.first, rows.count) : '';
    };

    viewport.addEventListener('scroll', () => requestAnimationFrame(render));
    new ResizeObserver(render).observe(viewport);

    // Keys move the view as in a list: arrows a row, pages a screenful, Home and End the ends.
    container.addEventListener('keydown', (event) => {
        const page = viewport.clientHeight;
        const step = { ArrowDown: ROW_HEIGHT, ArrowUp: -ROW_HEIGHT, PageDown: page, PageUp: -page }[event.key];
        if (step !== undefined)
            viewport.scrollTop += step / scale;
        else if (event.key === 'Home')
            viewport.scrollTop = 0;
        else if (event.key === 'End')
            viewport.scrollTop = viewport.scrollHeight;
        else
            return;
        event.preventDefault();
    });

    return {
        show(newCount) {
            count = newCount;
            spacer.style.height = `${Math.min(count * ROW_HEIGHT, MAX_SCROLL_HEIGHT)}px`;
            viewport.scrollTop = 0;
            render();
        },
        render,
    };
}

export const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
