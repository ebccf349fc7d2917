import '../../styles/settings.css';
import type { ViewProps } from '../view_props';
import { AppearanceCard } from './AppearanceCard';
import { AthleteCard } from './AthleteCard';
import { FeedbackCard } from './FeedbackCard';
import { GarminCard } from './garmin/GarminCard';
import { ImportCard } from './import/ImportCard';
import { StartOverCard } from './StartOverCard';
import { SupportCard } from './SupportCard';
import { UpdatesCard } from './updates/UpdatesCard';

// The cards in their order: Athlete; the activity sources (Garmin first once it has
// synced, else the import first); Appearance; Updates; Feedback; Support; Start over.
// Each card saves its own settings.
export function SettingsView(props: ViewProps) {
  const { state, actions, workspace, bridge } = props;
  const settings = state.settings.values;
  if (settings === null) return null;
  const garmin = <GarminCard key="garmin" {...props} />;
  const importing = bridge && (
    <ImportCard
      key="import"
      host={bridge.host}
      core={bridge.core}
      platform={bridge.platform}
      onImported={() => void actions.reload()}
      onImportSnapshot={() => void actions.importSnapshot()}
    />
  );
  return (
    <div className="stack settings">
      <AthleteCard settings={settings} actions={actions} calls={workspace.settings} />
      {settings.garmin_last_sync ? [garmin, importing] : [importing, garmin]}
      <AppearanceCard settings={settings} actions={actions} />
      <UpdatesCard {...props} />
      <FeedbackCard draft={state.ui.feedback} actions={actions} calls={workspace.settings} />
      <SupportCard settings={settings} actions={actions} />
      <StartOverCard actions={actions} />
    </div>
  );
}
