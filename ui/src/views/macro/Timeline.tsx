import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { flushSync } from 'react-dom';
import type { Block, Race } from '../../bridge';
import type { WeekActual } from '../../shell/macro_calls';
import { BLOCK_INSET, BlockShape } from './BlockShape';
import { dragBounds, dragOutcome, reindexFromStart, type DragMode } from './drag';
import {
  BAR_MAX,
  barHeight,
  dateAxis,
  LABEL_COLUMN,
  laneScale,
  RACE_LABEL_MIN_WEEK,
  raceLabel,
  raceMarkerSize,
  RIDE_SCALE_FLOOR,
  rowHeight,
  ROWS,
  rowTop,
  RUN_SCALE_FLOOR,
  TIMELINE_HEIGHT,
  timelineWidth,
  weeksFrom,
  weekWidth,
} from './geometry';
import { PLAN_MIME } from './PlanLibrary';
import type { TimelineActions, TimelineData } from './timeline_model';
import { WeekTooltip } from './WeekTooltip';

interface Drag {
  block: Block;
  mode: DragMode;
  x0: number;
  pointerId: number;
  lastX: number;
  moved: boolean;
  frame: number | null;
  candidate: Block | null;
  key: string;
}

interface DragTip {
  x: number;
  block: Block;
}

const LANES = [
  { lane: 'run', row: 'run' },
  { lane: 'ride', row: 'ride' },
] as const;

// The season as SVG: two lanes of blocks over the window, races above, actual
// volume under each lane, a date axis and today's line. Blocks are dragged to move,
// dragged at an edge to resize, clicked to select; the moved block is previewed
// through `preview` once per animation frame and saved on release when it moved.
// Memoised, as are its blocks, race markers and actual bars: each draws again only
// when what it shows changed.
export const Timeline = memo(function Timeline({
  data,
  actions,
  selectedId,
  drop,
}: {
  data: TimelineData;
  actions: TimelineActions;
  selectedId: string | null;
  // While the library is open: its plan's length, and where it was dropped.
  drop: { weeks: number; onDrop(weekStart: string): void } | null;
}) {
  const holder = useRef<HTMLDivElement>(null);
  const [measured, setMeasured] = useState<number | null>(null);
  useLayoutEffect(() => {
    const node = holder.current;
    if (!node) return;
    setMeasured(node.clientWidth);
    const observer = new ResizeObserver(() => setMeasured(node.clientWidth));
    observer.observe(node);
    return () => observer.disconnect();
  }, []);

  const width = timelineWidth(measured);
  const from = data.weeks[0];
  const ww = weekWidth(width, data.weeks.length);
  const xOfDate = (date: string) => LABEL_COLUMN + weeksFrom(from, date) * ww;

  const scales = useMemo(() => {
    let runActual: number[] = [];
    let rideActual: number[] = [];
    for (const week of data.weeks) {
      const a = data.actuals.get(week);
      if (a) {
        runActual.push(a.runKm);
        rideActual.push(a.rideKm);
      }
    }
    return {
      run: laneScale(RUN_SCALE_FLOOR, data.run.map((w) => w.km), runActual),
      ride: laneScale(RIDE_SCALE_FLOOR, data.ride.map((w) => w.km), rideActual),
    };
  }, [data.weeks, data.run, data.ride, data.actuals]);

  const axis = useMemo(() => dateAxis(from, data.weeks.length, ww), [from, data.weeks.length, ww]);

  // --- dragging ---
  const drag = useRef<Drag | null>(null);
  // The click that follows a press on a block lands on the SVG (it holds the pointer
  // capture); it must not clear the selection the press just made.
  const pressedBlock = useRef(false);
  const [dragTip, setDragTip] = useState<DragTip | null>(null);
  const latest = useRef({ data, actions, ww });
  latest.current = { data, actions, ww };

  const candidateFor = (d: Drag, shift: number): Block => {
    const { data: current, actions: act } = latest.current;
    const lane = current.plan.blocks.filter((b) => b.lane === d.block.lane);
    const moved = dragOutcome(d.mode, shift, d.block.weeks, dragBounds(d.block, lane));
    if (moved.startShift === 0 && moved.weeks === d.block.weeks) return d.block;
    const startWeek = moved.startShift === 0 ? d.block.startWeek : act.addWeeks(d.block.startWeek, moved.startShift);
    if (d.mode === 'move') return { ...d.block, startWeek };
    const reindexed = d.mode === 'left' ? reindexFromStart(d.block, moved.startShift) : {};
    return act.trim({ ...d.block, ...reindexed, startWeek, weeks: moved.weeks });
  };

  const frame = () => {
    const d = drag.current;
    if (!d) return;
    d.frame = null;
    const shift = Math.round((d.lastX - d.x0) / latest.current.ww);
    if (shift !== 0) d.moved = true;
    if (!d.moved) return;
    const candidate = candidateFor(d, shift);
    const key = `${candidate.startWeek}/${candidate.weeks}`;
    if (key === d.key) return;
    d.key = key;
    d.candidate = candidate;
    // Painted in this frame: the preview is derived and drawn before the browser paints.
    flushSync(() => {
      latest.current.actions.preview(candidate === d.block ? null : candidate);
      setDragTip({ x: d.lastX, block: candidate });
    });
  };

  const pressNow = (block: Block, mode: DragMode, e: React.PointerEvent) => {
    if (e.button !== 0) return;
    pressedBlock.current = false;
    e.preventDefault();
    (e.currentTarget as Element).closest('svg')?.setPointerCapture(e.pointerId);
    drag.current = {
      block,
      mode,
      x0: e.clientX,
      lastX: e.clientX,
      pointerId: e.pointerId,
      moved: false,
      frame: null,
      candidate: null,
      key: `${block.startWeek}/${block.weeks}`,
    };
  };

  const onPointerMove = (e: React.PointerEvent) => {
    const d = drag.current;
    if (d && d.pointerId === e.pointerId) {
      d.lastX = e.clientX;
      if (d.frame === null) d.frame = requestAnimationFrame(frame);
      return;
    }
    updateHover(e);
  };

  const finish = (e: React.PointerEvent, cancelled: boolean) => {
    const d = drag.current;
    if (!d || d.pointerId !== e.pointerId) return;
    if (d.frame !== null) cancelAnimationFrame(d.frame);
    drag.current = null;
    pressedBlock.current = true;
    setDragTip(null);
    if (cancelled) {
      actions.preview(null);
      return;
    }
    if (!d.moved) {
      actions.select(d.block.id);
      return;
    }
    const shift = Math.round((e.clientX - d.x0) / ww);
    const final = candidateFor(d, shift);
    if (final.startWeek !== d.block.startWeek || final.weeks !== d.block.weeks) actions.commit(final);
    else actions.preview(null);
  };

  useEffect(
    () => () => {
      if (drag.current?.frame != null) cancelAnimationFrame(drag.current.frame);
    },
    [],
  );

  // --- keyboard ---
  const keyNow = (block: Block, e: React.KeyboardEvent) => {
    const step = (mode: DragMode, shift: number) => {
      e.preventDefault();
      const d = { block, mode } as Drag;
      const moved = candidateFor(d, shift);
      actions.select(block.id);
      if (moved !== block) actions.move(moved);
    };
    if (e.key === 'ArrowLeft') step(e.shiftKey ? 'right' : 'move', -1);
    else if (e.key === 'ArrowRight') step(e.shiftKey ? 'right' : 'move', 1);
    else if (e.key === 'Delete' || e.key === 'Backspace') {
      e.preventDefault();
      actions.remove(block.id);
    } else if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      actions.select(block.id);
    }
  };

  // Blocks are memoised: they get handlers that stay the same and call the latest.
  const handlers = useRef({ pressNow, keyNow });
  handlers.current = { pressNow, keyNow };
  const onPress = useCallback(
    (block: Block, mode: DragMode, e: React.PointerEvent) => handlers.current.pressNow(block, mode, e),
    [],
  );
  const onBlockKey = useCallback((block: Block, e: React.KeyboardEvent) => handlers.current.keyNow(block, e), []);

  // --- hover and clicks on the lanes ---
  const [hover, setHover] = useState<{ index: number; x: number; y: number } | null>(null);
  const weekAt = (e: React.MouseEvent): number | null => {
    const svg = (e.currentTarget as Element).closest('svg');
    if (!svg) return null;
    const x = e.clientX - svg.getBoundingClientRect().left - LABEL_COLUMN;
    const index = Math.floor(x / ww);
    return x < 0 || index >= data.weeks.length ? null : index;
  };
  const updateHover = (e: React.PointerEvent) => {
    const index = weekAt(e);
    const box = holder.current?.getBoundingClientRect();
    if (index === null || !box) {
      if (hover) setHover(null);
      return;
    }
    if (hover?.index === index) return;
    setHover({ index, x: LABEL_COLUMN + (index + 1) * ww, y: e.clientY - box.top });
  };

  const onLaneClick = (lane: 'run' | 'ride', e: React.MouseEvent) => {
    e.stopPropagation();
    const index = weekAt(e);
    if (index === null) return;
    const week = (lane === 'run' ? data.run : data.ride)[index];
    if (week.blockId === null) actions.pickSlot(lane, week.weekStart);
    else actions.select(null);
  };
  const onDoubleClick = (e: React.MouseEvent) => {
    const index = weekAt(e);
    if (index !== null) actions.openWeek(data.weeks[index]);
  };

  // --- the library plan dropped on the Running lane ---
  const [dropAt, setDropAt] = useState<number | null>(null);
  const planDragged = (e: React.DragEvent) => drop !== null && e.dataTransfer.types.includes(PLAN_MIME);
  const onDragOver = (e: React.DragEvent) => {
    if (!planDragged(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
    const index = weekAt(e);
    if (index !== dropAt) setDropAt(index);
  };
  const onDrop = (e: React.DragEvent) => {
    if (!planDragged(e)) return;
    e.preventDefault();
    const index = weekAt(e);
    setDropAt(null);
    if (index !== null) drop!.onDrop(data.weeks[index]);
  };

  // --- what is drawn ---
  const windowEnd = data.weeks.length;
  const blocksOf = (lane: 'run' | 'ride') =>
    data.plan.blocks.filter((b) => {
      if (b.lane !== lane) return false;
      const start = weeksFrom(from, b.startWeek);
      return start < windowEnd && start + b.weeks > 0;
    });
  const indexOf = useMemo(() => new Map(data.weeks.map((w, i) => [w, i])), [data.weeks]);
  const lastWeek = data.weeks[data.weeks.length - 1];
  const racesShown = data.plan.races.filter((r) => {
    const w = weeksFrom(from, r.date);
    return w >= 0 && w < windowEnd + 1 && r.date.length === 10;
  });
  racesShown.sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  // Room for a race's label: up to the next marker, or the end of the timeline.
  const labelRoom = (i: number) => {
    const next = racesShown[i + 1];
    const x = xOfDate(racesShown[i].date);
    return (next ? xOfDate(next.date) - 10 : width) - x - 12;
  };
  const todayX = xOfDate(data.today);
  const commuteRuns = useMemo(() => {
    const runs: { start: number; end: number; km: number }[] = [];
    data.ride.forEach((w, i) => {
      const last = runs[runs.length - 1];
      if (w.baselineKm <= 0) return;
      if (last && last.end === i && last.km === w.baselineKm) last.end = i + 1;
      else runs.push({ start: i, end: i + 1, km: w.baselineKm });
    });
    return runs;
  }, [data.ride]);

  const laneTitle = 'Click an empty spot to add a block here';

  return (
    <div className="timeline" ref={holder}>
      <svg
        className="timeline-svg"
        width={width}
        height={TIMELINE_HEIGHT}
        role="group"
        aria-label={`Season timeline from ${from} to ${lastWeek}`}
        onPointerMove={onPointerMove}
        onPointerUp={(e) => finish(e, false)}
        onPointerCancel={(e) => finish(e, true)}
        onPointerLeave={() => setHover(null)}
        onClick={() => {
          if (pressedBlock.current) pressedBlock.current = false;
          else actions.select(null);
        }}
        onDoubleClick={onDoubleClick}
      >
        <defs>
          <clipPath id="tl-weeks-clip">
            <rect x={LABEL_COLUMN} y={0} width={width - LABEL_COLUMN} height={TIMELINE_HEIGHT} />
          </clipPath>
        </defs>
        <RowLines width={width} />
        {LANES.map(({ lane, row }) => (
          <rect
            key={lane}
            className="tl-lane"
            data-lane={lane}
            x={LABEL_COLUMN}
            y={rowTop(row)}
            width={width - LABEL_COLUMN}
            height={rowHeight(row)}
            onClick={(e) => onLaneClick(lane, e)}
            onDragOver={lane === 'run' ? onDragOver : undefined}
            onDragLeave={lane === 'run' ? () => setDropAt(null) : undefined}
            onDrop={lane === 'run' ? onDrop : undefined}
          >
            <title>{laneTitle}</title>
          </rect>
        ))}
        {hover && (
          <rect
            className="tl-hover"
            x={LABEL_COLUMN + hover.index * ww}
            y={rowTop('races')}
            width={ww}
            height={TIMELINE_HEIGHT - rowTop('races')}
          />
        )}
        <DateAxis axis={axis} />
        <CommuteBands runs={commuteRuns} ww={ww} />
        <g clipPath="url(#tl-weeks-clip)">
        {LANES.map(({ lane, row }) =>
          blocksOf(lane).map((block) => {
            const start = weeksFrom(from, block.startWeek);
            const weeks = (lane === 'run' ? data.run : data.ride).filter((w) => w.blockId === block.id);
            const first = weeks.length ? indexOf.get(weeks[0].weekStart)! : Math.max(0, start);
            return (
              <BlockShape
                key={block.id}
                block={block}
                x={LABEL_COLUMN + start * ww + 1}
                y={rowTop(row) + BLOCK_INSET}
                height={rowHeight(row) - 2 * BLOCK_INSET}
                ww={ww}
                group={data.groupOf(block.kind)}
                weeks={weeks}
                barOffset={first - start}
                scale={lane === 'run' ? scales.run : scales.ride}
                commuteKm={data.plan.commute.kmPerWeek}
                badge={data.badges.get(block.id)}
                selected={block.id === selectedId}
                ghost={data.ghosts.has(block.id)}
                onPress={onPress}
                onKey={onBlockKey}
              />
            );
          }),
        )}
        </g>
        {(['run', 'ride'] as const).map((lane) => (
          <ActualBars
            key={lane}
            lane={lane}
            weeks={data.weeks}
            actuals={data.actuals}
            scale={lane === 'run' ? scales.run : scales.ride}
            ww={ww}
          />
        ))}
        {racesShown.map((race, i) => (
          <RaceMarker
            key={race.id}
            race={race}
            x={xOfDate(race.date)}
            labelRoom={ww >= RACE_LABEL_MIN_WEEK ? labelRoom(i) : 0}
            formatDate={actions.formatDate}
            onSelect={actions.selectRace}
          />
        ))}
        {dropAt !== null && drop && (
          <g className="tl-drop" aria-hidden="true">
            <rect
              x={LABEL_COLUMN + dropAt * ww}
              y={rowTop('run') + 2}
              width={drop.weeks * ww}
              height={rowHeight('run') - 4}
              rx={4}
            />
            <text x={LABEL_COLUMN + dropAt * ww + 6} y={rowTop('run') + 16}>
              Starts {actions.formatDate(data.weeks[dropAt])}
            </text>
          </g>
        )}
        {todayX >= LABEL_COLUMN && todayX <= width && (
          <g className="tl-today" aria-hidden="true">
            <line x1={todayX} x2={todayX} y1={rowTop('races')} y2={TIMELINE_HEIGHT} />
            <text x={todayX + 4} y={rowTop('races') + 12}>
              Today
            </text>
          </g>
        )}
      </svg>
      {dragTip ? (
        <DragTooltip tip={dragTip} holder={holder.current} formatDate={actions.formatDate} />
      ) : (
        hover && (
          <WeekTooltip
            x={hover.x}
            y={hover.y}
            width={width}
            weekStart={data.weeks[hover.index]}
            run={data.run[hover.index]}
            ride={data.ride[hover.index]}
            actual={data.actuals.get(data.weeks[hover.index])}
            today={data.today}
            blocks={data.plan.blocks}
            formatDate={actions.formatDate}
          />
        )
      )}
    </div>
  );
});

// A lane's actual weekly km under it, one bar per week with data.
const ActualBars = memo(function ActualBars({
  lane,
  weeks,
  actuals,
  scale,
  ww,
}: {
  lane: 'run' | 'ride';
  weeks: string[];
  actuals: Map<string, WeekActual>;
  scale: number;
  ww: number;
}) {
  const row = lane === 'run' ? 'runActual' : 'rideActual';
  const bottom = rowTop(row) + rowHeight(row) - 2;
  return (
    <g className={`tl-actual tl-actual-${lane}`}>
      {weeks.map((week, i) => {
        const actual = actuals.get(week);
        const km = actual ? (lane === 'run' ? actual.runKm : actual.rideKm) : 0;
        if (km <= 0) return null;
        const h = Math.min(BAR_MAX, barHeight(km, scale));
        return (
          <rect key={week} x={LABEL_COLUMN + i * ww + 1} y={bottom - h} width={Math.max(1, ww - 2)} height={h} />
        );
      })}
    </g>
  );
});

function DragTooltip({
  tip,
  holder,
  formatDate,
}: {
  tip: DragTip;
  holder: HTMLDivElement | null;
  formatDate: (d: string) => string;
}) {
  const left = holder ? tip.x - holder.getBoundingClientRect().left : 0;
  return (
    <div className="tl-tooltip tl-drag-tooltip" role="status" style={{ left: Math.max(0, left + 12), top: 96 }}>
      <strong>{tip.block.name}</strong>
      <span>Starts {formatDate(tip.block.startWeek)}</span>
      <span>Length {tip.block.weeks} weeks</span>
      <span className="muted">Release to save · drag back to cancel</span>
    </div>
  );
}

const RaceMarker = memo(function RaceMarker({
  race,
  x,
  labelRoom,
  formatDate,
  onSelect,
}: {
  race: Race;
  x: number;
  labelRoom: number;
  formatDate: (d: string) => string;
  onSelect: (race: Race) => void;
}) {
  const size = raceMarkerSize(race.priority);
  const base = rowTop('races') + rowHeight('races') - 8;
  const top = base - size;
  const half = size / 2 + 1;
  const tentative = race.tentative === true;
  const title =
    `${race.name} · ${formatDate(race.date)}` + (tentative ? ' (date TBC)' : '') + ` · ${race.priority} race`;
  const classes = `tl-race prio-${race.priority}${tentative ? ' tentative' : ''}`;
  return (
    <g
      className={classes}
      tabIndex={0}
      role="button"
      aria-label={title}
      onClick={(e) => {
        e.stopPropagation();
        onSelect(race);
      }}
      onKeyDown={(e) => {
        if (e.key === 'Enter' || e.key === ' ') {
          e.preventDefault();
          onSelect(race);
        }
      }}
    >
      <title>{title}</title>
      <path className="tl-race-summit" d={`M${x - half},${base} L${x},${top} L${x + half},${base} Z`} />
      {race.priority === 'A' && (
        <path
          className="tl-race-cap"
          d={`M${x - half * 0.4},${top + size * 0.4} L${x},${top} L${x + half * 0.4},${top + size * 0.4} Z`}
        />
      )}
      {labelRoom > 0 && (
        <svg x={x + half + 3} y={base - 16} width={labelRoom} height={20} className="tl-race-label-box">
          <text className="tl-race-label" x={0} y={14}>
            {raceLabel(race.name, tentative)}
          </text>
        </svg>
      )}
    </g>
  );
});

// The rows' lines and labels: they change only with the width.
const RowLines = memo(function RowLines({ width }: { width: number }) {
  return (
    <>
      {ROWS.map((row) => (
        <g key={row.id}>
          {row.id !== 'axis' && (
            <line
              className="tl-row-line"
              x1={0}
              x2={width}
              y1={rowTop(row.id) + 0.5}
              y2={rowTop(row.id) + 0.5}
            />
          )}
          <text className="tl-row-label" x={0} y={rowTop(row.id) + row.height / 2 + 4}>
            {row.label}
          </text>
        </g>
      ))}
    </>
  );
});

// Month ticks and the month and year labels: they change only with the window and the
// week width.
const DateAxis = memo(function DateAxis({ axis }: { axis: ReturnType<typeof dateAxis> }) {
  return (
    <g className="tl-axis" aria-hidden="true">
      {axis.ticks.map((t) => (
        <line key={t.x} x1={LABEL_COLUMN + t.x} x2={LABEL_COLUMN + t.x} y1={4} y2={34} />
      ))}
      {axis.labels.map((l) => {
        // A month beside its year: the year goes under the month name.
        const [first, year] = l.text.split(' ');
        const isYear = year === undefined && /^\d{4}$/.test(first);
        return (
          <text key={`${l.x}-${l.text}`} x={LABEL_COLUMN + l.x + 4} y={15}>
            <tspan className={isYear ? 'tl-year' : undefined}>{first}</tspan>
            {year && (
              <tspan className="tl-year" x={LABEL_COLUMN + l.x + 4} y={29}>
                {year}
              </tspan>
            )}
          </text>
        );
      })}
    </g>
  );
});

// The commute baseline under the Cycling lane, one band per run of weeks with the same km.
const CommuteBands = memo(function CommuteBands({
  runs,
  ww,
}: {
  runs: { start: number; end: number; km: number }[];
  ww: number;
}) {
  return (
    <>
      {runs.map((run) => (
        <rect
          key={run.start}
          className="tl-commute"
          x={LABEL_COLUMN + run.start * ww}
          y={rowTop('ride') + rowHeight('ride') - 4}
          width={(run.end - run.start) * ww}
          height={3}
        >
          <title>{`Commute baseline: ${run.km} km/week`}</title>
        </rect>
      ))}
    </>
  );
});
