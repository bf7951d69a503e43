// Independent check of files written by our ROOT layer: jsroot reads every
// key named in an expectations file and each expected value is compared.
// Any jsroot diagnostic (byte-count mismatch, missing streamer) is a failure.
//   node crosscheck.mjs <file.root> <expectations.json>
// Exit status 0 when everything matches; the problems are listed otherwise.

import { readFileSync } from 'node:fs';

const problems = [];
const note = (...args) => problems.push(args.map(String).join(' '));
// jsroot reports trouble on every console channel.
const suspicious = /mismatch|missmatch|not found|fail|cannot|wrong|unknown|error/i;
console.warn = (...args) => note('jsroot warning:', ...args);
console.error = (...args) => note('jsroot error:', ...args);
const log = console.log;
console.log = (...args) => {
  if (suspicious.test(args.join(' ')))
    note('jsroot message:', ...args);
};

// jsroot gives typed arrays, BigInts and pair objects; compare as plain JSON.
function normal(v) {
  if (typeof v === 'bigint')
    return v.toString();
  if (ArrayBuffer.isView(v))
    return Array.from(v, normal);
  if (Array.isArray(v))
    return v.map(normal);
  if (v && typeof v === 'object') {
    if (typeof v._typename === 'string' && v._typename.startsWith('pair<'))
      return [normal(v.first), normal(v.second)];
    const out = {};
    for (const k of Object.keys(v))
      out[k] = normal(v[k]);
    return out;
  }
  return v;
}

function same(a, b) {
  if (typeof b === 'number' && typeof a === 'number')
    return a === b || Math.abs(a - b) <= 1e-12 * Math.max(Math.abs(a), Math.abs(b));
  return a === b;
}

// Every value of `expected` must be found in `actual`; extra fields are fine.
function compare(path, actual, expected) {
  if (expected === null) {
    if (actual !== null && actual !== undefined)
      note(`${path}: expected null, got ${JSON.stringify(actual)}`);
    return;
  }
  if (Array.isArray(expected)) {
    const arr = Array.isArray(actual) ? actual : (actual && typeof actual === 'object' ? Object.values(actual) : null);
    if (!arr || arr.length !== expected.length) {
      note(`${path}: expected ${expected.length} elements, got ${JSON.stringify(actual)}`);
      return;
    }
    expected.forEach((e, i) => compare(`${path}[${i}]`, arr[i], e));
    return;
  }
  if (typeof expected === 'object') {
    if (!actual || typeof actual !== 'object') {
      note(`${path}: expected an object, got ${JSON.stringify(actual)}`);
      return;
    }
    for (const k of Object.keys(expected))
      compare(`${path}.${k}`, actual[k], expected[k]);
    return;
  }
  if (!same(actual, expected))
    note(`${path}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(actual)}`);
}

const [fileName, expectationsName] = process.argv.slice(2);
const expectations = JSON.parse(readFileSync(expectationsName, 'utf8'));
let jsroot;
try {
  jsroot = await import('jsroot/io');
} catch (e) {
  log('jsroot not installed');
  process.exit(77);
}

try {
  const file = await jsroot.openFile(fileName);
  const keys = file.fKeys.filter(k => k.fName !== 'StreamerInfo').map(k => `${k.fName};${k.fCycle}`);
  compare('keys', keys, expectations.keys);
  for (const [name, expected] of Object.entries(expectations.objects)) {
    const obj = await file.readObject(name);
    if (!obj) {
      note(`${name}: not read`);
      continue;
    }
    compare(name, normal(obj), expected);
  }
  for (const [dir, keys] of Object.entries(expectations.directories || {})) {
    const d = await file.readDirectory(dir);
    const names = d ? d.fKeys.map(k => `${k.fName};${k.fCycle}`) : null;
    compare(`${dir}/`, names, keys);
  }
} catch (e) {
  note('exception:', e && e.stack ? e.stack : e);
}

if (problems.length) {
  for (const p of problems)
    log(p);
  process.exit(1);
}
log('jsroot agrees');
