import { describe, expect, it } from 'vitest';
import { weekKeyOf } from './week_keys';

function press(key: string, target: EventTarget | null = document.body, mods: Partial<Record<string, boolean>> = {}) {
  return weekKeyOf({ key, ctrlKey: false, metaKey: false, altKey: false, ...mods, target });
}

function element(html: string, selector: string): Element {
  const host = document.createElement('div');
  host.innerHTML = html;
  document.body.append(host);
  return host.querySelector(selector)!;
}

describe('weekKeyOf', () => {
  it.each([
    ['ArrowLeft', 'previous'],
    ['ArrowRight', 'next'],
    ['t', 'thisWeek'],
    ['T', 'thisWeek'],
    ['Escape', 'close'],
    ['ArrowUp', null],
    ['Enter', null],
  ])('%s on the page means %s', (key, want) => {
    expect(press(key)).toBe(want);
  });

  it.each([['ctrlKey'], ['metaKey'], ['altKey']])('nothing while %s is held', (mod) => {
    expect(press('ArrowLeft', document.body, { [mod]: true })).toBeNull();
  });

  it.each([
    ['<input type="text">', 'input'],
    ['<textarea></textarea>', 'textarea'],
    ['<select><option>a</option></select>', 'select'],
    ['<div contenteditable="true"><b>x</b></div>', 'b'],
    ['<ul role="listbox"><li role="option">x</li></ul>', 'li'],
  ])('nothing while typing in %s', (html, selector) => {
    expect(press('ArrowRight', element(html, selector))).toBeNull();
    expect(press('t', element(html, selector))).toBeNull();
  });

  it('a button keeps the keys', () => {
    expect(press('ArrowRight', element('<button>x</button>', 'button'))).toBe('next');
  });
});
