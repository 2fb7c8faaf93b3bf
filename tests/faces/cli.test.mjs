// The cases every face answers alike (cases.json), as tarvik-ramp answers them: its exit status,
// its lines, the fault's message, the blank entries it names and its warnings. A document has
// no table to fill, so the plateaus a face's table refuses are written whole; a NUL cannot reach
// a program's arguments, and the files are read with --params.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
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
const warnings = (err) => err.split('\n').filter((line) => line.startsWith('warning: ')).length;

for (const face of cases) {
    test(face.name, { skip: Object.values(face.changes).some((text) => text.includes('\0')) && 'no argument holds a NUL' }, () => {
        const result = ramp(optionsOf({ ...worked, ...face.changes }));
        switch (face.outcome) {
        case 'Delivered':
            assert.equal(result.status, 0, result.err);
            assert.equal(sha256(result.out), face.linesSha256);
            assert.equal(warnings(result.err), face.warnings.length, result.err);
            break;
        case 'TooManyPlateaus': // written whole, with what its checks find
            assert.equal(result.status, 0, result.err);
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
            assert.equal(result.err.split('\n').find((line) => !line.startsWith('warning: ')), face.cliMessage ?? face.message);
            if (face.table)
                assert.equal(sha256(result.out), face.linesSha256);
            break;
        case 'Refused':
            assert.equal(result.status, 2, result.err);
            assert.equal(result.out.length, 0);
            break;
        default:
            assert.fail(`no such outcome: ${face.outcome}`);
        }
    });
}

test('the files every face refuses are usage errors', () => {
    const folder = mkdtempSync(join(tmpdir(), 'tarvik-faces-'));
    for (const file of files) {
        const path = join(folder, 'motor.json');
        writeFileSync(path, file.bytes);
        const result = ramp([`--params=${path}`]);
        assert.equal(result.status, 2, file.name);
        assert.ok(result.err.startsWith(`tarvik-ramp: ${path}: `), result.err);
    }
});
