// Assembles the page twice: a folder for any static web server, and one file that opens from
// disk, with the styles, the modules, the worker and the WebAssembly inside.
// Usage: node assemble.mjs PAGE_DIR GENERATED_DIR ENGINE_JS SITE_DIR SINGLE_HTML
// (GENERATED_DIR: the modules the build writes, such as inputs.js)
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';

const [pageDir, generatedDir, engineJs, siteDir, singleHtml] = process.argv.slice(2);
const read = (path) => readFileSync(path, 'utf8');
const moduleSource = (name) => read(existsSync(join(pageDir, name)) ? join(pageDir, name) : join(generatedDir, name));

// Every input of the engine's tables is an entry of the page, its id the input's key.
const index = read(join(pageDir, 'index.html'));
for (const [, key] of read(join(generatedDir, 'inputs.js')).matchAll(/"key":"([^"]+)"/g))
    if (!index.includes(`<input id="${key}"`))
        throw new Error(`index.html has no entry for the input ${key}`);

// The worker is the engine's loader followed by the page's worker code: one classic script.
const worker = read(engineJs) + '\n' + read(join(pageDir, 'worker.js'));
const wasm = readFileSync(engineJs.replace(/\.js$/, '.wasm'));

mkdirSync(siteDir, { recursive: true });
for (const name of readdirSync(pageDir))
    if (name !== 'worker.js')
        copyFileSync(join(pageDir, name), join(siteDir, name));
for (const name of readdirSync(generatedDir))
    copyFileSync(join(generatedDir, name), join(siteDir, name));
writeFileSync(join(siteDir, 'tarvik-worker.js'), worker);
writeFileSync(join(siteDir, 'tarvik-engine.wasm'), wasm);

// ES modules as one script: each module a function scope returning its exports, imports read
// from the modules before it. Imports and exports are written one a line, as the page does.
function bundle(entry) {
    const order = [];
    const seen = new Set();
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
replaceOnce(/<script type="module" src="main.js"><\/script>/,
    `<script type="text/plain" id="tarvik-worker">${embed(worker, 'the worker')}</script>\n` +
    `<script type="application/octet-stream" id="tarvik-wasm">${wasm.toString('base64')}</script>\n` +
    `<script type="module">\n${embed(bundle('main.js'), 'the modules')}\n</script>`);
writeFileSync(singleHtml, html);
