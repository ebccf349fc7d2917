// Shared set-up of the browser end-to-end tests: starts the dev server (with a fresh
// temporary data directory) and a headless Chromium, and stops both afterwards.
import { spawn } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');

export const devServerPath = process.env.TARVOLEN_DEVSERVER ?? join(repoRoot, 'build', 'bin', 'tarvolen-devserver');
export const chromiumPath = process.env.TARVOLEN_CHROMIUM ?? '/usr/bin/chromium';

// Starts the dev server and resolves with its start URL (the one line it prints).
// `program` and `env` run another build of it (the mock-Garmin one) with its settings.
export async function startDevServer(args = [], { program = devServerPath, env = {} } = {}) {
  const child = spawn(program, args, { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, ...env } });
  const exited = new Promise((resolveExit) => child.once('exit', resolveExit));
  const startUrl = await new Promise((resolveUrl, reject) => {
    const lines = createInterface({ input: child.stdout });
    lines.once('line', (line) => resolveUrl(line.trim()));
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`the dev server exited with ${code} before it was ready`)));
  });
  const url = new URL(startUrl);
  const secret = url.searchParams.get('secret');
  return {
    startUrl,
    origin: url.origin,
    secret,
    // Test hooks: scripted dialog answers and command failures.
    async script(body) {
      const response = await fetch(`${url.origin}/api/test/script`, {
        method: 'POST',
        headers: { 'X-Tarvolen-Secret': secret },
        body: JSON.stringify(body),
      });
      if (!response.ok) throw new Error(`script refused: ${response.status}`);
    },
    // Runs a host command directly, as the page would; answers the value or throws
    // the error text.
    async command(name, args = {}) {
      const response = await fetch(`${url.origin}/api/command/${name}`, {
        method: 'POST',
        headers: { 'X-Tarvolen-Secret': secret, 'Content-Type': 'application/json' },
        body: JSON.stringify(args),
      });
      const reply = await response.json();
      if ('error' in reply) throw new Error(reply.error);
      return reply.ok;
    },
    stop: () => stopChild(child, exited),
  };
}

// Starts a loopback test server program (the mock Garmin server, the mock update
// site) and resolves once it printed its ready line: the line's space-separated words
// and `stop`.
// Asks a child program to stop and waits for it; one that has not ended after a few
// seconds is killed, so a stuck server cannot hold up the rest of the run.
async function stopChild(child, exited) {
  if (child.exitCode !== null || child.signalCode !== null) return exited;
  child.kill('SIGTERM');
  const timer = setTimeout(() => child.kill('SIGKILL'), 10000);
  try {
    return await exited;
  } finally {
    clearTimeout(timer);
  }
}

export async function startMockProgram(program, args, what) {
  const child = spawn(program, args, { stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = new Promise((resolveExit) => child.once('exit', resolveExit));
  const line = await new Promise((resolveLine, reject) => {
    createInterface({ input: child.stdout }).once('line', resolveLine);
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`${what} exited with ${code}`)));
  });
  return {
    words: line.trim().split(' '),
    stop: () => stopChild(child, exited),
  };
}

// A dev server past the first-run setup (with any further settings) and a browser,
// as most browser tests start; `stop` closes both.
export async function startOnboardedApp(settings = {}) {
  const server = await startDevServer();
  for (const [key, value] of Object.entries({ onboarded: '1', ...settings })) {
    await server.command('set_setting', { key, value });
  }
  const browser = await launchBrowser();
  return {
    server,
    browser,
    async stop() {
      await browser.close();
      await server.stop();
    },
  };
}

export async function launchBrowser() {
  const userDataDir = await mkdtemp(join(tmpdir(), 'tarvolen-e2e-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width: 1280, height: 820 },
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  // TARVOLEN_PAGE_CORE_WASM: serve the page this core.wasm instead of the bundle's,
  // to run the browser tests against another core build without rebuilding the
  // dev server.
  const pageCore = process.env.TARVOLEN_PAGE_CORE_WASM;
  if (pageCore) {
    const bytes = await readFile(pageCore);
    await context.route('**/core.wasm', (route) =>
      route.fulfill({ status: 200, contentType: 'application/wasm', body: bytes }),
    );
  }
  // TARVOLEN_PAGE_BUNDLE_DIR: serve the page's files (everything but the host's
  // /api/) from this folder, a `vite build --outDir` with core.wasm beside
  // index.html, to try UI changes without rebuilding the dev server.
  const pageBundle = process.env.TARVOLEN_PAGE_BUNDLE_DIR;
  if (pageBundle) {
    const root = resolve(pageBundle);
    await context.route(
      (url) => url.hostname === '127.0.0.1' && !url.pathname.startsWith('/api/'),
      async (route) => {
        const { pathname } = new URL(route.request().url());
        const file = resolve(root, `.${pathname === '/' ? '/index.html' : decodeURIComponent(pathname)}`);
        if (!file.startsWith(`${root}/`)) return route.fulfill({ status: 404, body: '' });
        const body = await readFile(file).catch(() => null);
        if (body === null) return route.fulfill({ status: 404, body: '' });
        return route.fulfill({ status: 200, contentType: contentTypeOf(file), body });
      },
    );
  }
  return {
    context,
    async close() {
      await context.close();
      await rm(userDataDir, { recursive: true, force: true });
    },
  };
}

const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
  '.png': 'image/png',
};

function contentTypeOf(file) {
  const dot = file.lastIndexOf('.');
  return CONTENT_TYPES[file.slice(dot)] ?? 'application/octet-stream';
}

// Collects what would show up as a fault in the browser: uncaught exceptions and
// console errors.
export function watchForErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console error: ${message.text()}`);
  });
  return errors;
}

// An activity row as the host lists it (snake_case columns).
export function activityRow(id, startLocal, fields = {}) {
  return {
    id,
    start_local: startLocal,
    sport_type: 'Run',
    name: 'Morning run',
    distance_m: 10000,
    moving_time_s: 3000,
    elapsed_time_s: 3050,
    elevation_gain_m: 40,
    avg_speed_mps: 3.33,
    max_speed_mps: null,
    avg_cadence: null,
    relative_effort: 42,
    calories: null,
    is_commute: false,
    is_trainer: false,
    tags: null,
    source: null,
    ...fields,
  };
}

// Answers the page's list_activities with these rows (the store has no command to
// add activities directly; imports and the Garmin sync are tested on their own).
export async function serveActivities(page, rows) {
  await page.route('**/api/command/list_activities', (route) =>
    route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify({ ok: rows }) }),
  );
}
