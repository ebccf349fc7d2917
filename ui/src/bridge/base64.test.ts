import { describe, expect, it } from 'vitest';
import { base64FromBytes, bytesFromBase64 } from './base64';
import { fail, ok } from './result';

const bytes = (...values: number[]) => new Uint8Array(values);

describe('file bytes as base64 text', () => {
  it.each<[string, Uint8Array, string]>([
    ['nothing', bytes(), ''],
    ['one byte', bytes(0x66), 'Zg=='],
    ['two bytes', bytes(0x66, 0x6f), 'Zm8='],
    ['three bytes', bytes(0x66, 0x6f, 0x6f), 'Zm9v'],
    ['the two last letters', bytes(0xfb, 0xef, 0xbe, 0xff, 0xff, 0xff), '++++////'],
    ['a FIT header tag', bytes(0x2e, 0x46, 0x49, 0x54), 'LkZJVA=='],
  ])('%s', (_name, data, encoded) => {
    expect(base64FromBytes(data)).toBe(encoded);
    expect(bytesFromBase64(encoded)).toEqual(ok(data));
  });

  it('reads text without its padding', () => {
    expect(bytesFromBase64('Zg')).toEqual(ok(bytes(0x66)));
    expect(bytesFromBase64('Zm8')).toEqual(ok(bytes(0x66, 0x6f)));
  });

  it.each([
    ['a letter outside the alphabet', 'Zm9v!A=='],
    ['a URL-safe letter', 'Zm9-'],
    ['a character beyond ASCII', 'Zm9é'],
    ['a length no encoder makes', 'Zm9vY'],
    ['padding in the middle', 'Zg==Zg=='],
  ])('refuses %s', (_name, text) => {
    expect(bytesFromBase64(text)).toEqual(fail('The file did not arrive as base64 text.'));
  });

  it('keeps every byte value of a large file', () => {
    const data = new Uint8Array(100_003);
    for (let i = 0; i < data.length; i++) data[i] = (i * 7919) & 0xff;
    const encoded = base64FromBytes(data);
    expect(encoded).toHaveLength(133_340);
    expect(encoded.slice(0, 12)).toBe('AO/ezbyrmol4');
    const decoded = bytesFromBase64(encoded);
    // Compared as one buffer: an element-wise diff of 100 KB is slow.
    expect(decoded.ok && Buffer.compare(decoded.value, data)).toBe(0);
  });
});
