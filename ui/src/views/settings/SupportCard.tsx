import type { Settings } from '../../bridge';
import type { ShellActions } from '../../shell/actions';
import { SUPPORT_URL } from '../../shell/addresses';
import { Card } from '../../widgets/Card';

// "Support Tarvolen": the corner button's switch and the way to the support page.
export function SupportCard({ settings, actions }: { settings: Settings; actions: ShellActions }) {
  return (
    <Card title="Support Tarvolen">
      <p className="settings-text">
        Tarvolen is free, with no ads, no account and no tracking, and it stays that way. If it helps your training,
        you can support its development with a one-off contribution; everything works the same either way.
      </p>
      <label className="settings-check">
        <input
          type="checkbox"
          checked={settings.support_button !== '0'}
          onChange={(e) =>
            void actions.saveSetting('support_button', e.target.checked ? '1' : '0', 'save the support button')
          }
        />
        Show the Support button in the corner
      </label>
      <div className="settings-actions">
        {/* Nothing the user could do about a failure here, so none is shown. */}
        <button type="button" className="button" onClick={() => void actions.openUrl(SUPPORT_URL)}>
          Support Tarvolen…
        </button>
        <span className="settings-note">Opens the support page in your browser.</span>
      </div>
    </Card>
  );
}
