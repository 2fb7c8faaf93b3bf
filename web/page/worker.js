// The page's calculations, documents and parameter files, off its thread. Follows the engine's
// loader (createTarvikEngine) in one script. Messages in: {module}, the compiled engine, once;
// then {id, kind: 'calculate' | 'document' | 'read', ...}. Out: {id, progress} while a ramp
// runs, then {id, result}; {id, result: {error, engineFailed}} to every call when the engine does
// not start.
'use strict';

let engine = null;
let failure = null; // why the engine did not start
const pending = [];

function handle(message) {
    const { id, kind } = message;
    if (failure) {
        postMessage({ id, result: { error: failure, engineFailed: true } });
        return;
    }
    try {
        if (kind === 'calculate') {
            const facts = engine.calculate(message.texts, message.separator, (done, total) => postMessage({ id, progress: { done, total } }));
            postMessage({ id, result: { facts } }, [facts.buffer]);
        } else if (kind === 'document') {
            const parts = [];
            const answer = engine.writeDocument(message.texts, message.separator, message.format, (bytes) => parts.push(bytes));
            postMessage({ id, result: { ...answer, blob: new Blob(parts, { type: message.type }) } }, answer.outcome ? [answer.outcome.buffer] : []);
        } else if (kind === 'read') {
            // Slices of the file as the reader asks for them, so that it reads no further than the
            // parameters go.
            const reader = new FileReaderSync();
            const file = message.file;
            const slice = (offset, size) => {
                try {
                    return new Uint8Array(reader.readAsArrayBuffer(file.slice(offset, offset + size)));
                } catch {
                    return null;
                }
            };
            postMessage({ id, result: engine.readParameterFile(slice, file.name, message.language) });
        }
    } catch (error) {
        postMessage({ id, result: { error: String(error?.message ?? error) } });
    }
}

onmessage = (event) => {
    const message = event.data;
    if (message.module) {
        createTarvikEngine({
            instantiateWasm(imports, done) {
                WebAssembly.instantiate(message.module, imports).then((instance) => done(instance, message.module));
                return {};
            },
        }).then((instance) => {
            engine = instance;
        }, (error) => {
            failure = String(error?.message ?? error);
        }).then(() => pending.splice(0).forEach(handle));
        return;
    }
    if (engine || failure)
        handle(message);
    else
        pending.push(message);
};
