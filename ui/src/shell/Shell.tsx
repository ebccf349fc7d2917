import { Suspense, useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import type { Bridge } from '../bridge';
import { viewEntry } from '../views/registry';
import { createShellActions, type ShellActions } from './actions';
import { Banners } from './Banners';
import { EmptyState } from './EmptyState';
import { Loading } from './Loading';
import { startMetricsBacklog } from './metrics_backlog';
import { Sidebar } from './Sidebar';
import { createShellStore, initialShellState, type ShellState, type ShellStore } from './state';
import { SUPPORT_URL, SupportButton } from './SupportButton';
import { useDocumentTheme } from './theme';
import { todayIso } from './today';
import { TopBar } from './TopBar';
import { isUndoKey, ownsUndoKey } from './undo_keys';
import { createWorkspace, type Workspace } from './workspace';

export interface ShellParts {
  store: ShellStore;
  workspace: Workspace;
  actions: ShellActions;
}

// The shell's state, workspace and actions for a bridge; made once per window.
export function createShellParts(bridge: Bridge, initial: ShellState = initialShellState): ShellParts {
  const store = createShellStore(initial);
  const workspace = createWorkspace(bridge.core);
  return { store, workspace, actions: createShellActions(bridge, store, workspace) };
}

export function Shell({ bridge, parts }: { bridge: Bridge; parts?: ShellParts }) {
  const [{ store, workspace, actions }] = useState(() => parts ?? createShellParts(bridge));
  const state = useSyncExternalStore(store.subscribe, store.getState);
  const { ui } = state;

  // Load once, then start the once-per-start tasks. (Effects run twice in development;
  // the ref keeps this to one start.)
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    void actions.reload().then(() => actions.startBackgroundTasks());
  }, [actions]);

  // The metrics backlog runs after every load of the activities and stops with the shell.
  useEffect(() => startMetricsBacklog(bridge, store), [bridge, store]);

  const inSetup = ui.view === 'setup';
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (inSetup || !isUndoKey(e) || ownsUndoKey(e.target)) return;
      e.preventDefault();
      void actions.undo();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [actions, inSetup]);

  const settings = state.settings.values;
  useDocumentTheme(settings?.theme);

  // The sidebar and top bar are memoised: their handlers and the support button keep
  // their identity from one render to the next.
  const showSupport = !inSetup && settings !== null && settings.support_button !== '0';
  const support = useMemo(
    () => showSupport && <SupportButton onOpen={() => void bridge.platform.openUrl(SUPPORT_URL)} />,
    [showSupport, bridge],
  );
  const onUndo = useCallback(() => void actions.undo(), [actions]);
  const onSync = useCallback(() => void actions.syncFromTopBar(), [actions]);
  const onImport = useCallback(() => actions.navigate('settings'), [actions]);
  const onDismissReleaseNotes = useCallback(() => void actions.dismissReleaseNotes(), [actions]);
  const onInstallUpdate = useCallback(() => void actions.installUpdate(), [actions]);

  const entry = viewEntry(ui.view);
  const View = entry.component;
  const activities = state.activities.list;
  const content = (() => {
    if (activities === null && ui.loading) return <Loading />;
    if (ui.view === 'standing' && activities?.length === 0) {
      return (
        <EmptyState onConnect={() => actions.navigate('settings')} onImport={() => void actions.importSnapshot()} />
      );
    }
    return (
      <Suspense fallback={null}>
        <View state={state} actions={actions} workspace={workspace} today={todayIso()} bridge={bridge} />
      </Suspense>
    );
  })();

  return (
    <div className="shell">
      <Sidebar
        current={ui.view}
        onNavigate={actions.navigate}
        support={support}
      />
      <main className="main">
        <TopBar
          title={entry.label}
          span={ui.view === 'standing' ? state.derived.activitySpan : null}
          controls={!inSetup}
          undo={state.history.undo}
          onUndo={onUndo}
          garminConnected={Boolean(settings?.garmin_last_sync)}
          syncing={ui.syncing}
          onSync={onSync}
          onImport={onImport}
        />
        <Banners
          updates={state.updates}
          onDismissReleaseNotes={onDismissReleaseNotes}
          onInstallUpdate={onInstallUpdate}
          onLaterUpdate={actions.dismissUpdate}
          info={ui.info}
          error={ui.error}
          onDismissInfo={actions.dismissInfo}
          onDismissError={actions.dismissError}
          onReport={actions.reportError}
        />
        <div className="view">{content}</div>
      </main>
    </div>
  );
}
