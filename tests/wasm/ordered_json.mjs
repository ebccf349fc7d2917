// A small JSON reader that keeps what JSON.parse loses: the order of object
// keys (JS puts integer-like keys such as week indexes first) and whether a
// number's text (3.0 stays 3.0). Objects become { object: [[key, value], …] },
// numbers { number: value, raw: text }; other values stay as they are.

export function parseOrdered(text) {
  let i = 0;
  const fail = (what) => {
    throw new SyntaxError(`${what} at offset ${i}`);
  };
  const ws = () => {
    while (i < text.length && ' \t\n\r'.includes(text[i])) i++;
  };
  function value() {
    ws();
    const c = text[i];
    if (c === '{') return object();
    if (c === '[') return array();
    if (c === '"') return string();
    if (c === '-' || (c >= '0' && c <= '9')) return number();
    for (const [word, v] of [['true', true], ['false', false], ['null', null]]) {
      if (text.startsWith(word, i)) {
        i += word.length;
        return v;
      }
    }
    return fail('unexpected character');
  }
  function object() {
    i++;
    const entries = [];
    ws();
    if (text[i] === '}') {
      i++;
      return { object: entries };
    }
    for (;;) {
      ws();
      if (text[i] !== '"') fail('expected key');
      const key = string();
      ws();
      if (text[i++] !== ':') fail('expected colon');
      entries.push([key, value()]);
      ws();
      const c = text[i++];
      if (c === '}') return { object: entries };
      if (c !== ',') fail('expected comma');
    }
  }
  function array() {
    i++;
    const items = [];
    ws();
    if (text[i] === ']') {
      i++;
      return items;
    }
    for (;;) {
      items.push(value());
      ws();
      const c = text[i++];
      if (c === ']') return items;
      if (c !== ',') fail('expected comma');
    }
  }
  function string() {
    const start = i;
    i++;
    while (i < text.length && text[i] !== '"') i += text[i] === '\\' ? 2 : 1;
    if (i >= text.length) fail('unterminated string');
    i++;
    return JSON.parse(text.slice(start, i));
  }
  function number() {
    const m = /^-?\d+(\.\d+)?([eE][+-]?\d+)?/.exec(text.slice(i));
    if (!m) fail('bad number');
    i += m[0].length;
    return { number: Number(m[0]), raw: m[0] };
  }
  const result = value();
  ws();
  if (i !== text.length) fail('trailing text');
  return result;
}

const isNumber = (v) => v !== null && typeof v === 'object' && 'number' in v;
const isObject = (v) => v !== null && typeof v === 'object' && 'object' in v;

// JSON text of a parsed value, with keys and number texts as they were read.
export function show(v) {
  if (isNumber(v)) return v.raw;
  if (isObject(v)) return `{${v.object.map(([k, x]) => `${JSON.stringify(k)}:${show(x)}`).join(',')}}`;
  if (Array.isArray(v)) return `[${v.map(show).join(',')}]`;
  return JSON.stringify(v);
}

// Empty when equal; else where and how they differ. Keys must come in the same
// order; numbers compare by value (2 equals 2.0) within the tolerance.
export function difference(want, got, tolerance = 0, where = 'result') {
  const differs = () => `${where}: expected ${show(want)}, got ${show(got)}`;
  if (isNumber(want) || isNumber(got)) {
    if (!isNumber(want) || !isNumber(got)) return differs();
    const ok = want.number === got.number || Math.abs(want.number - got.number) <= tolerance;
    return ok ? '' : differs();
  }
  if (Array.isArray(want) || Array.isArray(got)) {
    if (!Array.isArray(want) || !Array.isArray(got)) return differs();
    if (want.length !== got.length) return `${where}: expected ${want.length} items, got ${got.length}: ${show(got)}`;
    for (let k = 0; k < want.length; k++) {
      const d = difference(want[k], got[k], tolerance, `${where}[${k}]`);
      if (d) return d;
    }
    return '';
  }
  if (isObject(want) || isObject(got)) {
    if (!isObject(want) || !isObject(got)) return differs();
    const w = want.object;
    const g = got.object;
    for (let k = 0; k < Math.min(w.length, g.length); k++) {
      if (w[k][0] !== g[k][0]) return `${where}: expected key "${w[k][0]}", got "${g[k][0]}" in ${show(got)}`;
      const d = difference(w[k][1], g[k][1], tolerance, `${where}.${w[k][0]}`);
      if (d) return d;
    }
    if (w.length > g.length) return `${where}: missing key "${w[g.length][0]}" in ${show(got)}`;
    if (g.length > w.length) return `${where}: unexpected key "${g[w.length][0]}" in ${show(got)}`;
    return '';
  }
  return want === got ? '' : differs();
}

// The value under `key` of an ordered object, or undefined.
export function field(obj, key) {
  if (!isObject(obj)) return undefined;
  const entry = obj.object.find(([k]) => k === key);
  return entry ? entry[1] : undefined;
}
