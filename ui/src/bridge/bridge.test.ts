import { describe, expect, it, vi } from 'vitest';
import { coreFromModule, loadCore } from './core';
import { createHost } from './host';
import { httpTransport, SECRET_HEADER } from './http_transport';
import { createPlatform } from './platform';
import { decodeEnvelope, fail, ok, type Result } from './result';
import { bool, dict, list, literal, nullable, num, obj, opt, text } from './shape';
import type { Transport } from './transport';

describe('reply envelopes', () => {
  it.each<[string, string, Result<unknown>]>([
    ['a value', '{"ok":{"theme":"dark"}}', ok({ theme: 'dark' })],
    ['null as a value', '{"ok":null}', ok(null)],
    ['an error text', '{"error":"no such command"}', fail('no such command')],
    ['broken JSON', '{"ok":', fail('The reply could not be read.')],
    ['a bare array', '[1,2]', fail('The reply could not be read.')],
    ['an error that is not text', '{"error":3}', fail('The reply could not be read.')],
    ['neither key', '{"value":1}', fail('The reply could not be read.')],
  ])('reads %s', (_name, text, expected) => {
    expect(decodeEnvelope(text)).toEqual(expected);
  });
});

describe('result shapes', () => {
  const session = obj({ id: text, km: num, load: opt(num), kind: literal('run', 'ride') });
  const reply = obj({ sessions: list(session), next: nullable(text), byWeek: dict(bool) });
  it.each<[string, unknown, string | null]>([
    ['a fitting reply', { sessions: [{ id: 'a', km: 8, kind: 'run' }], next: null, byWeek: { w: true } }, null],
    ['an optional key as null, extra keys', { sessions: [{ id: 'a', km: 8, load: null, kind: 'ride', x: 1 }], next: 'b', byWeek: {} }, null],
    ['a missing key', { sessions: [], byWeek: {} }, 'r: missing key next'],
    ['a list item of the wrong type', { sessions: [{ id: 'a', km: '8', kind: 'run' }], next: null, byWeek: {} }, 'r.sessions[0].km: expected a number, found a string'],
    ['a word outside its list', { sessions: [{ id: 'a', km: 8, kind: 'swim' }], next: null, byWeek: {} }, 'r.sessions[0].kind: expected "run" or "ride", found a string'],
    ['a map value of the wrong type', { sessions: [], next: null, byWeek: { w: 1 } }, 'r.byWeek.w: expected true or false, found a number'],
    ['a list where an object belongs', [], 'r: expected an object, found a list'],
  ])('%s', (_name, value, fault) => {
    expect(reply.check(value, 'r')).toBe(fault);
  });
});

function fakeTransport(answer: Result<unknown>) {
  const sent: Array<[string, string]> = [];
  const transport: Transport = {
    command: async (name, argsJson) => {
      sent.push([name, argsJson]);
      return answer;
    },
    platform: async (op, argsJson) => {
      sent.push([op, argsJson]);
      return answer;
    },
  };
  return { transport, sent };
}

describe('host commands', () => {
  it('sends the arguments as JSON text and returns the value', async () => {
    const { transport, sent } = fakeTransport(ok(null));
    const reply = await createHost(transport).call('set_setting', { key: 'theme', value: 'light' });
    expect(reply).toEqual(ok(null));
    expect(sent).toEqual([['set_setting', '{"key":"theme","value":"light"}']]);
  });

  it('passes the host error text through unchanged', async () => {
    const { transport } = fakeTransport(fail('database is locked'));
    expect(await createHost(transport).call('get_settings', {})).toEqual(fail('database is locked'));
  });

  it('turns a result of the wrong shape into an error', async () => {
    const { transport } = fakeTransport(ok({ theme: 7 }));
    const reply = await createHost(transport).call('get_settings', {});
    expect(reply).toEqual(fail('The host sent an unexpected result for get_settings.'));
  });
});

describe('platform facilities', () => {
  it.each([
    ['https://example.org/help', true],
    ['mailto:someone@example.org', true],
    ['file:///etc/passwd', false],
    ['javascript:alert(1)', false],
    ['not a url', false],
  ])('opening %s reaches the native side: %s', async (url, forwarded) => {
    const { transport, sent } = fakeTransport(ok(null));
    const reply = await createPlatform(transport).openUrl(url);
    expect(reply.ok).toBe(forwarded);
    expect(sent.length).toBe(forwarded ? 1 : 0);
  });

  it('accepts a cancelled dialog and a list of files, refuses other answers', async () => {
    const options = { mode: 'files' as const, title: 'Import', filters: [{ name: 'FIT', extensions: ['fit'] }] };
    for (const [answer, accepted] of [
      [null, true],
      [['/a.fit', '/b.fit'], true],
      [42, false],
    ] as const) {
      const reply = await createPlatform(fakeTransport(ok(answer)).transport).openDialog(options);
      expect(reply.ok).toBe(accepted);
    }
  });
});

describe('dev server transport', () => {
  it('carries the secret and reads the envelope', async () => {
    const fetchFn = vi.fn(async () => new Response('{"ok":{"theme":"light"}}', { status: 200 }));
    const reply = await httpTransport('s3cret', fetchFn as unknown as typeof fetch).command('get_settings', '{}');
    expect(reply).toEqual(ok({ theme: 'light' }));
    const [url, init] = fetchFn.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe('/api/command/get_settings');
    expect((init.headers as Record<string, string>)[SECRET_HEADER]).toBe('s3cret');
  });

  it.each([
    ['a refused secret', async () => new Response('forbidden', { status: 403 }), 'The dev server refused the request.'],
    [
      'an unreachable server',
      async () => {
        throw new TypeError('Failed to fetch');
      },
      'The dev server could not be reached: Failed to fetch',
    ],
  ])('reports %s as an error', async (_name, fetchFn, error) => {
    const reply = await httpTransport('x', fetchFn as unknown as typeof fetch).command('get_settings', '{}');
    expect(reply).toEqual(fail(error));
  });

  // The dev server only records a restart, so the page starts afresh itself, as the
  // window would after the app restarted; a refused restart leaves the page as it is.
  it.each([
    ['restart', '{"ok":null}', 1],
    ['restart', '{"error":"no"}', 0],
    ['copyText', '{"ok":null}', 0],
  ])('%s answered %s reloads the page %i times', async (op, answer, reloads) => {
    const fetchFn = vi.fn(async () => new Response(answer, { status: 200 }));
    const restarted = vi.fn();
    await httpTransport('x', fetchFn as unknown as typeof fetch, restarted).platform(op, '{}');
    expect(restarted).toHaveBeenCalledTimes(reloads);
  });
});

// A tiny module with the core's exports: core_call answers {"ok":<args>} and traps
// when the function name has eight letters, so the loader's memory handling and its
// recovery from an abort are tested without the real core.
// Pieces of the binary format, enough to hand-assemble the small modules below.
const leb = (n: number) => {
  const out: number[] = [];
  do {
    let b = n & 0x7f;
    n >>>= 7;
    if (n) b |= 0x80;
    out.push(b);
  } while (n);
  return out;
};
const vec = (items: number[][]) => [...leb(items.length), ...items.flat()];
const section = (id: number, body: number[]) => [id, ...leb(body.length), ...body];
const str = (s: string) => [...leb(s.length), ...new TextEncoder().encode(s)];

function echoCoreModule(): WebAssembly.Module {
  const body = (locals: number[], code: number[]) => {
    const content = [...locals, ...code, 0x0b];
    return [...leb(content.length), ...content];
  };
  const i32 = 0x7f;
  const alloc = body([0], [0x23, 0, 0x23, 0, 0x20, 0, 0x6a, 0x24, 0]);
  const free = body([0], []);
  // prettier-ignore
  const call = body([1, 1, i32], [
    0x20, 1, 0x41, 8, 0x46, 0x04, 0x40, 0x00, 0x0b,             // name length 8: unreachable
    0x23, 0, 0x21, 4,                                           // out = heap
    0x23, 0, 0x20, 3, 0x41, 11, 0x6a, 0x6a, 0x24, 0,            // heap += argsLen + 11
    0x20, 4, 0x20, 3, 0x41, 7, 0x6a, 0x36, 2, 0,                // [out] = argsLen + 7
    0x20, 4, 0x41, 4, 0x6a, 0x41, 0, 0x41, 6, 0xfc, 10, 0, 0,   // copy {"ok":
    0x20, 4, 0x41, 10, 0x6a, 0x20, 2, 0x20, 3, 0xfc, 10, 0, 0,  // copy the arguments
    0x20, 4, 0x41, 10, 0x6a, 0x20, 3, 0x6a, 0x41, 0xfd, 0, 0x3a, 0, 0, // closing brace
    0x20, 4,
  ]);
  const bytes = [
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
    ...section(1, vec([[0x60, 1, i32, 1, i32], [0x60, 1, i32, 0], [0x60, 4, i32, i32, i32, i32, 1, i32]])),
    ...section(3, vec([[0], [1], [2]])),
    ...section(5, vec([[0, 1]])),
    ...section(6, vec([[i32, 1, 0x41, 0x80, 0x08, 0x0b]])),
    ...section(7, vec([[...str('memory'), 2, 0], [...str('core_alloc'), 0, 0], [...str('core_free'), 0, 1], [...str('core_call'), 0, 2]])),
    ...section(10, vec([alloc, free, call])),
    ...section(11, vec([[0, 0x41, 0, 0x0b, ...str('{"ok":')]])),
  ];
  return new WebAssembly.Module(new Uint8Array(bytes));
}

// A module that asks for a function outside WASI, as a core built against another
// page would.
function moduleImporting(moduleName: string, field: string): Uint8Array<ArrayBuffer> {
  return new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
    ...section(1, vec([[0x60, 0, 1, 0x7f]])),
    ...section(2, vec([[...str(moduleName), ...str(field), 0x00, 0]])),
  ]);
}

describe('core calls', () => {
  it('passes the arguments through wasm memory and reads the reply', () => {
    const core = coreFromModule(echoCoreModule());
    expect(core.call('commandFailureText', { failure: 'Could not save “Zürich”', error: 'full' })).toEqual(
      ok({ failure: 'Could not save “Zürich”', error: 'full' }),
    );
  });

  it('reports an abort as an error and answers the next call from a fresh instance', () => {
    const core = coreFromModule(echoCoreModule());
    const trapped = core.call('blockEnd', {} as never);
    expect(trapped.ok).toBe(false);
    if (!trapped.ok) expect(trapped.error).toMatch(/^The core failed in blockEnd: .*unreachable/);
    expect(core.call('formatDate', { date: '2026-11-02' })).toEqual(ok({ date: '2026-11-02' }));
  });

  it('refuses a module that needs an import the page does not provide, naming it', async () => {
    const text =
      'core.wasm needs the function env.local_offset, which this page does not provide ' +
      '(the page and the core come from different builds).';
    const bytes = moduleImporting('env', 'local_offset');
    const core = coreFromModule(new WebAssembly.Module(bytes));
    expect(core.call('formatDate', { date: '2026-11-02' })).toEqual(fail(text));

    const fetchFn = async () => new Response(bytes);
    await expect(loadCore('http://page/core.wasm', fetchFn as unknown as typeof fetch)).rejects.toThrow(text);
  });
});
