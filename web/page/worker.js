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
// them (from tsv, whose last field is the line), and the shape for the curve. The records are
// read as bytes, in one pass: the numbers into the table, the lines into the text's bytes.
const TAB = 9;
const NEWLINE = 10;
const MINUS = 45;
const ZERO = 48;

function ramp(id, args) {
    const shape = withArguments(args, engine._tarvik_shape).shape;
    const total = shape ? shape.plateaus : 0;
    // The table's limit, as the window's: refused before anything changes.
    if (total > MAX_PLATEAUS) {
        postMessage({ id, result: { outcome: 'refused', message: `台阶数不能大于 ${MAX_PLATEAUS}.` } });
        return;
    }
    let capacity = Math.max(1024, Math.min(total, MAX_PLATEAUS));
    let speeds = new Int32Array(capacity);
    let steps = new Int32Array(capacity);
    let text = new Uint8Array(capacity * 32);
    let rows = 0;
    let length = 0;
    let header = true;
    let field = 0; // 0 the plateau's number, 1 its speed, 2 its step count, 3 its line
    let value = 0;
    let negative = false;
    let reported = Date.now();
    const grown = (array, size) => {
        const larger = new array.constructor(size);
        larger.set(array);
        return larger;
    };
    output = (bytes) => {
        if (length + bytes.length > text.length)
            text = grown(text, 2 * (length + bytes.length));
        for (let i = 0; i < bytes.length; i++) {
            const byte = bytes[i];
            if (field === 3) {
                text[length++] = byte;
                if (byte === NEWLINE) {
                    field = 0;
                    rows++;
                }
            } else if (header) {
                header = byte !== NEWLINE;
            } else if (byte === TAB) {
                if (rows === capacity) {
                    capacity *= 2;
                    speeds = grown(speeds, capacity);
                    steps = grown(steps, capacity);
                }
                if (field === 1)
                    speeds[rows] = negative ? -value : value;
                else if (field === 2)
                    steps[rows] = negative ? -value : value;
                field++;
                value = 0;
                negative = false;
            } else if (byte === MINUS) {
                negative = true;
            } else {
                value = value * 10 + (byte - ZERO);
            }
        }
        const now = Date.now();
        if (now - reported > 100) {
            reported = now;
            postMessage({ id, progress: { done: rows, total } });
        }
    };
    const result = withArguments(['--format=tsv', ...args], engine._tarvik_run);
    speeds = speeds.slice(0, rows);
    steps = steps.slice(0, rows);
    postMessage({ id, result: { ...result, shape, speeds, steps, text: new TextDecoder().decode(text.subarray(0, length)) } },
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
