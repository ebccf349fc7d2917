import { describe, expect, it } from 'vitest';
import { isUndoKey, ownsUndoKey } from './undo_keys';

// The element of `html` marked with id="t".
function target(html: string): Element {
  document.body.innerHTML = html;
  return document.getElementById('t')!;
}

describe('where Ctrl+Z belongs to the focused control', () => {
  it.each([
    ['a text input', '<input id="t" type="text">', true],
    ['a number input', '<input id="t" type="number">', true],
    ['an input without a type', '<input id="t">', true],
    ['a text area', '<textarea id="t"></textarea>', true],
    ['a select', '<select id="t"><option>a</option></select>', true],
    ['an option inside a list box', '<div role="listbox"><div id="t" role="option">a</div></div>', true],
    ['editable text', '<div id="t" contenteditable="true">a</div>', true],
    ['a checkbox', '<input id="t" type="checkbox">', false],
    ['a radio button', '<input id="t" type="radio">', false],
    ['a button', '<button id="t">Save</button>', false],
    ['the page', '<main id="t"></main>', false],
  ])('%s: %s', (_name, html, owns) => {
    expect(ownsUndoKey(target(html))).toBe(owns);
  });

  it.each([
    ['Ctrl+Z', { key: 'z', ctrlKey: true }, true],
    ['Cmd+Z', { key: 'z', metaKey: true }, true],
    ['Ctrl+Z with Caps Lock', { key: 'Z', ctrlKey: true }, true],
    ['Ctrl+Shift+Z (redo)', { key: 'Z', ctrlKey: true, shiftKey: true }, false],
    ['Z alone', { key: 'z' }, false],
    ['Ctrl+Y', { key: 'y', ctrlKey: true }, false],
  ])('%s is the undo key: %s', (_name, init, expected) => {
    expect(isUndoKey(new KeyboardEvent('keydown', init))).toBe(expected);
  });
});
