// The week view's keys: Left and Right change the week, T goes to this week and
// Escape closes the open session, unless the focus is in a text field, a list
// box or an editable element, or Ctrl, Cmd or Alt is held.
export type WeekKey = 'previous' | 'next' | 'thisWeek' | 'close';

interface KeyPress {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  target: EventTarget | null;
}

function takesTyping(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  if (target.closest('input, textarea, select, [contenteditable=""], [contenteditable="true"]')) return true;
  return target.closest('[role="textbox"], [role="listbox"], [role="combobox"], [role="menu"]') !== null;
}

export function weekKeyOf(e: KeyPress): WeekKey | null {
  if (e.ctrlKey || e.metaKey || e.altKey || takesTyping(e.target)) return null;
  switch (e.key) {
    case 'ArrowLeft':
      return 'previous';
    case 'ArrowRight':
      return 'next';
    case 't':
    case 'T':
      return 'thisWeek';
    case 'Escape':
      return 'close';
    default:
      return null;
  }
}
