// Times as the races and goals forms read and write them.

// Two or three groups of digits separated by ":", every group after the first below
// 60: seconds (h:mm:ss or m:ss), or null when the text does not read.
export function readTime(text: string): number | null {
  const groups = text.trim().split(':');
  if (groups.length < 2 || groups.length > 3) return null;
  if (!groups.every((g) => /^\d+$/.test(g))) return null;
  const values = groups.map(Number);
  if (values.slice(1).some((v) => v >= 60)) return null;
  return values.reduce((sum, v) => sum * 60 + v, 0);
}

// h:mm:ss from an hour up, m:ss below; whole seconds, half a second rounding up.
export function formatTime(seconds: number): string {
  const total = Math.floor(seconds + 0.5);
  const h = Math.floor(total / 3600);
  const m = Math.floor((total % 3600) / 60);
  const s = String(total % 60).padStart(2, '0');
  return h > 0 ? `${h}:${String(m).padStart(2, '0')}:${s}` : `${m}:${s}`;
}

// One decimal, half a tenth rounding up.
export const oneDecimal = (value: number) => (Math.floor(value * 10 + 0.5 + 1e-9) / 10).toFixed(1);
