// The page's calculations, off its thread. Follows the engine's loader (createTarvikEngine) in
// one script. Messages in: {wasm} once, then {id, kind: 'ramp' | 'document' | 'parameters' |
// 'read', arguments | bytes}. Out: {id, progress} while a ramp runs, then {id, result}.
'use strict';

const MAX_PLATEAUS = 1000000;
let engine = null;
let output = null; // receives the bytes the engine writes
const pending = [];

function withBytes(bytes, call) {
    const pointer = engine._malloc(bytes.length + 1);
    engine.HEAPU8.set(bytes, pointer);
    try {
        return JSON.parse(engine.UTF8ToString(call(pointer, bytes.length)));
    } finally {
        engine._free(pointer);
    }
}

// tarvik-ramp's arguments, NUL-separated as the engine reads them.
function withArguments(args, call) {
    return withBytes(new TextEncoder().encode(args.join('\0')), call);
}

// A ramp for the page: its table as numbers, its speed-table lines as the lines format writes
// them (from tsv, whose last field is the line), and the shape for the curve.
function ramp(id, args) {
    const shape = withArguments(args, engine._tarvik_shape).shape;
    const total = shape ? shape.plateaus : 0;
    // The table's limit, as the window's: refused before anything changes.
    if (total > MAX_PLATEAUS) {
        postMessage({ id, result: { outcome: 'refused', message: `台阶数不能大于 ${MAX_PLATEAUS}.` } });
        return;
    }
    let capacity = 1024;
    let speeds = new Int32Array(capacity);
    let steps = new Int32Array(capacity);
    let rows = 0;
    const lines = [];
    const decoder = new TextDecoder();
    let rest = '';
    let header = true;
    let reported = Date.now();
    const take = (record) => {
        if (header) {
            header = false;
            return;
        }
        const a = record.indexOf('\t');
        const b = record.indexOf('\t', a + 1);
        const c = record.indexOf('\t', b + 1);
        if (rows === capacity) {
            capacity *= 2;
            const grownSpeeds = new Int32Array(capacity);
            grownSpeeds.set(speeds);
            speeds = grownSpeeds;
            const grownSteps = new Int32Array(capacity);
            grownSteps.set(steps);
            steps = grownSteps;
        }
        speeds[rows] = Number(record.slice(a + 1, b));
        steps[rows] = Number(record.slice(b + 1, c));
        rows++;
        lines.push(record.slice(c + 1));
    };
    output = (bytes) => {
        const text = rest + decoder.decode(bytes, { stream: true });
        let start = 0;
        for (let end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n', start)) {
            take(text.slice(start, end));
            start = end + 1;
        }
        rest = text.slice(start);
        const now = Date.now();
        if (now - reported > 100) {
            reported = now;
            postMessage({ id, progress: { done: rows, total } });
        }
    };
    const result = withArguments(['--format=tsv', ...args], engine._tarvik_run);
    const text = lines.length ? lines.join('\n') + '\n' : '';
    speeds = speeds.slice(0, rows);
    steps = steps.slice(0, rows);
    postMessage({ id, result: { ...result, shape, speeds, steps, text } },
        [speeds.buffer, steps.buffer]);
}

// A whole document, as tarvik-ramp prints it for `args`.
function documentBytes(id, args) {
    const parts = [];
    output = (bytes) => parts.push(bytes.slice());
    const result = withArguments(args, engine._tarvik_run);
    postMessage({ id, result: { ...result, bytes: new Blob(parts) } });
}

function handle(message) {
    const { id, kind } = message;
    try {
        if (kind === 'ramp')
            ramp(id, message.arguments);
        else if (kind === 'document')
            documentBytes(id, message.arguments);
        else if (kind === 'parameters')
            postMessage({ id, result: withArguments(message.arguments, engine._tarvik_parameters) });
        else if (kind === 'read')
            postMessage({ id, result: withBytes(message.bytes, engine._tarvik_read_parameters) });
    } catch (error) {
        postMessage({ id, result: { outcome: 'crash', message: String(error) } });
    }
}

onmessage = (event) => {
    const message = event.data;
    if (message.wasm) {
        createTarvikEngine({
            wasmBinary: message.wasm,
            onOutput: (pointer, size) => output(engine.HEAPU8.subarray(pointer, pointer + size)),
        }).then((instance) => {
            engine = instance;
            postMessage({ ready: true });
            pending.splice(0).forEach(handle);
        });
        return;
    }
    if (engine)
        handle(message);
    else
        pending.push(message);
};
