import { decodeEnvelope, errorText, fail, type Result } from './result';
import type { Transport } from './transport';

export const SECRET_HEADER = 'X-Tarvolen-Secret';

// The dev server's face: the same commands and platform operations over HTTP on
// loopback, each request carrying the per-run secret the start URL handed us.
// The dev server only records a restart; the page then starts afresh (`restarted`,
// a reload) as the app's window would after the process restarted.
export function httpTransport(
  secret: string,
  fetchFn: typeof fetch = fetch.bind(globalThis),
  restarted: () => void = () => location.reload(),
): Transport {
  const post = async (path: string, body: string): Promise<Result<unknown>> => {
    let response: Response;
    try {
      response = await fetchFn(path, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', [SECRET_HEADER]: secret },
        body,
      });
    } catch (e) {
      return fail(`The dev server could not be reached: ${errorText(e)}`);
    }
    if (response.status === 403) return fail('The dev server refused the request.');
    const text = await response.text();
    if (!response.ok) return fail(`The dev server answered ${response.status}: ${text}`);
    return decodeEnvelope(text);
  };
  return {
    command: (name, argsJson) => post(`/api/command/${encodeURIComponent(name)}`, argsJson),
    platform: async (op, argsJson) => {
      const reply = await post(`/api/platform/${encodeURIComponent(op)}`, argsJson);
      if (op === 'restart' && reply.ok) restarted();
      return reply;
    },
  };
}
