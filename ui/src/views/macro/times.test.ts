import { describe, expect, it } from 'vitest';
import { formatTime, oneDecimal, readTime } from './times';

describe('reading a typed time', () => {
  it.each([
    ['3:08:12', 11292],
    [' 19:08 ', 1148],
    ['0:59', 59],
    ['75:00', 4500],
    ['3:00:00', 10800],
    ['1:60', null],
    ['1:00:60', null],
    ['3', null],
    ['1:2:3:4', null],
    ['1:xx', null],
    ['1:-5', null],
    [':30', null],
    ['', null],
  ])('%j reads as %j', (text, seconds) => {
    expect(readTime(text)).toBe(seconds);
  });
});

describe('writing a time', () => {
  it.each([
    [11292, '3:08:12'],
    [1148, '19:08'],
    [3599.5, '1:00:00'],
    [59.4, '0:59'],
    [36000, '10:00:00'],
  ])('%d s is %s', (seconds, text) => {
    expect(formatTime(seconds)).toBe(text);
  });

  it('rounds km to one decimal, ties up', () => {
    expect([21.0975, 21.05, 42.195, 5].map(oneDecimal)).toEqual(['21.1', '21.1', '42.2', '5.0']);
  });
});
