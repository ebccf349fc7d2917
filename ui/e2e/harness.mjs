// Shared set-up of the browser end-to-end tests: starts the dev server (with a fresh
// temporary data directory) and a headless Chromium, and stops both afterwards.
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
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
    // Runs a host command as the page does; resolves with the command's envelope.
    async command(name, args = {}) {
      const response = await fetch(`${url.origin}/api/command/${name}`, {
        method: 'POST',
        headers: { 'X-Tarvolen-Secret': secret },
        body: JSON.stringify(args),
      });
      return response.json();
    },
    async stop() {
      if (child.exitCode === null) child.kill('SIGTERM');
      return exited;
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
  return {
    context,
    async close() {
      await context.close();
      await rm(userDataDir, { recursive: true, force: true });
    },
  };
}
