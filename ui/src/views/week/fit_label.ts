// A block's name shortened to the width of its run of weeks under the strip:
// a trailing part in parentheses goes first, then the name is cut with "…" when
// at least three characters still fit; otherwise nothing is written.
export const CHAR_PX = 6.2;

export function fitLabel(name: string, widthPx: number): string {
  const fits = (text: string) => text.length * CHAR_PX <= widthPx;
  if (fits(name)) return name;
  const bare = name.replace(/\s*\([^()]*\)\s*$/, '');
  if (bare !== name && fits(bare)) return bare;
  const room = Math.floor(widthPx / CHAR_PX) - 1;
  return room >= 3 ? `${bare.slice(0, room).trimEnd()}…` : '';
}
