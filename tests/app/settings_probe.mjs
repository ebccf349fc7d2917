// Opens Settings in the running app and presses "Import activity files" on the
// "Activities from files" card. The press asks the app for its native file dialog,
// which the smoke test then looks for among the screen's windows.
// Prints what it did; exits 0 once the button was pressed.  Usage: node settings_probe.mjs PORT
import { evaluateInApp } from './evaluate_in_app.mjs';

const port = process.argv[2];
const expression = `(async () => {
  const settings = [...document.querySelectorAll('.nav-item')].find((b) => b.textContent === 'Settings');
  if (!settings) return 'no Settings button';
  settings.click();
  for (let i = 0; i < 100; i++) {
    const view = document.querySelector('.view');
    if (view && view.innerText.includes('Activities from files')) {
      const button = [...view.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Import activity files');
      if (!button) return 'no Import activity files button on the Activities from files card';
      // The dialog is modal: press without waiting for the answer.
      setTimeout(() => button.click(), 0);
      return 'pressed Import activity files';
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  return 'no Activities from files card in Settings';
})()`;
const text = await evaluateInApp(port, expression);
console.log(text);
process.exit(text === 'pressed Import activity files' ? 0 : 1);
