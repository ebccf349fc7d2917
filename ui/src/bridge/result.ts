// Every answer that crosses the bridge is one of these: a value or the one error text.
export type Result<T> = { ok: true; value: T } | { ok: false; error: string };

export const ok = <T>(value: T): Result<T> => ({ ok: true, value });
export const fail = <T = never>(error: string): Result<T> => ({ ok: false, error });

const UNREADABLE = 'The reply could not be read.';

// Reads an `{"ok": value}` / `{"error": "text"}` envelope, as the core and the dev
// server send them. Anything else becomes an error rather than a value.
export function decodeEnvelope(text: string): Result<unknown> {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return fail(UNREADABLE);
  }
  if (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed)) return fail(UNREADABLE);
  const record = parsed as Record<string, unknown>;
  if ('error' in record) {
    return typeof record.error === 'string' ? fail(record.error) : fail(UNREADABLE);
  }
  if ('ok' in record) return ok(record.ok);
  return fail(UNREADABLE);
}

// Reads a bare JSON value (the Qt bridge sends results without an envelope).
export function decodeValue(text: string): Result<unknown> {
  try {
    return ok(JSON.parse(text));
  } catch {
    return fail(UNREADABLE);
  }
}

export function errorText(e: unknown): string {
  if (e instanceof Error) return e.message;
  return String(e);
}
