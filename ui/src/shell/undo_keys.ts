// Ctrl+Z (Cmd+Z on macOS) undoes the last plan change, except where the key belongs
// to the focused control: text fields, text areas and list boxes keep their own undo.
const NON_TEXT_INPUTS = new Set(['button', 'checkbox', 'radio', 'range', 'color', 'file', 'submit', 'reset', 'image']);

export function ownsUndoKey(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  if (target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement) return true;
  if (target instanceof HTMLInputElement) return !NON_TEXT_INPUTS.has(target.type);
  return (
    target.closest(
      '[contenteditable]:not([contenteditable="false"]), [role="listbox"], [role="textbox"], [role="combobox"]',
    ) !== null
  );
}

export function isUndoKey(e: KeyboardEvent): boolean {
  return (e.ctrlKey || e.metaKey) && !e.shiftKey && !e.altKey && e.key.toLowerCase() === 'z';
}
