// Assembles the page twice: a folder for any static web server, and one file that opens from
// disk, with the styles, the start, and gzipped the rest of the modules, the engine's loader, the
// worker and the WebAssembly inside. Both carry the entries of the table of inputs and the
// Chinese texts in their HTML, so that the page reads before any script runs, and the start as a
// classic script of its own, which fills the entries as soon as the parser has the page.
// Usage: node assemble.mjs PAGE_DIR GENERATED_DIR ENGINE_JS SITE_DIR SINGLE_HTML
// (GENERATED_DIR: the modules the build writes, inputs.js and texts.js)
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const [pageDir, generatedDir, engineJs, siteDir, singleHtml] = process.argv.slice(2);
const read = (path) => readFileSync(path, 'utf8');
const made = {}; // the modules made here, which only the start imports: its script carries them
const moduleSource = (name) => made[name] ?? read(existsSync(join(pageDir, name)) ? join(pageDir, name) : join(generatedDir, name));
const { INPUTS } = await import(pathToFileURL(join(generatedDir, 'inputs.js')).href);
const { TEXTS } = await import(pathToFileURL(join(generatedDir, 'texts.js')).href);
const { entryHtml } = await import(pathToFileURL(join(pageDir, 'entries.js')).href);
const { escapeHtml } = await import(pathToFileURL(join(pageDir, 'table.js')).href);

let index = read(join(pageDir, 'index.html'));

// The words of the page's HTML (and of the lists' blank choice) in its other languages, for a
// start in one of them.
const pageNames = [...new Set([...index.matchAll(/\sdata-text(?:-[a-z-]+)?="(\w+)"/g)].map(([, name]) => name)), 'NoValue'];
const pageWords = Object.fromEntries(Object.entries(TEXTS).filter(([language]) => language !== 'zh')
    .map(([language, texts]) => [language, Object.fromEntries(pageNames.map((name) => {
        if (!(name in texts))
            throw new Error(`the catalogue of ${language} has no text ${name}`);
        return [name, texts[name]];
    }))]));
made['page-words.js'] = `// The words of the page's HTML in its languages other than Chinese.\nexport const PAGE_WORDS = ${JSON.stringify(pageWords, null, 4)};\n`;

// `entry` and the modules it imports, each after the ones it imports, leaving out those in `seen`
// and adding the others to it. Imports are written one a line, as the page does.
function modules(entry, seen = new Set()) {
    const order = [];
    const visit = (name) => {
        if (seen.has(name))
            return;
        seen.add(name);
        for (const [, from] of moduleSource(name).matchAll(/^import (?:.* from )?'\.\/([\w-]+\.js)';$/gm))
            visit(from);
        order.push(name);
    };
    visit(entry);
    return order;
}

// The entries of the table of inputs, the eight texts and then the options, with the texts of
// the page in Chinese.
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

// Emptied first: a file an earlier build left would be installed with the page.
rmSync(siteDir, { recursive: true, force: true });
mkdirSync(siteDir, { recursive: true });
for (const name of readdirSync(pageDir))
    if (!['worker.js', 'index.html', 'start.js', 'single.js'].includes(name))
        copyFileSync(join(pageDir, name), join(siteDir, name));
for (const name of readdirSync(generatedDir))
    copyFileSync(join(generatedDir, name), join(siteDir, name));
// The start, a classic script, runs where it stands, once the parser has the page: in the site
// too, where it would otherwise wait for its modules to come from the server.
const startScript = (source) => `<script>\n'use strict';\n${embed(source, 'the start')}\n</script>`;
const startAt = /<script type="module" src="start.js"><\/script>/;
if (!startAt.test(index))
    throw new Error(`index.html has no ${startAt}`);
writeFileSync(join(siteDir, 'index.html'), index.replace(startAt, () => startScript(bundle('start.js'))));
writeFileSync(join(siteDir, 'tarvik-engine.js'), loader);
writeFileSync(join(siteDir, 'tarvik-worker.js'), worker);
writeFileSync(join(siteDir, 'tarvik-engine.wasm'), wasm);

// ES modules as one classic script: each module a function scope returning its exports, imports
// read from the modules before it, in this script or in the scripts before it, whose modules are
// in `seen` (classic scripts share their top-level names). Exports too are written one a line.
function bundle(entry, seen = new Set()) {
    const scope = (name) => '__' + basename(name, '.js').replace(/-/g, '_');
    return modules(entry, seen)
        .map((name) => {
            const exported = [];
            const body = moduleSource(name)
                .replace(/^import '\.\/[\w-]+\.js';$/gm, '')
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

// The single file in ASCII alone: one Chinese character makes the browser read the whole file,
// the engine too, as 16-bit text, which is slower.
const asciiHtml = (text) => text.replace(/[^\x00-\x7f]/gu, (c) => `&#x${c.codePointAt(0).toString(16)};`);
const asciiScript = (text) => text.replace(/[^\x00-\x7f]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);

let html = asciiHtml(index);
const replaceOnce = (pattern, replacement) => {
    if (!pattern.test(html))
        throw new Error(`index.html has no ${pattern}`);
    html = html.replace(pattern, () => replacement);
};
replaceOnce(/<link rel="stylesheet" href="style.css">/,
    `<style>\n${embed(read(join(pageDir, 'style.css')), 'style.css')}</style>`);
// Every byte after the start is read before it runs: the rest of the page's script and the engine
// come gzipped (a third of their size), and run once the parser has them.
const started = new Set();
const packed = (id, bytes) => `<script type="application/gzip" id="${id}">${gzipSync(bytes, { level: 9 }).toString('base64')}</script>`;
replaceOnce(startAt, startScript(asciiScript(bundle('single.js', started))));
replaceOnce(/<script type="module" src="main.js"><\/script>/, [
    packed('tarvik-main', Buffer.from(`'use strict';\n${bundle('main.js', started)}`)),
    packed('tarvik-engine', Buffer.from(loader)),
    packed('tarvik-worker', Buffer.from(worker)),
    packed('tarvik-wasm', wasm),
].join('\n'));
if (/[^\x00-\x7f]/.test(html))
    throw new Error('the single file holds more than ASCII');
writeFileSync(singleHtml, html);
