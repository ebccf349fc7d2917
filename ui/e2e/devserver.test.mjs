// The dev server's own guarantees: the bundle is served with MIME types, unknown
// paths are 404, and commands need the per-run secret.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { startDevServer } from './harness.mjs';

describe('the dev server', () => {
  let server;
  before(async () => {
    server = await startDevServer();
  });
  after(async () => {
    await server?.stop();
  });

  it('listens on loopback and serves the start page dark', async () => {
    assert.match(server.origin, /^http:\/\/127\.0\.0\.1:\d+$/);
    const response = await fetch(`${server.origin}/`);
    assert.equal(response.status, 200);
    assert.match(response.headers.get('content-type'), /^text\/html/);
    assert.match(await response.text(), /<html[^>]*data-theme="dark"[^>]*style="background:#090D11"/);
  });

  it('answers every bundle file with its MIME type and unknown paths with 404', async () => {
    const html = await (await fetch(`${server.origin}/index.html`)).text();
    const assets = [...html.matchAll(/(?:src|href)="\.\/([^"]+)"/g)].map((m) => m[1]);
    assert.ok(assets.some((a) => a.endsWith('.js')) && assets.some((a) => a.endsWith('.css')));
    const expected = { js: /^text\/javascript/, css: /^text\/css/, svg: /^image\/svg\+xml/ };
    for (const asset of assets) {
      const response = await fetch(`${server.origin}/${asset}`);
      assert.equal(response.status, 200, asset);
      assert.match(response.headers.get('content-type'), expected[asset.split('.').pop()], asset);
    }
    const wasm = await fetch(`${server.origin}/core.wasm`);
    assert.equal(wasm.headers.get('content-type'), 'application/wasm');
    assert.deepEqual([...new Uint8Array(await wasm.arrayBuffer()).slice(0, 4)], [0, 0x61, 0x73, 0x6d]);
    assert.equal((await fetch(`${server.origin}/no-such-file.js`)).status, 404);
  });

  it('refuses commands without the right secret', async () => {
    for (const secret of [undefined, '', 'wrong', `${server.secret}x`]) {
      const headers = secret === undefined ? {} : { 'X-Tarvolen-Secret': secret };
      const response = await fetch(`${server.origin}/api/command/get_settings`, { method: 'POST', headers, body: '{}' });
      assert.equal(response.status, 403, `secret ${JSON.stringify(secret)}`);
    }
    const scripted = await fetch(`${server.origin}/api/test/script`, { method: 'POST', body: '{}' });
    assert.equal(scripted.status, 403);
    const ok = await fetch(`${server.origin}/api/command/get_settings`, {
      method: 'POST',
      headers: { 'X-Tarvolen-Secret': server.secret },
      body: '{}',
    });
    assert.deepEqual(await ok.json(), { ok: {} });
  });

  it('answers dialogs from the script and refuses to open anything but web and mail links', async () => {
    const call = async (op, args) =>
      (
        await fetch(`${server.origin}/api/platform/${op}`, {
          method: 'POST',
          headers: { 'X-Tarvolen-Secret': server.secret },
          body: JSON.stringify(args),
        })
      ).json();
    await server.script({ dialogAnswers: ['season/plan.tarvolen'] });
    assert.deepEqual(await call('openDialog', { mode: 'file' }), { ok: 'season/plan.tarvolen' });
    assert.deepEqual(await call('openDialog', { mode: 'file' }), { ok: null });
    assert.deepEqual(await call('openUrl', { url: 'mailto:help@example.org' }), { ok: null });
    assert.deepEqual(await call('openUrl', { url: 'file:///etc/passwd' }), {
      error: 'Only web and e-mail links can be opened.',
    });
    assert.deepEqual(await call('appVersion', {}), { ok: '0.10.6' });
  });
});
