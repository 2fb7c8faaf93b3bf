// The engine, compiled once and instantiated three times: in a worker that calculates (ended
// and started anew when a calculation is cancelled or a new one replaces it), in a worker that
// writes documents and reads parameter files (which a cancelled calculation leaves alone), and on
// the page, which keeps the ramps shown and words them, synchronously. Workers come from Blob
// URLs, so that the page works from file:// as from a server.
import { unpacked } from './packed.js';

let loading = null;
let loaded = null;
let turn = 0; // counts the calculations started and cancelled

function blobUrl(script) {
    return URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
}

async function loadSources() {
    if (document.getElementById('tarvik-engine')) {
        const [loader, worker, bytes] = await Promise.all(['tarvik-engine', 'tarvik-worker', 'tarvik-wasm'].map(unpacked));
        const text = (buffer) => new TextDecoder().decode(buffer);
        return { loader: text(loader), worker: text(worker), bytes };
    }
    const fetched = async (name) => {
        const response = await fetch(name);
        if (!response.ok)
            throw new Error(`${name}: ${response.status} ${response.statusText}`);
        return response;
    };
    const text = (name) => fetched(name).then((response) => response.text());
    const [loader, worker, bytes] = await Promise.all([text('tarvik-engine.js'), text('tarvik-worker.js'),
        fetched('tarvik-engine.wasm').then((response) => response.arrayBuffer())]);
    return { loader, worker, bytes };
}

// Runs the engine's loader on the page, which defines createTarvikEngine.
function runLoader(loader) {
    return new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = blobUrl(loader);
        script.onload = resolve;
        script.onerror = () => reject(new Error('tarvik-engine.js'));
        document.head.append(script);
    });
}

// A worker of the engine, answering calls in turn.
class EngineWorker {
    constructor(url, module) {
        this.worker = new Worker(url);
        this.waiting = new Map(); // id -> {resolve, onProgress}
        this.nextId = 1;
        this.worker.onmessage = (event) => {
            const { id, progress, result } = event.data;
            const entry = this.waiting.get(id);
            if (!entry)
                return;
            if (progress) {
                entry.onProgress?.(progress);
                return;
            }
            this.waiting.delete(id);
            entry.resolve(result);
        };
        this.worker.postMessage({ module });
    }

    call(message, onProgress) {
        const id = this.nextId++;
        return new Promise((resolve) => {
            this.waiting.set(id, { resolve, onProgress });
            this.worker.postMessage({ id, ...message });
        });
    }

    get busy() {
        return this.waiting.size > 0;
    }

    end() {
        this.worker.terminate();
        for (const [, entry] of this.waiting)
            entry.resolve({ cancelled: true });
        this.waiting.clear();
    }
}

async function load() {
    const { loader, worker, bytes } = await loadSources();
    const [module] = await Promise.all([WebAssembly.compile(bytes), runLoader(loader)]);
    const engine = await createTarvikEngine({
        instantiateWasm(imports, done) {
            WebAssembly.instantiate(module, imports).then((instance) => done(instance, module));
            return {};
        },
    });
    const url = blobUrl(loader + '\n' + worker);
    loaded = { engine, page: new engine.Page(), url, module, calculator: new EngineWorker(url, module), documents: null };
    return loaded;
}

// Starts loading the engine; resolves to it once the page's instance is ready. A load that failed
// is tried again on the next call.
export function loadEngine() {
    loading ??= load().catch((error) => {
        loading = null;
        throw error;
    });
    return loading;
}

// The calculation of `texts` as facts for Page.adopt: {facts}, or {cancelled} when another
// calculation or cancel() ended it, or {error}; rejects when the engine does not load. A calculation running ends first.
export async function calculate(texts, separator, onProgress) {
    cancel();
    const mine = turn;
    const engine = await loadEngine();
    if (mine !== turn)
        return { cancelled: true };
    return engine.calculator.call({ kind: 'calculate', texts, separator }, onProgress);
}

// Ends the running calculation: its worker goes, and a new one waits for the next.
export function cancel() {
    turn++;
    if (!loaded?.calculator.busy)
        return;
    loaded.calculator.end();
    loaded.calculator = new EngineWorker(loaded.url, loaded.module);
}

async function documents() {
    const engine = await loadEngine();
    engine.documents ??= new EngineWorker(engine.url, engine.module);
    return engine.documents;
}

// The document of `format` for `texts`, as tarvik-ramp prints it: {written, outcome, separator,
// blob} (Page.documentBox words the outcome) or {error}.
export async function writeDocument(texts, separator, format, type) {
    return (await documents()).call({ kind: 'document', texts, separator, format, type });
}

// The entries' texts a parameter file gives: {texts: [[key, text], ...]}, {box} or {error}.
export async function readParameterFile(file, language) {
    return (await documents()).call({ kind: 'read', file, language });
}
