import { memo } from 'react';
import type { Block } from '../../bridge';
import type { LaneWeek } from '../../shell/macro_calls';
import {
  BAR_MAX,
  barHeight,
  blockLabel,
  blockWidth,
  HANDLE_MIN_WIDTH,
  kmRange,
  WEEK_BARS_MIN_WIDTH,
} from './geometry';
import type { DragMode } from './drag';
import { findingsLabel } from './timeline_model';

export const BLOCK_INSET = 6;
const HANDLE = 6;

interface BlockShapeProps {
  block: Block;
  x: number;
  y: number;
  height: number;
  ww: number;
  group: string;
  // The block's weeks as the core derived them, and the lane's scale.
  weeks: LaneWeek[];
  // Weeks of the block before its first week in `weeks` (those left of the window).
  barOffset: number;
  scale: number;
  commuteKm: number;
  badge: { count: number; worst: string } | undefined;
  selected: boolean;
  ghost: boolean;
  onPress(block: Block, mode: DragMode, e: React.PointerEvent): void;
  onKey(block: Block, e: React.KeyboardEvent): void;
}

function tooltip(block: Block, commuteKm: number): string {
  const commute = block.lane === 'ride' ? ` (+${commuteKm} commute)` : '';
  return (
    `${block.name}: ${block.weeks} wk, ${block.startKm} → ${block.peakKm} km${commute}. ` +
    'Drag to move, drag an edge to resize.'
  );
}

// Props equal when the week list holds the same weeks: a lane derived again keeps
// the week objects of the blocks that did not change.
function sameProps(a: BlockShapeProps, b: BlockShapeProps): boolean {
  for (const key of Object.keys(a) as (keyof BlockShapeProps)[]) {
    if (key === 'weeks') {
      if (a.weeks.length !== b.weeks.length || a.weeks.some((w, i) => w !== b.weeks[i])) return false;
    } else if (key === 'block') {
      // A reloaded plan brings new objects for unchanged blocks.
      if (a.block !== b.block && JSON.stringify(a.block) !== JSON.stringify(b.block)) return false;
    } else if (key === 'badge') {
      if (a.badge?.count !== b.badge?.count || a.badge?.worst !== b.badge?.worst) return false;
    } else if (!Object.is(a[key], b[key])) return false;
  }
  return true;
}

export const BlockShape = memo(function BlockShape(p: BlockShapeProps) {
  const { block, x, y, height, ww } = p;
  const width = Math.max(1, blockWidth(block.weeks, ww));
  const label = blockLabel(block.name, width, block.startKm, block.peakKm);
  const bottom = y + height - 4;
  const classes = ['tl-block', `group-${p.group}`];
  if (p.selected) classes.push('selected');
  if (p.ghost) classes.push('ghost');
  return (
    <g
      className={classes.join(' ')}
      data-block-id={block.id}
      tabIndex={p.ghost ? undefined : 0}
      role={p.ghost ? undefined : 'button'}
      aria-pressed={p.ghost ? undefined : p.selected}
      aria-label={`${block.name}, ${block.weeks} weeks, ${kmRange(block.startKm, block.peakKm)} km`}
      onPointerDown={p.ghost ? undefined : (e) => p.onPress(block, 'move', e)}
      onKeyDown={p.ghost ? undefined : (e) => p.onKey(block, e)}
      onClick={(e) => e.stopPropagation()}
    >
      <title>{tooltip(block, p.commuteKm)}</title>
      <rect className="tl-block-body" x={x} y={y} width={width} height={height} rx={4} />
      {ww >= WEEK_BARS_MIN_WIDTH &&
        p.weeks.map((week, i) => {
          const h = Math.min(BAR_MAX, barHeight(week.km, p.scale));
          return (
            <rect
              key={week.weekStart}
              className="tl-block-bar"
              x={x + (i + p.barOffset) * ww}
              y={bottom - h}
              width={Math.max(1, ww - 2)}
              height={h}
            />
          );
        })}
      {label.text !== null && (
        // A nested viewport clips the texts to the block.
        <svg x={x} y={y} width={Math.max(0, width - (p.badge ? 16 : 2))} height={height} className="tl-block-texts">
          <text className="tl-block-name" x={6} y={15}>
            {label.text}
          </text>
          {label.km !== null && (
            <text className="tl-block-km" x={6} y={29}>
              {label.km}
            </text>
          )}
        </svg>
      )}
      {p.badge && (
        <g className={`tl-badge tone-${p.badge.worst}`} role="img" aria-label={findingsLabel(p.badge.count)}>
          <title>{findingsLabel(p.badge.count)}</title>
          <circle cx={x + width - 8} cy={y + 8} r={6} />
          <text x={x + width - 8} y={y + 12} textAnchor="middle">
            !
          </text>
        </g>
      )}
      {!p.ghost && width >= HANDLE_MIN_WIDTH && (
        <>
          <rect
            className="tl-handle"
            data-handle="left"
            x={x}
            y={y}
            width={HANDLE}
            height={height}
            onPointerDown={(e) => {
              e.stopPropagation();
              p.onPress(block, 'left', e);
            }}
          />
          <rect
            className="tl-handle"
            data-handle="right"
            x={x + width - HANDLE}
            y={y}
            width={HANDLE}
            height={height}
            onPointerDown={(e) => {
              e.stopPropagation();
              p.onPress(block, 'right', e);
            }}
          />
        </>
      )}
    </g>
  );
}, sameProps);
