// Reads every entry of one tree with jsroot and prints it as JSON lines:
//   node dump_tree.mjs [--expect <lines.json>] <file> <tree> <branch> [<branch> ...]
// Each line is {"entry": i, "<branch>": value, ...}. Typed arrays become
// plain arrays, objects keep their members (jsroot's internal "_typename"
// is dropped). Any console warning or error jsroot prints is a failure: the
// script then exits with status 2 after printing it on stderr.
//
// With --expect, each entry is compared with the same line of the given
// file (one JSON object per line): every value there must be found in what
// jsroot read (members jsroot adds besides them are ignored; numbers agree
// to 1e-12 relative). The first difference is printed and the status is 3.

import { openFile } from 'jsroot/io';
import { TSelector, treeProcess } from 'jsroot/tree';

let complaints = 0;
for (const level of ['warn', 'error']) {
  const original = console[level];
  console[level] = (...args) => {
    complaints++;
    original('jsroot ' + level + ':', ...args);
  };
}

function plain(v) {
  if (v === null || v === undefined)
    return null;
  if (ArrayBuffer.isView(v))
    return Array.from(v, plain);
  if (Array.isArray(v))
    return v.map(plain);
  if (typeof v === 'bigint')
    return v.toString();
  if (typeof v === 'object') {
    if (v._typename === 'TObjString')
      return { fString: v.fString };
    const out = {};
    for (const [k, x] of Object.entries(v)) {
      if (k === '_typename' || typeof x === 'function')
        continue;
      out[k] = plain(x);
    }
    return out;
  }
  return v;
}

let args = process.argv.slice(2);
let expected = null;
if (args[0] === '--expect') {
  const { readFileSync } = await import('node:fs');
  expected = readFileSync(args[1], 'utf8').split('\n').filter(l => l.trim()).map(l => JSON.parse(l));
  args = args.slice(2);
}
const [file, treeName, ...branches] = args;

function differ(want, got, path) {
  if (want === null)
    return got === null || got === undefined || got === 0 ? null : `${path}: expected null, got ${JSON.stringify(got)}`;
  if (typeof want === 'number') {
    const g = typeof got === 'string' ? Number(got) : got;
    if (typeof g !== 'number' || Math.abs(g - want) > 1e-12 * Math.max(1, Math.abs(want)))
      return `${path}: expected ${want}, got ${JSON.stringify(got)}`;
    return null;
  }
  if (typeof want === 'string' || typeof want === 'boolean')
    return want === got ? null : `${path}: expected ${JSON.stringify(want)}, got ${JSON.stringify(got)}`;
  if (Array.isArray(want)) {
    if (!Array.isArray(got) || got.length !== want.length)
      return `${path}: expected ${want.length} elements, got ${JSON.stringify(got)}`;
    for (let i = 0; i < want.length; ++i) {
      const d = differ(want[i], got[i], `${path}[${i}]`);
      if (d)
        return d;
    }
    return null;
  }
  if (typeof got !== 'object' || got === null)
    return `${path}: expected an object, got ${JSON.stringify(got)}`;
  for (const [k, w] of Object.entries(want)) {
    const d = differ(w, got[k], `${path}.${k}`);
    if (d)
      return d;
  }
  return null;
}
let mismatch = null;
if (!file || !treeName || !branches.length) {
  console.error('usage: node dump_tree.mjs <file> <tree> <branch>...');
  process.exit(1);
}

try {
  const f = await openFile(file);
  const tree = await f.readObject(treeName);
  if (!tree)
    throw new Error('no tree ' + treeName);
  const selector = new TSelector();
  for (const b of branches)
    selector.addBranch(b);
  let entry = 0;
  selector.Process = function() {
    const line = { entry: entry++ };
    for (const b of branches)
      line[b] = plain(this.tgtobj[b]);
    if (expected) {
      if (!mismatch)
        mismatch = entry > expected.length ? `entry ${line.entry} not expected` : differ(expected[line.entry], line, `entry ${line.entry}`);
    } else {
      process.stdout.write(JSON.stringify(line) + '\n');
    }
  };
  await treeProcess(tree, selector);
  if (entry !== Number(tree.fEntries))
    throw new Error(`read ${entry} entries of ${tree.fEntries}`);
  if (expected && !mismatch && entry !== expected.length)
    mismatch = `read ${entry} entries, expected ${expected.length}`;
  if (mismatch) {
    console.log('mismatch:', mismatch);
    process.exit(3);
  }
} catch (e) {
  console.error('failure:', e && e.message ? e.message : e);
  process.exit(1);
}
process.exit(complaints ? 2 : 0);
