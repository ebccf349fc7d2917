import type { Settings } from '../bridge';

// Settings changed on screen while a load may be reading the stored ones. A change is
// shown at once and written afterwards; a load whose read began before the write had
// finished may answer the older value, and must not put it back on screen. So each
// change is kept until a read that began after its write has seen it, and laid over
// the values of every read that began earlier.
export interface SettingChanges {
  // A change shown at once; `written` once it is stored, `failed` when the write
  // failed (the stored value then stands).
  begin(key: string, value: string): { written(): void; failed(): void };
  // The mark of a read of the stored settings about to begin.
  readBegins(): number;
  // The settings a read from `mark` answered, with every change it may have missed
  // laid over them.
  merge(mark: number, read: Settings): Settings;
}

interface Change {
  value: string;
  // The clock when its write finished; null while it is being written.
  writtenAt: number | null;
}

export function createSettingChanges(): SettingChanges {
  // Ticks at every change and every finished write, so marks order them.
  let clock = 0;
  const changes = new Map<string, Change>();
  return {
    begin(key, value) {
      clock += 1;
      const change: Change = { value, writtenAt: null };
      changes.set(key, change);
      return {
        written() {
          clock += 1;
          change.writtenAt = clock;
        },
        failed() {
          if (changes.get(key) === change) changes.delete(key);
        },
      };
    },
    readBegins: () => clock,
    merge(mark, read) {
      const merged = { ...read };
      for (const [key, change] of changes) {
        // Written before the read began: the read has it, and so will every later one.
        if (change.writtenAt !== null && change.writtenAt <= mark) changes.delete(key);
        else merged[key] = change.value;
      }
      return merged;
    },
  };
}
