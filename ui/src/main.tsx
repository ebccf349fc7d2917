import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { connectBridge } from './bridge';
import { Shell } from './shell/Shell';
import './styles/fonts.css';
import './styles/theme.css';
import './styles/app.css';

const root = createRoot(document.getElementById('root')!);

connectBridge().then(
  (bridge) =>
    root.render(
      <StrictMode>
        <Shell bridge={bridge} />
      </StrictMode>,
    ),
  (e: unknown) =>
    root.render(<p className="fatal">Tarvolen could not reach its host: {e instanceof Error ? e.message : String(e)}</p>),
);
