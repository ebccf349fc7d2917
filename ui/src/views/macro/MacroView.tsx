import { Component, useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import type { Block, Finding, Race } from '../../bridge';
import '../../styles/macro.css';
import type { ViewProps } from '../view_props';
import { BlockEditor } from './BlockEditor';
import type { BlockTemplate } from '../../shell/macro_calls';
import { BlockLibrary, type PickedSlot } from './BlockLibrary';
import { BlocksTable } from './BlocksTable';
import { CommuteForm } from './CommuteForm';
import { FindingsPanel } from './FindingsPanel';
import { WEEKS_BEFORE, ZOOMS, type Zoom } from './geometry';
import { Legend } from './Legend';
import { badgesOf, useActuals, useLaneWeeks, useSeasonWindow, withBlock } from './season_data';
import { GoalsCard } from './GoalsCard';
import { PlanLibrary, type LibraryPreview } from './PlanLibrary';
import { RacesCard } from './RacesCard';
import { SharePanel, type ShareData } from './SharePanel';
import { Timeline } from './Timeline';
import { useAfterPaintOrNow } from '../use_after_paint';
import { useLatestCallback } from './use_latest_callback';
import { useSaveAfterPaint } from './use_save_after_paint';
import type { TimelineActions, TimelineData } from './timeline_model';

export const TIMELINE_HINT =
  'Drag a block to move it, drag its edges to resize, click it to edit. Click an empty spot in a lane to add a block there. Click a race marker to edit the race. Double-click a week to open it.';
const KEYBOARD_HINT =
  'With the keyboard: Tab to a block, Left/Right move it one week, Shift+Left/Right change its end, Delete removes it, Escape clears the selection.';

export function MacroView(props: ViewProps) {
  if (!props.state.plan.plan) return <p className="muted">Loading your plan…</p>;
  return (
    <Failsafe>
      <MacroPlan {...props} />
    </Failsafe>
  );
}

function MacroPlan({ state, actions, workspace, today }: ViewProps) {
  const plan = state.plan.plan!;
  const macro = workspace.macro;
  const [zoom, setZoom] = useState<Zoom>(1);
  const [selectedId, setSelectedId] = useState<string | null>(state.ui.macroBlock);
  const [preview, setPreview] = useState<Block | null>(null);
  // A keyboard move drawn ahead of its save: the timeline alone shows it, as the
  // save follows right after its frame.
  const [moving, setMoving] = useState<Block | null>(null);
  const [showTable, setShowTable] = useState(false);
  const [slot, setSlot] = useState<PickedSlot | null>(null);
  const [libraryOpen, setLibraryOpen] = useState(false);
  const [shareOpen, setShareOpen] = useState(false);
  const [library, setLibrary] = useState<LibraryPreview | null>(null);
  const [droppedWeek, setDroppedWeek] = useState<{ weekStart: string; at: number } | null>(null);
  const [raceToEdit, setRaceToEdit] = useState<{ raceId: string; at: number } | null>(null);

  useEffect(() => setSelectedId(state.ui.macroBlock), [state.ui.macroBlock]);
  // A selected block that no longer exists (deleted, undone) is no longer selected.
  const selected = plan.blocks.find((b) => b.id === selectedId) ?? null;

  const win = useSeasonWindow(workspace, today, zoom);
  // With the library open, the timeline and the checks show its fitted plan.
  const base = useMemo(() => (library ? { ...plan, blocks: library.fit.preview } : plan), [plan, library]);
  const drawn = moving ?? preview;
  const lanes = useLaneWeeks(macro, base, drawn, win);
  const actuals = useActuals(macro, state.activities.list);
  const actualList = useMemo(() => [...actuals.values()], [actuals]);
  const hasRideActuals = useMemo(() => actualList.some((w) => w.rideKm > 0), [actualList]);
  const shown = useMemo(() => withBlock(base, drawn), [base, drawn]);
  const checkedPlan = useMemo(() => withBlock(base, preview), [base, preview]);

  // The checks follow the plan shown one frame behind the timeline, so neither a drag
  // frame nor a saved change waits for them. The plan shown and the stored plan settle
  // together: the frame of a change never asks for the checks of the plan before it.
  // A keyboard move is checked once, when saved, right after the save: its frame has
  // been painted already. The editor of the selected block follows a saved change (a
  // keyboard move, a drag) in the same step; another block chosen shows at once.
  const [settled, settleNow] = useAfterPaintOrNow(
    useMemo(() => ({ shown: checkedPlan, plan, selected }), [checkedPlan, plan, selected]),
  );
  const checked = useMemo(() => ({ shown: settled.shown, plan: settled.plan }), [settled.shown, settled.plan]);
  const editor =
    settled.selected && settled.selected.id === selected?.id
      ? { block: settled.selected, plan: settled.plan }
      : { block: selected, plan };

  const { findings, subtitle } = useMemo(() => {
    const f = macro.planFindings(checked.shown === checked.plan ? null : checked.shown.blocks);
    return f.ok ? f.value : { findings: [] as Finding[], subtitle: '' };
  }, [macro, checked]);

  const vocabulary = macro.vocabulary();
  const kinds = vocabulary.ok ? vocabulary.value.blockKinds : [];
  const groupOf = useCallback((kind: string) => kinds.find((k) => k.key === kind)?.colourGroup ?? 'easy', [kinds]);

  // Handlers keep their identity across renders, so the memoised parts of the view
  // (cards, panels, blocks, race markers) draw again only when their data changed.
  const select = useLatestCallback((id: string | null) => {
    setSelectedId(id);
    setPreview(null);
    if (id) setSlot(null);
  });
  const save = useLatestCallback((block: Block) => {
    void actions.saveBlock(block);
    setPreview(null);
  });
  const saveMove = useLatestCallback((block: Block) => {
    save(block);
    setMoving(null);
  });
  const move = useSaveAfterPaint(setMoving, saveMove, settleNow);
  const remove = useLatestCallback((id: string) => {
    void actions.deleteBlock(id);
    setPreview(null);
    if (id === selectedId) setSelectedId(null);
  });
  const openWeek = useCallback((date: string) => actions.openWeek(date), [actions]);

  const timelineActions: TimelineActions = useMemo(
    () => ({
      select,
      preview: setPreview,
      commit: save,
      move,
      remove,
      pickSlot(lane, weekStart) {
        setSelectedId(null);
        setPreview(null);
        setSlot({ lane, weekStart });
      },
      selectRace(race: Race) {
        setRaceToEdit({ raceId: race.id, at: Date.now() });
        document.getElementById('step-races')?.scrollIntoView({ behavior: 'smooth', block: 'start' });
      },
      openWeek,
      addWeeks: (date, weeks) => {
        const r = macro.addWeeks(date, weeks);
        return r.ok ? r.value : date;
      },
      trim: (block) => {
        const r = macro.trimBlock(block);
        return r.ok ? r.value : block;
      },
      formatDate: (date) => {
        const r = macro.formatDate(date);
        return r.ok ? r.value : date;
      },
    }),
    [select, save, move, remove, openWeek, macro],
  );

  const badges = useSameBadges(useMemo(() => badgesOf(findings), [findings]));
  const ghosts = useMemo(() => new Set<string>(library ? library.fit.added.map((b) => b.id) : []), [library]);
  const data: TimelineData = useMemo(
    () => ({
      plan: shown,
      today,
      weeks: win.weeks,
      run: lanes.run,
      ride: lanes.ride,
      actuals,
      badges,
      groupOf,
      ghosts,
    }),
    [shown, today, win.weeks, lanes.run, lanes.ride, actuals, badges, groupOf, ghosts],
  );
  const racesAndGoals = useMemo(() => ({ races: plan.races, goals: plan.goals }), [plan.races, plan.goals]);
  const hasRideBlock = useMemo(() => plan.blocks.some((b) => b.lane === 'ride'), [plan.blocks]);

  const closeLibrary = () => {
    setLibraryOpen(false);
    setLibrary(null);
    setDroppedWeek(null);
  };
  const applyLibrary = (applied: LibraryPreview) => {
    const { before, after, label } = applied.fit.change;
    void actions.replaceBlocks(before, after, label);
    closeLibrary();
  };
  const dropWeeks = libraryOpen && library ? library.panel.strip.length : null;
  const drop = useMemo(
    () =>
      dropWeeks === null
        ? null
        : { weeks: dropWeeks, onDrop: (weekStart: string) => setDroppedWeek({ weekStart, at: Date.now() }) },
    [dropWeeks],
  );
  const thisWeek = win.weeks[WEEKS_BEFORE];
  // Asked of the core only while the library shows it, not on every move.
  const nextWeek = useMemo(
    () => (libraryOpen ? timelineActions.addWeeks(thisWeek, 1) : thisWeek),
    [libraryOpen, timelineActions, thisWeek],
  );
  const shareData: ShareData = {
    plan,
    today,
    thisWeek,
    activities: state.activities.list,
    metrics: state.metrics.byId,
    tests: state.plan.tests,
    settings: state.settings.values ?? {},
  };

  const templates = macro.blockTemplates();
  const addFromTemplate = useLatestCallback((template: BlockTemplate) => {
    const { lane, weeks } = template;
    const from = slot && slot.lane === lane ? slot.weekStart : today;
    const free = macro.freeSlot(plan, lane, from, weeks);
    if (!free.ok || free.value === null) return;
    const block = macro.newBlock(template.id, free.value.startWeek, free.value.weeks, Date.now());
    if (!block.ok) return;
    void actions.saveBlock(block.value);
    setSlot(null);
    setSelectedId(block.value.id);
  });
  const clearSlot = useCallback(() => setSlot(null), []);
  const slotDate = slot ? timelineActions.formatDate(slot.weekStart) : null;

  const onAction = useLatestCallback((finding: Finding) => {
    const target = plan.blocks.find((b) => b.id === finding.blockId);
    if (!target || !finding.blockAction) return;
    save({ ...target, ...(finding.blockAction.patch as Partial<Block>) });
  });

  return (
    <div
      className="macro stack"
      onKeyDown={(e) => {
        if (e.key !== 'Escape') return;
        if (libraryOpen) closeLibrary();
        else if (selectedId) select(null);
      }}
    >
      <section className="step" id="step-races" aria-labelledby="step-1">
        <h2 className="step-title" id="step-1">
          1 · Races and goals
        </h2>
        <div className="two-cards">
          <RacesCard plan={racesAndGoals} macro={macro} actions={actions} editRequest={raceToEdit} />
          <GoalsCard plan={racesAndGoals} macro={macro} actions={actions} />
        </div>
      </section>

      <section className="step" aria-labelledby="step-2">
        <h2 className="step-title" id="step-2">
          2 · The years to your goals
        </h2>
        <div className="card timeline-card">
          <div className="tool-row">
            <div className="segmented" role="group" aria-label="Zoom">
              {ZOOMS.map((z) => (
                <button
                  key={z}
                  type="button"
                  className={z === zoom ? 'segment selected' : 'segment'}
                  aria-pressed={z === zoom}
                  onClick={() => setZoom(z)}
                >
                  {z === 1 ? '1 year' : `${z} years`}
                </button>
              ))}
            </div>
            {vocabulary.ok && <Legend vocabulary={vocabulary.value} />}
            <div className="tool-row-end">
              <button
                type="button"
                className="button"
                title="Build a plan for a race from the library"
                aria-expanded={libraryOpen}
                onClick={() => (libraryOpen ? closeLibrary() : setLibraryOpen(true))}
              >
                Plan library
              </button>
              <button
                type="button"
                className="button"
                title="Send a plan to an athlete, or open a plan file you received"
                aria-expanded={shareOpen}
                onClick={() => setShareOpen(!shareOpen)}
              >
                Share
              </button>
              <button type="button" className="button" aria-expanded={showTable} onClick={() => setShowTable(!showTable)}>
                {showTable ? 'Hide table' : 'Show table'}
              </button>
            </div>
          </div>
          {library && (
            <div className="preview-banner" role="status">
              <span>{library.panel.banner}</span>
              <button
                type="button"
                className="button button-primary"
                disabled={!library.panel.canApply}
                onClick={() => applyLibrary(library)}
              >
                Apply
              </button>
              <button type="button" className="button" onClick={closeLibrary}>
                Cancel
              </button>
            </div>
          )}
          <Timeline
            data={data}
            actions={timelineActions}
            selectedId={selectedId}
            drop={drop}
          />
          <p className="muted hint" title={KEYBOARD_HINT}>
            {TIMELINE_HINT}
          </p>
          {showTable && <BlocksTable plan={plan} macro={macro} />}
        </div>
        {libraryOpen && (
          <PlanLibrary
            plan={plan}
            macro={macro}
            today={today}
            nextWeek={nextWeek}
            actuals={actualList}
            droppedWeek={droppedWeek}
            groupOf={groupOf}
            onPreview={setLibrary}
            onApply={applyLibrary}
            onClose={closeLibrary}
          />
        )}
        {shareOpen && (
          <SharePanel
            data={shareData}
            macro={macro}
            share={workspace.share}
            actions={actions}
            onClose={() => setShareOpen(false)}
          />
        )}
      </section>

      <section className="step" aria-labelledby="step-3">
        <h2 className="step-title" id="step-3">
          3 · Blocks and checks
        </h2>
        <div className="stack">
          <FindingsPanel
            findings={findings}
            subtitle={subtitle}
            selectedId={selectedId}
            onSelectBlock={select}
            onAction={onAction}
          />
          {editor.block ? (
            <BlockEditor
              key={editor.block.id}
              block={editor.block}
              plan={editor.plan}
              workspace={workspace}
              onPreview={setPreview}
              onSave={save}
              onDelete={remove}
              onOpenWeek={openWeek}
            />
          ) : (
            templates.ok && (
              <BlockLibrary
                templates={templates.value}
                slot={slot}
                slotDate={slotDate}
                groupOf={groupOf}
                onAdd={addFromTemplate}
                onClear={clearSlot}
              />
            )
          )}
          <CommuteForm
            commute={plan.commute}
            hasRideBlock={hasRideBlock}
            workspace={workspace}
            actions={actions}
            hasRideActuals={hasRideActuals}
            pickedWeek={slot?.weekStart ?? null}
          />
        </div>
      </section>
    </div>
  );
}

type Badges = TimelineData['badges'];

// The badges, kept as the same object while they say the same: checks that settle
// after a change without changing a badge leave the timeline as it is.
function useSameBadges(badges: Badges): Badges {
  const kept = useRef(badges);
  const prev = kept.current;
  const same =
    prev.size === badges.size &&
    [...badges].every(([id, b]) => prev.get(id)?.count === b.count && prev.get(id)?.worst === b.worst);
  if (!same) kept.current = badges;
  return kept.current;
}

// A core failure while drawing shows its text instead of an empty page.
class Failsafe extends Component<{ children: ReactNode }, { error: string | null }> {
  state = { error: null as string | null };
  static getDerivedStateFromError(error: unknown) {
    return { error: error instanceof Error ? error.message : String(error) };
  }
  render() {
    if (this.state.error) {
      return (
        <div className="card" role="alert">
          <p className="tone-critical">The macro plan could not be shown: {this.state.error}</p>
        </div>
      );
    }
    return this.props.children;
  }
}
