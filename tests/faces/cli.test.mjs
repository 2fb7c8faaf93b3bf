// The cases every face answers alike (cases.json), as tarvik-ramp answers them: its exit status,
// its lines, the fault's or the refusal's message, the blank entries it names and its warnings'
// kinds. A document has
// no table to fill, so the plateaus a face's table refuses are written whole; a NUL cannot reach
// a program's arguments, and the files are read with --params.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const PROGRAM = process.env.TARVIK_RAMP;
const { worked, cases, files } = JSON.parse(readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'cases.json'), 'utf8'));

function ramp(args) {
    const run = spawnSync(PROGRAM, args, { env: { ...process.env, LC_ALL: 'C.UTF-8' }, maxBuffer: 1 << 30 });
    return { status: run.status, out: run.stdout, err: run.stderr.toString() };
}

const optionsOf = (texts) => Object.entries(texts).map(([key, value]) => `--${key}=${value}`);
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
// The kind of each warning line, as its English words tell it.
const WARNING_WORDS = {
    ZeroSteps: / runs? 0 steps/,
    Negative: / negative speed, step count or /,
    BelowTarget: /^the last plateau runs at .*, below M·F = /,
    BeyondModel: /, more than the model gives at the speed it leaves, /,
};
const warnings = (err) => err.split('\n').filter((line) => line.startsWith('warning: ')).map((line) => {
    const kind = Object.keys(WARNING_WORDS).find((name) => WARNING_WORDS[name].test(line.slice('warning: '.length)));
    return kind ?? line;
});
const message = (err) => err.split('\n').find((line) => !line.startsWith('warning: '));

for (const face of cases) {
    test(face.name, { skip: Object.values(face.changes).some((text) => text.includes('\0')) && 'no argument holds a NUL' }, () => {
        const result = ramp(optionsOf({ ...worked, ...face.changes }));
        switch (face.outcome) {
        case 'Delivered':
            assert.equal(result.status, 0, result.err);
            assert.equal(sha256(result.out), face.linesSha256);
            assert.deepEqual(warnings(result.err), face.warnings, result.err);
            break;
        case 'TooManyPlateaus': // written whole, with what its checks find
            assert.equal(result.status, 0, result.err);
            assert.equal(result.out.toString().split('\n').length - 1, Number(face.changes.plateaus));
            assert.deepEqual(warnings(result.err), ['ZeroSteps', 'BelowTarget'], result.err);
            break;
        case 'Incomplete': {
            assert.equal(result.status, 2);
            assert.equal(result.out.length, 0);
            const named = [...result.err.matchAll(/--([a-z-]+)/g)].map((match) => match[1]);
            assert.deepEqual(named, face.missing, result.err);
            break;
        }
        case 'Fault':
            assert.equal(result.status, 1);
            assert.equal(message(result.err), face.cliMessage ?? face.message);
            if (face.table)
                assert.equal(sha256(result.out), face.linesSha256);
            break;
        case 'Refused': // the entry refused named as its option or its name
            assert.equal(result.status, 2, result.err);
            assert.equal(result.out.length, 0);
            assert.equal(message(result.err), `tarvik-ramp: ${face.cliMessage}`);
            break;
        default:
            assert.fail(`no such outcome: ${face.outcome}`);
        }
    });
}

test('the files every face refuses are usage errors', () => {
    const folder = mkdtempSync(join(tmpdir(), 'tarvik-faces-'));
    try {
        for (const file of files) {
            const path = join(folder, 'motor.json');
            writeFileSync(path, file.bytes);
            const result = ramp([`--params=${path}`]);
            assert.equal(result.status, 2, file.name);
            assert.ok(result.err.startsWith(`tarvik-ramp: ${path}: `), result.err);
        }
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
});
