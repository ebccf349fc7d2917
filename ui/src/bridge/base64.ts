import { fail, ok, type Result } from './result';

// Binary data (activity files) crosses the bridge as base64 text: the host answers it
// so, and the core takes it so under `bytes`. Code that only hands a file from the
// host to the core passes the text through unchanged; these two turn it into bytes
// and back where the bytes themselves are needed.
export type Base64Text = string;

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const SEXTET = new Int8Array(128).fill(-1);
for (let i = 0; i < ALPHABET.length; i++) SEXTET[ALPHABET.charCodeAt(i)] = i;

const NOT_BASE64 = 'The file did not arrive as base64 text.';

// The bytes of standard base64 text ("=" padding optional).
export function bytesFromBase64(text: Base64Text): Result<Uint8Array> {
  let end = text.length;
  if (end % 4 === 0 && text.endsWith('==')) end -= 2;
  else if (end % 4 === 0 && text.endsWith('=')) end -= 1;
  if (end % 4 === 1) return fail(NOT_BASE64);
  const sextet = (i: number) => {
    const code = text.charCodeAt(i);
    return code < 128 ? SEXTET[code] : -1;
  };
  const out = new Uint8Array(Math.floor((end * 3) / 4));
  let o = 0;
  let i = 0;
  // Four letters make three bytes; a letter outside the alphabet makes the OR negative.
  for (; i + 4 <= end; i += 4) {
    const a = sextet(i);
    const b = sextet(i + 1);
    const c = sextet(i + 2);
    const d = sextet(i + 3);
    if ((a | b | c | d) < 0) return fail(NOT_BASE64);
    const v = (a << 18) | (b << 12) | (c << 6) | d;
    out[o++] = v >> 16;
    out[o++] = (v >> 8) & 0xff;
    out[o++] = v & 0xff;
  }
  if (i < end) {
    const a = sextet(i);
    const b = sextet(i + 1);
    const c = i + 2 < end ? sextet(i + 2) : 0;
    if ((a | b | c) < 0) return fail(NOT_BASE64);
    const v = (a << 18) | (b << 12) | (c << 6);
    out[o++] = v >> 16;
    if (i + 2 < end) out[o] = (v >> 8) & 0xff;
  }
  return ok(out);
}

const ASCII = new TextDecoder();
const LETTER = new Uint8Array(64);
for (let i = 0; i < ALPHABET.length; i++) LETTER[i] = ALPHABET.charCodeAt(i);
const PAD = '='.charCodeAt(0);

// Standard base64 text with "=" padding.
export function base64FromBytes(bytes: Uint8Array): Base64Text {
  const out = new Uint8Array(Math.ceil(bytes.length / 3) * 4).fill(PAD);
  let o = 0;
  let i = 0;
  for (; i + 3 <= bytes.length; i += 3) {
    const v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out[o++] = LETTER[v >> 18];
    out[o++] = LETTER[(v >> 12) & 63];
    out[o++] = LETTER[(v >> 6) & 63];
    out[o++] = LETTER[v & 63];
  }
  const left = bytes.length - i;
  if (left > 0) {
    const v = (bytes[i] << 16) | (left === 2 ? bytes[i + 1] << 8 : 0);
    out[o++] = LETTER[v >> 18];
    out[o++] = LETTER[(v >> 12) & 63];
    if (left === 2) out[o] = LETTER[(v >> 6) & 63];
  }
  return ASCII.decode(out);
}
