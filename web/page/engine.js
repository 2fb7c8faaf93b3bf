// The engine in a Web Worker, made from a Blob URL so that the page works from file:// as from a
// server: the single file carries the worker and the WebAssembly inside, the site beside it.

let sources = null; // { worker: blob URL, wasm: bytes }
let worker = null;
let nextId = 1;
const waiting = new Map(); // id -> { resolve, onProgress }

async function loadSources() {
    const embeddedWorker = document.getElementById('tarvik-worker');
    if (embeddedWorker) {
        const text = document.getElementById('tarvik-wasm').textContent.trim();
        const binary = atob(text);
        const wasm = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; i++)
            wasm[i] = binary.charCodeAt(i);
        return { worker: blobUrl(embeddedWorker.textContent), wasm };
    }
    const [script, wasm] = await Promise.all([
        fetch('tarvik-worker.js').then((response) => response.text()),
        fetch('tarvik-engine.wasm').then((response) => response.arrayBuffer()),
    ]);
    return { worker: blobUrl(script), wasm: new Uint8Array(wasm) };
}

function blobUrl(script) {
    return URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
}

async function startWorker() {
    sources ??= await loadSources();
    worker = new Worker(sources.worker);
    worker.onmessage = (event) => {
        const { id, progress, result } = event.data;
        const entry = waiting.get(id);
        if (!entry)
            return;
        if (progress) {
            entry.onProgress?.(progress);
            return;
        }
        waiting.delete(id);
        entry.resolve(result);
    };
    worker.postMessage({ wasm: sources.wasm.slice() });
}

let starting = null;
function ready() {
    starting ??= startWorker();
    return starting;
}

async function call(message, onProgress) {
    await ready();
    const id = nextId++;
    return new Promise((resolve) => {
        waiting.set(id, { resolve, onProgress });
        worker.postMessage({ id, ...message });
    });
}

// Starts loading the engine before the first calculation needs it.
export function warmUp() {
    return ready();
}

// The ramp for the page's table and text: {outcome, message, warnings, frequencyLimit, shape, speeds,
// steps, text}; outcome 'cancelled' when cancel() stopped it.
export function calculateRamp(args, onProgress) {
    return call({ kind: 'ramp', arguments: args }, onProgress);
}

// A document as tarvik-ramp prints it for `args`: {outcome, message, warnings, frequencyLimit,
// bytes (Blob)}.
export function writeDocument(args) {
    return call({ kind: 'document', arguments: args });
}

export function parametersDocument(args) {
    return call({ kind: 'parameters', arguments: args });
}

export function readParameters(bytes) {
    return call({ kind: 'read', bytes });
}

// Stops whatever runs: the worker goes, and a new one takes the next call.
export function cancel() {
    if (!worker)
        return;
    worker.terminate();
    worker = null;
    starting = null;
    for (const [, entry] of waiting)
        entry.resolve({ outcome: 'cancelled' });
    waiting.clear();
}
