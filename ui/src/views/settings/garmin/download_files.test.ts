import { describe, expect, it } from 'vitest';
import { fail, ok, type FetchReport, type FilesStatus, type Result } from '../../../bridge';
import { downloadFiles, type DownloadSteps } from './download_files';

const report = (r: Partial<FetchReport>): FetchReport => ({
  downloaded: 0,
  remaining: 0,
  failed: [],
  unavailable: 0,
  rateLimited: false,
  ...r,
});

// A store of `total` candidates, `missing` of them without a file, that fills each
// batch from the newest missing one, as the host does.
function storeWith(total: number, missing: number) {
  const batches: number[] = [];
  const statuses: FilesStatus[] = [];
  const steps: DownloadSteps = {
    async fetchBatch() {
      const attempts = Math.min(25, missing);
      batches.push(attempts);
      missing -= attempts;
      return ok(report({ downloaded: attempts, remaining: missing }));
    },
    async reloadStatus() {
      const status = { have: total - missing, total, unavailable: 0 };
      statuses.push(status);
      return ok(status);
    },
    stopRequested: () => false,
  };
  return { steps, batches, statuses };
}

// Steps answering the given batch results in turn; the status always loads.
function scripted(answers: Array<Result<FetchReport>>, { stopAfter = Infinity } = {}) {
  let fetched = 0;
  const steps: DownloadSteps = {
    fetchBatch: async () => answers[fetched++] ?? fail('no more batches scripted'),
    reloadStatus: async () => ok({ have: 0, total: 40, unavailable: 0 }),
    stopRequested: () => fetched >= stopAfter,
  };
  return { steps, fetched: () => fetched };
}

const HTTP_500 = 'garmin:20123456792: Garmin answered HTTP 500 Internal Server Error for /download-service/files/activity/20123456792';

describe('downloading activity files in batches', () => {
  it('fetches 40 missing files as 25 then 15, reloading the counts after each batch', async () => {
    const store = storeWith(52, 40);
    expect(await downloadFiles(store.steps)).toBeNull();
    expect(store.batches).toEqual([25, 15]);
    expect(store.statuses.map((s) => s.have)).toEqual([37, 52]);
  });

  it.each([
    {
      name: 'a batch where every attempt failed ends the loop with the count and the first failure',
      answers: [ok(report({ remaining: 3, failed: [HTTP_500, 'garmin:7: the download has no .fit file', 'garmin:8: x'] }))],
      batches: 1,
      message: `3 file(s) could not be downloaded (e.g. ${HTTP_500}).`,
    },
    {
      name: 'a rate limit in the first batch with no failure shows the slow-down message',
      answers: [ok(report({ downloaded: 4, remaining: 36, rateLimited: true }))],
      batches: 1,
      message: 'Garmin asked Tarvolen to slow down. The download stopped; continue later.',
    },
    {
      name: 'failures collected over batches replace the slow-down message',
      answers: [
        ok(report({ downloaded: 24, remaining: 16, failed: ['garmin:5: disk full'] })),
        ok(report({ downloaded: 2, remaining: 14, failed: ['garmin:6: disk full'], rateLimited: true })),
      ],
      batches: 2,
      message: '2 file(s) could not be downloaded (e.g. garmin:5: disk full).',
    },
    {
      name: 'a batch that only marks files unavailable still goes on',
      answers: [ok(report({ unavailable: 25, remaining: 15 })), ok(report({ downloaded: 15, remaining: 0 }))],
      batches: 2,
      message: null,
    },
    {
      name: 'a command error ends the loop with its text, failures before it aside',
      answers: [
        ok(report({ downloaded: 20, remaining: 20, failed: ['garmin:5: disk full'] })),
        fail('A Garmin sync is already running.'),
      ],
      batches: 2,
      message: 'A Garmin sync is already running.',
    },
  ])('$name', async ({ answers, batches, message }) => {
    const run = scripted(answers);
    expect(await downloadFiles(run.steps)).toBe(message);
    expect(run.fetched()).toBe(batches);
  });

  it('stops after the running batch when asked, with files still missing', async () => {
    const run = scripted([ok(report({ downloaded: 25, remaining: 15 })), ok(report({ downloaded: 15 }))], {
      stopAfter: 1,
    });
    expect(await downloadFiles(run.steps)).toBeNull();
    expect(run.fetched()).toBe(1);
  });

  it('ends with the text of a status that could not be loaded', async () => {
    const run = scripted([ok(report({ downloaded: 25, remaining: 15 }))]);
    run.steps.reloadStatus = async () => fail('database is locked');
    expect(await downloadFiles(run.steps)).toBe('database is locked');
    expect(run.fetched()).toBe(1);
  });
});
