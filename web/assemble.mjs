// Assembles the page twice: a folder for any static web server, and one file that opens from
// disk, with the styles, the modules, the engine's loader, the worker and the WebAssembly inside.
// Both carry the entries of the table of inputs and the Chinese texts in their HTML, so that the
// page reads before any script runs.
// Usage: node assemble.mjs PAGE_DIR GENERATED_DIR ENGINE_JS SITE_DIR SINGLE_HTML
// (GENERATED_DIR: the modules the build writes, inputs.js and texts.js)
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const [pageDir, generatedDir, engineJs, siteDir, singleHtml] = process.argv.slice(2);
const read = (path) => readFileSync(path, 'utf8');
const moduleSource = (name) => read(existsSync(join(pageDir, name)) ? join(pageDir, name) : join(generatedDir, name));
const { INPUTS } = await import(pathToFileURL(join(generatedDir, 'inputs.js')).href);
const { TEXTS } = await import(pathToFileURL(join(generatedDir, 'texts.js')).href);
const { entryHtml } = await import(pathToFileURL(join(pageDir, 'entries.js')).href);

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

// The entries of the table of inputs, the eight texts and then the options, with the texts of
// the page in Chinese.
let index = read(join(pageDir, 'index.html'));
const fill = (pattern, replacement) => {
    if (!pattern.test(index))
        throw new Error(`index.html has no ${pattern}`);
    index = index.replace(pattern, () => replacement);
};
fill(/<!-- entries -->/, INPUTS.filter((input) => input.ramp).map((input) => entryHtml(input, 'zh', TEXTS.zh)).join('\n    '));
fill(/<!-- options -->/, INPUTS.filter((input) => !input.ramp).map((input) => entryHtml(input, 'zh', TEXTS.zh)).join('\n      '));
index = index.replace(/(<([a-z0-9]+)[^>]*\sdata-text="(\w+)"[^>]*>)(<\/\2>)/g, (whole, open, tag, name, close) => {
    if (!(name in TEXTS.zh))
        throw new Error(`the catalogue has no text ${name}`);
    return open + escapeHtml(TEXTS.zh[name]) + close;
});
index = index.replace(/data-text-([a-z-]+)="(\w+)"/g, (whole, attribute, name) => {
    if (!(name in TEXTS.zh))
        throw new Error(`the catalogue has no text ${name}`);
    return `${whole} ${attribute}="${escapeHtml(TEXTS.zh[name])}"`;
});
if (/\sdata-text="\w+"[^>]*><\//.test(index))
    throw new Error('an element of index.html to hold a text is not filled');

const loader = read(engineJs);
const worker = read(join(pageDir, 'worker.js'));
const wasm = readFileSync(engineJs.replace(/\.js$/, '.wasm'));

mkdirSync(siteDir, { recursive: true });
for (const name of readdirSync(pageDir))
    if (name !== 'worker.js' && name !== 'index.html')
        copyFileSync(join(pageDir, name), join(siteDir, name));
for (const name of readdirSync(generatedDir))
    copyFileSync(join(generatedDir, name), join(siteDir, name));
writeFileSync(join(siteDir, 'index.html'), index);
writeFileSync(join(siteDir, 'tarvik-engine.js'), loader);
writeFileSync(join(siteDir, 'tarvik-worker.js'), worker);
writeFileSync(join(siteDir, 'tarvik-engine.wasm'), wasm);

// ES modules as one classic script: each module a function scope returning its exports, imports
// read from the modules before it, in this script or in the scripts before it, whose modules are
// in `seen` (classic scripts share their top-level names). Imports and exports are written one a
// line, as the page does.
function bundle(entry, seen = new Set()) {
    const order = [];
    const visit = (name) => {
        if (seen.has(name))
            return;
        seen.add(name);
        const source = moduleSource(name);
        for (const [, from] of source.matchAll(/^import .* from '\.\/([\w-]+\.js)';$/gm))
            visit(from);
        order.push([name, source]);
    };
    visit(entry);
    const scope = (name) => '__' + basename(name, '.js').replace(/-/g, '_');
    return order
        .map(([name, source]) => {
            const exported = [];
            const body = source
                .replace(/^import \{([^}]*)\} from '\.\/([\w-]+\.js)';$/gm,
                    (_, names, from) => `const {${names.replace(/ as /g, ': ')}} = ${scope(from)};`)
                .replace(/^export (async function|function|const|let|class) (\w+)/gm,
                    (_, kind, id) => {
                        exported.push(id);
                        return `${kind} ${id}`;
                    });
            if (/^(import|export)\b/m.test(body))
                throw new Error(`${name}: an import or export this bundler does not read`);
            return `const ${scope(name)} = (() => {\n${body}\nreturn { ${exported.join(', ')} };\n})();`;
        })
        .join('\n');
}

function embed(text, what) {
    // Either would change how the HTML parser reads the element's text.
    if (/<\/script|<!--/i.test(text))
        throw new Error(`${what} holds </script or <!--, which a script element cannot hold`);
    return text;
}

let html = index;
const replaceOnce = (pattern, replacement) => {
    if (!pattern.test(html))
        throw new Error(`index.html has no ${pattern}`);
    html = html.replace(pattern, () => replacement);
};
replaceOnce(/<link rel="stylesheet" href="style.css">/,
    `<style>\n${embed(read(join(pageDir, 'style.css')), 'style.css')}</style>`);
// The page's scripts, classic ones, run where they stand: the start right after the entries, the
// rest at the end of the body. Every byte after the entries is read before the start runs, so
// the engine comes gzipped (the loader, the worker and the WebAssembly: a third of their size).
const script = (source, what) => `<script>\n'use strict';\n${embed(source, what)}\n</script>`;
const packed = (id, bytes) => `<script type="application/gzip" id="${id}">${gzipSync(bytes, { level: 9 }).toString('base64')}</script>`;
const started = new Set();
replaceOnce(/<script type="module" src="start.js"><\/script>/, script(bundle('start.js', started), 'the start'));
replaceOnce(/<script type="module" src="main.js"><\/script>/,
    `${script(bundle('main.js', started), 'the modules')}\n` +
    `${packed('tarvik-engine', Buffer.from(loader))}\n${packed('tarvik-worker', Buffer.from(worker))}\n${packed('tarvik-wasm', wasm)}`);
writeFileSync(singleHtml, html);
